# The driver test reads the shipped message files.
target_compile_definitions(test_dsi_core PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
