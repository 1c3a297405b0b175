# The dispatcher runs tasks on pool threads, and the driver's life is stressed
# from several threads.
kelvra_test_labels(test_odbc_exports tsan)
