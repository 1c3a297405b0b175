# Connections and environments are used from several threads.
kelvra_test_labels(test_dsi_core tsan)
