# The result reads its chunks ahead of the cursor on a thread of its own.
kelvra_test_labels(test_zorbel_results tsan)
