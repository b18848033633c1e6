# The game runs against the stand-in score server, in the test's own process.
target_link_libraries(test_${name} PRIVATE scoreserver_core)
