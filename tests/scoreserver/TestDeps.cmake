# The stand-in score server: its library in process and its binary as a child.
target_link_libraries(test_${name} PRIVATE scoreserver_core)
target_compile_definitions(test_${name} PRIVATE
  PLINKORA_SCORESERVER_BINARY="$<TARGET_FILE:plinkora-scoreserver>")
add_dependencies(test_${name} plinkora-scoreserver)
