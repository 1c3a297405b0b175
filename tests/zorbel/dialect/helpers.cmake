# Translations run on several threads at once: ThreadSanitizer checks them too.
kelvra_test_labels(test_zorbel_dialect tsan)
