# The streaming listing runs on a thread of its own beside the fetching thread.
kelvra_test_labels(test_zorbel_storage_oracle tsan)
