# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_zorbel_storage tsan)
