# The score server tests talk to the stand-in score server on loopback.
target_link_libraries(test_${name} PRIVATE scoreserver_core)
