# The art tests run the layout screenshot tool on its shot files.
add_dependencies(test_art layoutshot)
