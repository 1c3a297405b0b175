# The error-table test reads the shipped message file.
target_compile_definitions(test_sqlengine_common PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
