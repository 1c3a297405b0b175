# The scanner test names tokens by the parser's own numbers.
target_include_directories(test_sqlengine_grammar PRIVATE ${PROJECT_BINARY_DIR}/src/sqlengine/grammar)
