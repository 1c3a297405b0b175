# The catalogue test reads the message files and scans the sources of the tree.
target_compile_definitions(test_dsi_messages PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
