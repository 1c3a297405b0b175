# The driver tests read the shipped message files.
target_compile_definitions(test_zorbel_dsi PRIVATE KELVRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_zorbel_dsi tsan)
