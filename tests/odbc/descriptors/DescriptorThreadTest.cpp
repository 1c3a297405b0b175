// Copies between the same descriptors in opposite directions on two threads,
// and a parameter binding racing a copy the other way round: the locks are
// taken in one order, so none of them waits forever.

#include "DescriptorFixture.h"

#include "testlib/DeadlockGuard.h"

#include <atomic>
#include <thread>

using namespace DescriptorTest;

namespace {

using DescriptorThreadTest = DescriptorFixture;

const int ROUNDS = 2000;

} // namespace

TEST_F(DescriptorThreadTest, OppositeCopiesDoNotDeadlock)
{
    const auto first = MakeExplicit();
    const auto second = MakeExplicit();
    const auto apd = MakeApd();
    const auto ipd = MakeIpd();
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, first->SQLSetDescRec(1, SQL_C_SLONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    ASSERT_EQ(SQL_SUCCESS, second->SQLSetDescRec(2, SQL_C_SLONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(1, SQL_C_LONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    std::atomic<int> failures{0};
    Testing::RunWithDeadlockGuard([&]() {
        std::thread forward([&]() {
            for (int round = 0; round < ROUNDS; ++round)
            {
                failures += second->SQLCopyDesc(*first) == SQL_SUCCESS ? 0 : 1;
                // A parameter descriptor copied from its APD locks the APD first.
                failures += ipd->SQLCopyDesc(*apd) == SQL_SUCCESS ? 0 : 1;
            }
        });
        std::thread backward([&]() {
            for (int round = 0; round < ROUNDS; ++round)
            {
                failures += first->SQLCopyDesc(*second) == SQL_SUCCESS ? 0 : 1;
                // As a statement binding a parameter does: APD, then IPD.
                Support::CriticalSectionLock apdLock(apd->GetLock());
                Support::CriticalSectionLock ipdLock(ipd->GetLock());
                apd->FindOrCreateRecord(1);
                ipd->FindOrCreateRecord(1);
            }
        });
        forward.join();
        backward.join();
    });
    EXPECT_EQ(0, failures.load());
}
