#include "testlib/sqlengine/FailingAllocation.h"

namespace Kelvra {
namespace Testing {

int& AllocationCountdown()
{
    thread_local int countdown = -1;
    return countdown;
}

void FailAllocationAfter(int count)
{
    AllocationCountdown() = count;
}

} // namespace Testing
} // namespace Kelvra
