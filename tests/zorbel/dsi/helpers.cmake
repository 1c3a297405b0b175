# The driver tests read the shipped message files.
target_compile_definitions(test_zorbel_dsi PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
