# A streaming listing runs on its own thread beside the fetch: ThreadSanitizer
# checks these tests too.
kelvra_test_labels(test_zorbel_storage_azure tsan)
