# The message manager is shared by the threads of a driver.
kelvra_test_labels(test_dsi_messages tsan)
