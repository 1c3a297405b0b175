#include "testlib/sqlengine/FailingAllocation.h"

// The replacement lives alone in this unit: callers elsewhere cannot inline it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
KELVRA_DEFINE_FAILING_OPERATOR_NEW
