# test_support_step exports its symbols (-rdynamic), so that the step hook
# finds the key this program defines in the process's global scope.
set_target_properties(test_support_step PROPERTIES ENABLE_EXPORTS ON)

# Its code runs on several threads: ThreadSanitizer checks it too.
kelvra_test_labels(test_support_step tsan)
