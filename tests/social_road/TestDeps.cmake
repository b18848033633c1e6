# The social road runs the game against the stand-in score server, in the test's process.
target_link_libraries(test_${name} PRIVATE scoreserver_core)
