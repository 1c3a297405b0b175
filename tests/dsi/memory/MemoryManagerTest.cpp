// The memory manager's books, and its waits, time-outs and cancels on real
// threads (this program also runs under ThreadSanitizer).
#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/memory/MemoryFileBlock.h"
#include "dsi/memory/MemoryManager.h"
#include "support/exceptions/ErrorException.h"
#include "support/files/SwapFile.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Kelvra;
using namespace Kelvra::DSI;
using Support::AttributeData;

namespace
{

const uint64_t MiB = 1ULL << 20;

// A requester's side: its query, its time-out and its cancel flag.
class Context : public IMemoryContext
{
public:
    // A time-out of 0 means that a wait has no time limit.
    explicit Context(uintptr_t query, uint32_t waitTimeout = 0) : timeout(waitTimeout), m_query(query) {}
    // Hands out the address of a member, so the context has to outlive any wait that uses it.
    const std::atomic<bool>* GetCancelFlag() override { return &cancelled; }
    const void* GetQueryId() override { return reinterpret_cast<const void*>(m_query); }
    uint32_t GetWaitTimeout() override { return timeout; }

    // Atomic, as is the time-out, because the test's thread changes it while a waiting thread may
    // be reading it.
    std::atomic<bool> cancelled{false};
    /// Milliseconds: what the statement's time-out says now.
    std::atomic<uint32_t> timeout;

private:
    uintptr_t m_query;
};

// Makes a distinct token out of a number. The pointer serves only as an identity and points at no
// object; number 0 would give the null token, which the manager refuses.
const void* TokenOf(uintptr_t n)
{
    return reinterpret_cast<const void*>(n);
}

// The key of the error the call raised, or "" when none.
template <typename F>
std::string ManagerRaised(F call)
{
    try
    {
        call();
    }
    catch (const Support::ErrorException& e)
    {
        return e.GetMessageKeyOrText().GetAsAnsiString(Support::ENC_UTF_8);
    }
    return "";
}

// Waits until the condition holds, for "the other thread has got this far"
// without sleeping a fixed time; bounded (a minute) so that a thread that
// never gets there fails the test instead of hanging it.
template <typename F>
bool Eventually(F condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The condition is polled every millisecond while another thread works, so whatever it reads
    // must be safe to read concurrently.
    while (!condition() && std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return condition();
}

} // namespace

TEST(MemoryManagerTest, TheSoftLimitDecidesWhenMemoryIsPlentiful)
{
    MemoryManager manager(2, 2048 * MiB, 80);
    // 80 percent of 2147483648 is 1717986918.4; the fraction is dropped.
    EXPECT_EQ(1717986918u, manager.GetSoftLimit());
    Context context(1);
    EXPECT_TRUE(manager.IsMemoryAvailable(1));
    ASSERT_TRUE(manager.AllocateUnreservedBlock(context, TokenOf(1), manager.GetSoftLimit()));
    EXPECT_EQ(429496730u, manager.GetMemoryLimit() - manager.GetUsedMemory());
    EXPECT_FALSE(manager.IsMemoryAvailable(1)) << "free memory left, but not plentiful";
    // One byte above the soft limit is refused with false, not with an error, although 429496730
    // bytes are still free below the hard limit.
    EXPECT_FALSE(manager.AllocateUnreservedBlock(context, TokenOf(2), 1));
    EXPECT_EQ(manager.GetSoftLimit(), manager.GetUsedMemory()) << "a refusal changes nothing";
}

TEST(MemoryManagerTest, StrategiesAndTheirLimits)
{
    struct Case
    {
        uint16_t strategy;
        bool canSwap;
        uint32_t chosen;
        uint64_t soft;
    };
    // Strategy 1 cannot swap, and its soft limit is the whole limit whatever percentage was given;
    // the others get 80 percent of 1000. Strategies 1 and 3 answer 0 when asked to choose a block
    // count, while 2 and 9 pass the 5 through.
    const Case cases[] = {{1, false, 0, 1000}, {2, true, 5, 800}, {3, true, 0, 800}, {9, true, 5, 800}};
    for (const Case& c : cases)
    {
        MemoryManager manager(c.strategy, 1000, 80);
        EXPECT_EQ(c.canSwap, manager.CanSwap()) << c.strategy;
        EXPECT_EQ(c.chosen, manager.ChooseBlockCount(5)) << c.strategy;
        EXPECT_EQ(c.soft, manager.GetSoftLimit()) << c.strategy;
    }
    EXPECT_FALSE(MemoryManager::IsValidMemoryStrategy(0));
    EXPECT_TRUE(MemoryManager::IsValidMemoryStrategy(3));
}

TEST(MemoryManagerTest, TheProcessWideManagerFollowsTheDriversProperties)
{
    Testing::TestDriver driver;
    driver.SetProperty(DSI_DRIVER_MEM_MANAGER_STRATEGY, AttributeData::MakeNewUInt16AttributeData(3));
    driver.SetProperty(DSI_DRIVER_MEM_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(10));
    driver.SetProperty(DSI_DRIVER_MEM_THRESHOLD_PERCENT, AttributeData::MakeNewUInt16AttributeData(50));
    driver.SetProperty(DSI_DRIVER_SWAP_DISK_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(7));
    DSIDriverSingleton::SetInstance(&driver, 1);
    // Dropping the present manager makes the next GetInstance build one from the properties just
    // set. Without this, a manager left by an earlier test would be returned with its old limits.
    MemoryManager::SetInstance(nullptr);
    MemoryManager* manager = MemoryManager::GetInstance();
    EXPECT_EQ(manager, MemoryManager::GetInstance());
    EXPECT_EQ(3, manager->GetMemoryStrategy());
    EXPECT_EQ(3, MemoryManager::s_memoryStrategy);
    // The limits are given in MiB: 10 becomes 10 MiB, half of it is the soft limit, and the swap
    // limit of 7 becomes 7 MiB.
    EXPECT_EQ(10 * MiB, manager->GetMemoryLimit());
    EXPECT_EQ(5 * MiB, manager->GetSoftLimit());
    EXPECT_EQ(7 * MiB, Support::SwapFile::GetSwapFileLimit());

    // Out-of-range values take the defaults; strategy 1 never swaps.
    driver.SetProperty(DSI_DRIVER_MEM_MANAGER_STRATEGY, AttributeData::MakeNewUInt16AttributeData(1));
    // 2^44 MiB would be 2^64 bytes, one more than a 64-bit count can hold, so the default of 2048
    // MiB is used.
    driver.SetProperty(DSI_DRIVER_MEM_LIMIT, AttributeData::MakeNewUIntNativeAttributeData(1ULL << 44));
    MemoryManager::SetInstance(nullptr);
    manager = MemoryManager::GetInstance();
    EXPECT_EQ(2048 * MiB, manager->GetMemoryLimit());
    // The threshold property still says 50 percent and the swap property still says 7; strategy 1
    // overrides both, which gives a soft limit equal to the limit and a swap limit of 0.
    EXPECT_EQ(manager->GetMemoryLimit(), manager->GetSoftLimit());
    EXPECT_EQ(0u, Support::SwapFile::GetSwapFileLimit());

    // The driver is a local object, so it has to be unregistered before the test returns. The
    // manager built from it is dropped as well, so that the next one starts without a driver.
    DSIDriverSingleton::SetInstance(nullptr, 0);
    MemoryManager::SetInstance(nullptr);
    // Without a driver: the defaults.
    manager = MemoryManager::GetInstance();
    EXPECT_EQ(2, manager->GetMemoryStrategy());
    EXPECT_EQ(2048 * MiB * 80 / 100, manager->GetSoftLimit());
}

TEST(MemoryManagerTest, AReleasedTokenIsTheNextOneHandedOut)
{
    const void* first = MemoryManager::GetUniqueMemoryToken();
    const void* second = MemoryManager::GetUniqueMemoryToken();
    EXPECT_NE(nullptr, first);
    EXPECT_NE(first, second);
    MemoryManager::ReleaseMemoryToken(first);
    EXPECT_EQ(first, MemoryManager::GetUniqueMemoryToken());
    // The first token was handed out again just above, so it is held once more and this is not a
    // second release of the same hold.
    MemoryManager::ReleaseMemoryToken(first);
    MemoryManager::ReleaseMemoryToken(second);
}

TEST(MemoryManagerTest, MemoryFileBlocksAreChargedWithTheirOverhead)
{
    MemoryManager manager(2, 1000, 100);
    Context context(1);
    // Charges 869 of the 1000 bytes and leaves 131, one byte short of the 100 + 32 that the block
    // below costs.
    ASSERT_TRUE(manager.AllocateUnreservedBlock(context, TokenOf(1), 1000 - 131));
    // Lack of room gives a null pointer, not an error.
    EXPECT_EQ(nullptr, manager.AllocateMemoryFileBlock(100)) << "n + 31 bytes left";
    // Giving back a single byte leaves 132 free, exactly enough.
    manager.ReleaseBlock(TokenOf(1), 1);
    MemoryFileBlock* block = manager.AllocateMemoryFileBlock(100);
    ASSERT_NE(nullptr, block) << "n + 32 bytes left";
    EXPECT_EQ(100u, block->GetSize());
    EXPECT_EQ(0, block->GetBuffer()[99]);
    // 868 bytes of the token plus 132 for the block fill the limit to the last byte.
    EXPECT_EQ(1000u, manager.GetUsedMemory());
    EXPECT_TRUE(manager.ReleaseBlock(block));
    // Releasing a null block counts as success and changes no total.
    EXPECT_TRUE(manager.ReleaseBlock(static_cast<MemoryFileBlock*>(nullptr)));
    EXPECT_EQ(868u, manager.GetUsedMemory());
}

TEST(MemoryManagerTest, BlocksComeFromTheReservationWhileItLasts)
{
    MemoryManager manager(2, 10000, 100);
    Context context(1);
    const void* token = TokenOf(1);
    // Reserved bytes count as used at once, so 10 * 100 are charged before any block is taken.
    manager.ReserveBlocks(context, token, 10, 100);
    EXPECT_EQ(1000u, manager.GetReserved(token));
    EXPECT_EQ(1000u, manager.GetUsedMemory());
    // With true as the last argument the blocks come out of the token's reservation: bytes move
    // from reserved to allocated and the used total stays the same.
    EXPECT_EQ(4u, manager.AllocateBlocks(context, token, 4, 100, true));
    EXPECT_EQ(4u, manager.AllocateBlocks(context, token, 4, 100, true));
    EXPECT_EQ(1000u, manager.GetUsedMemory()) << "taken from the reservation";
    EXPECT_EQ(800u, manager.GetAllocated(token));

    // Two blocks' worth left: returned to the pool, four taken from free memory.
    EXPECT_EQ(4u, manager.AllocateBlocks(context, token, 4, 100, true));
    EXPECT_EQ(0u, manager.GetReserved(token));
    // The remaining 200 bytes could not cover 400, so the reservation was given up, which brought
    // the used total from 1000 to 800, and 400 were then taken from free memory, making 1200.
    EXPECT_EQ(1200u, manager.GetAllocated(token));
    EXPECT_EQ(1200u, manager.GetUsedMemory());
    EXPECT_EQ(1200u, manager.GetQueryTotal(context.GetQueryId()));
    // Asking for reserved blocks without a reservation raises an error, while the unreserved calls
    // below return 0 when nothing fits.
    EXPECT_EQ("DSIMemAllocErr", ManagerRaised([&] { manager.AllocateBlocks(context, token, 1, 100, true); }))
        << "nothing reserved any more";

    // Without a reservation: only whole blocks that fit.
    manager.AllocateUnreservedBlock(context, TokenOf(2), 10000 - 1200 - 250);
    // 250 bytes are free, so only two of the five blocks fit. The 50 bytes left hold no whole
    // block, and the next call returns 0.
    EXPECT_EQ(2u, manager.AllocateBlocks(context, TokenOf(3), 5, 100, false));
    EXPECT_EQ(0u, manager.AllocateBlocks(context, TokenOf(3), 5, 100, false));

    // ReserveMax takes a third of what is free.
    const uint64_t before = manager.GetMemoryLimit() - manager.GetUsedMemory();
    // 50 bytes are free, and 50 / 3 rounds down to 16.
    EXPECT_EQ(before / 3, manager.ReserveMax(token));
    EXPECT_EQ(before / 3, manager.GetReserved(token));
}

TEST(MemoryManagerTest, TransfersKeepTheTotal)
{
    MemoryManager manager(2, 1000, 100);
    Context first(1);
    Context second(2);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(first, TokenOf(1), 300));
    // The two tokens belong to different queries, so the 200 bytes leave both the token's and the
    // query's count on one side and join both on the other. The used total stays at 300.
    manager.TransferAllocationBetweenRequesters(TokenOf(1), TokenOf(2), second, 200);
    EXPECT_EQ(100u, manager.GetAllocated(TokenOf(1)));
    EXPECT_EQ(200u, manager.GetAllocated(TokenOf(2)));
    EXPECT_EQ(100u, manager.GetQueryTotal(first.GetQueryId()));
    EXPECT_EQ(200u, manager.GetQueryTotal(second.GetQueryId()));
    EXPECT_EQ(300u, manager.GetUsedMemory());
    EXPECT_TRUE(manager.StatusMapContainsToken(TokenOf(2)));

    // Releasing a token removes its record altogether and frees what it held; only the 100 bytes
    // of the other token remain.
    manager.ReleaseMemoryResources(TokenOf(2));
    EXPECT_FALSE(manager.StatusMapContainsToken(TokenOf(2)));
    EXPECT_EQ(100u, manager.GetUsedMemory());
    // The query's record may go only after its tokens are released. With a token still in place
    // the call fails, as the last test of this file shows.
    manager.CleanupMemoryRecords(second.GetQueryId());
    EXPECT_EQ(0u, manager.GetQueryTotal(second.GetQueryId()));
    manager.ReleaseMemoryResources(TokenOf(42)) /* unknown: ignored */;
}

TEST(MemoryManagerTest, RefusedRequestsChangeNothing)
{
    MemoryManager manager(2, 1000, 100);
    Context context(1);
    Context other(2);
    // These 100 bytes are the baseline: after each refusal the used total, the token's count and
    // the query's total must still be exactly this.
    ASSERT_TRUE(manager.AllocateUnreservedBlock(context, TokenOf(1), 100));
    struct Case
    {
        const char* name;
        std::function<void()> call;
        const char* key;
    };
    // Zero sizes and counts, and releasing more than a token holds, raise InvalidArgument.
    // Unknown, null or foreign tokens, impossible transfers and requests beyond the limit raise
    // DSIMemAllocErr. In the overflow row, 4 * 2^63 is 2^65, which wraps to 0 in 64 bits, so an
    // unchecked product would pass for a request of nothing. No context here has a time-out, so
    // the requests beyond the limit must fail at once and not wait.
    const std::vector<Case> cases = {
        {"availability of 0 bytes", [&] { manager.IsMemoryAvailable(0); }, "InvalidArgument"},
        {"block of 0 bytes", [&] { manager.AllocateMemoryFileBlock(0); }, "InvalidArgument"},
        {"0 blocks", [&] { manager.AllocateBlocks(context, TokenOf(1), 0, 10, false); }, "InvalidArgument"},
        {"blocks of 0 bytes", [&] { manager.AllocateBlocks(context, TokenOf(1), 5, 0, false); }, "InvalidArgument"},
        {"reserving blocks of 0 bytes", [&] { manager.ReserveBlocks(context, TokenOf(1), 5, 0); }, "InvalidArgument"},
        {"releasing more than allocated", [&] { manager.ReleaseBlock(TokenOf(1), 101); }, "InvalidArgument"},
        {"releasing for an unknown token", [&] { manager.ReleaseBlock(TokenOf(9), 1); }, "DSIMemAllocErr"},
        {"ReserveMax of an unknown token", [&] { manager.ReserveMax(TokenOf(9)); }, "DSIMemAllocErr"},
        {"a null token", [&] { manager.AllocateUnreservedBlock(context, nullptr, 1); }, "DSIMemAllocErr"},
        {"a token of another query", [&] { manager.AllocateUnreservedBlock(other, TokenOf(1), 1); }, "DSIMemAllocErr"},
        {"more than the limit", [&] { manager.ReserveBlocks(context, TokenOf(2), 1, 1001); }, "DSIMemAllocErr"},
        {"a count that overflows", [&] { manager.ReserveBlocks(context, TokenOf(2), 4, 1ULL << 63); }, "DSIMemAllocErr"},
        {"transfer to itself", [&] { manager.TransferAllocationBetweenRequesters(TokenOf(1), TokenOf(1), context, 1); },
         "DSIMemAllocErr"},
        {"transfer from nobody", [&] { manager.TransferAllocationBetweenRequesters(TokenOf(8), TokenOf(1), context, 1); },
         "DSIMemAllocErr"},
        {"transfer of too much", [&] { manager.TransferAllocationBetweenRequesters(TokenOf(1), TokenOf(3), context, 101); },
         "DSIMemAllocErr"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.key, ManagerRaised(c.call)) << c.name;
        EXPECT_EQ(100u, manager.GetUsedMemory()) << c.name;
        EXPECT_EQ(100u, manager.GetAllocated(TokenOf(1))) << c.name;
        EXPECT_EQ(100u, manager.GetQueryTotal(context.GetQueryId())) << c.name;
    }
}

TEST(MemoryManagerTest, AQueryNeverHoldsMoreThanTheLimit)
{
    // 1.5 GiB held, 1 GiB more asked under a 2 GiB limit: refused at once (no
    // time-out is set, so a wait would never end).
    MemoryManager manager(2, 2048 * MiB, 100);
    Context context(1);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(context, TokenOf(1), 1536 * MiB));
    // 1536 + 1024 = 2560 MiB is more than 2048. The query itself is the holder, so no release by
    // another query could ever make the request fit.
    EXPECT_EQ("DSIMemAllocErr", ManagerRaised([&] { manager.ReserveBlocks(context, TokenOf(2), 1024, MiB); }));
    EXPECT_EQ(1536 * MiB, manager.GetQueryTotal(context.GetQueryId()));
}

TEST(MemoryManagerTest, AReservationWaitsUntilAnotherQueryReleases)
{
    MemoryManager manager(2, 1000, 100);
    Context holder(1);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(holder, TokenOf(1), 900));

    Context waiter(2);
    // The async policy forces a thread of its own; a deferred call would run only at get() and
    // could never be seen waiting.
    std::future<void> reservation =
        std::async(std::launch::async, [&] { manager.ReserveBlocks(waiter, TokenOf(2), 3, 100); });
    // The query's total includes the bytes it is waiting for, which lets the test see from outside
    // that the request has reached its wait.
    ASSERT_TRUE(Eventually([&] { return manager.GetQueryTotal(waiter.GetQueryId()) == 300; }))
        << "the waiting request counts for its query";
    EXPECT_EQ(std::future_status::timeout, reservation.wait_for(std::chrono::milliseconds(20)));
    // Bytes that are only waited for are not part of the used memory.
    EXPECT_EQ(900u, manager.GetUsedMemory());

    manager.ReleaseBlock(TokenOf(1), 100);
    EXPECT_EQ(std::future_status::timeout, reservation.wait_for(std::chrono::milliseconds(20)))
        << "200 free is not enough yet";
    // Frees the remaining 800 bytes, so all 1000 are free and the 300 can be reserved.
    manager.ReleaseMemoryResources(TokenOf(1));
    // Waits for the thread to finish and would rethrow an error raised there.
    reservation.get();
    EXPECT_EQ(300u, manager.GetReserved(TokenOf(2)));
    EXPECT_EQ(300u, manager.GetUsedMemory());
}

TEST(MemoryManagerTest, AWaitEndsWhenTheQuerysTimeRunsOut)
{
    MemoryManager manager(2, 1000, 100);
    Context holder(1);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(holder, TokenOf(1), 1000));
    // The second argument limits the query's waiting to 60 milliseconds.
    Context waiter(2, 60);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ("DSIMemAllocErr", ManagerRaised([&] { manager.ReserveBlocks(waiter, TokenOf(2), 1, 10); }));
    // Only the lower bound is checked, since a busy machine may wake the thread later.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
    EXPECT_EQ(0u, manager.GetQueryTotal(waiter.GetQueryId())) << "the waiting bytes are taken off again";
    EXPECT_EQ(0u, manager.GetReserved(TokenOf(2)));

    // The query's time is spent: its next wait is a single millisecond, not
    // the statement's time-out again (which now says an hour).
    waiter.timeout = 3600 * 1000;
    // Runs on its own thread so that the test can limit how long it watches; called directly, a
    // wait of an hour would block the whole run.
    std::future<std::string> again = std::async(std::launch::async, [&] {
        return ManagerRaised([&] { manager.ReserveBlocks(waiter, TokenOf(2), 1, 10); });
    });
    const bool ended = again.wait_for(std::chrono::minutes(1)) == std::future_status::ready;
    if (!ended)
    {
        manager.ReleaseMemoryResources(TokenOf(1)); // ends the wait: the test fails, and ends
    }
    EXPECT_TRUE(ended) << "the query's spent time was given again";
    EXPECT_EQ("DSIMemAllocErr", again.get());
}

TEST(MemoryManagerTest, ACancelledStatementStopsWaiting)
{
    MemoryManager manager(2, 1000, 100);
    Context holder(1);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(holder, TokenOf(1), 1000));

    Context waiter(2);
    std::future<std::string> reservation = std::async(std::launch::async, [&] {
        return ManagerRaised([&] { manager.ReserveBlocks(waiter, TokenOf(2), 1, 10); });
    });
    // The waiter has no time-out and the holder releases nothing, so only the cancellation can end
    // this wait.
    ASSERT_TRUE(Eventually([&] { return manager.GetQueryTotal(waiter.GetQueryId()) == 10; }));
    // The flag is set before the notification, so a waiter that wakes up finds it already true. In
    // the reverse order it could wake, see no cancellation and go back to waiting.
    waiter.cancelled = true;
    manager.NotifyCancellation();
    EXPECT_EQ("OperationCanceled", reservation.get());
    EXPECT_EQ(0u, manager.GetQueryTotal(waiter.GetQueryId()));

    // Cancelled before it would wait: no wait at all.
    EXPECT_EQ("OperationCanceled", ManagerRaised([&] { manager.ReserveBlocks(waiter, TokenOf(2), 1, 10); }));
}

TEST(MemoryManagerTest, ManyThreadsKeepTheBooksStraight)
{
    // 3200 bytes are room for four threads at 800 each. With eight threads running, some have to
    // wait for others.
    MemoryManager manager(2, 32 * 100, 100);
    std::vector<std::thread> threads;
    for (uintptr_t t = 1; t <= 8; ++t)
    {
        threads.emplace_back([&manager, t] {
            Context context(t, 0);
            const void* token = TokenOf(t);
            for (int i = 0; i < 200; ++i)
            {
                // A thread holds nothing when it comes here, because it released its 800 bytes at
                // the end of the previous round. No two threads can therefore block each other,
                // and waiting without a time-out is sure to end.
                manager.ReserveBlocks(context, token, 8, 100);
                EXPECT_EQ(8u, manager.AllocateBlocks(context, token, 8, 100, true));
                // Gives all eight blocks back, which may let a waiting thread go on.
                manager.ReleaseBlock(token, 800);
            }
            // The token goes first, because the query's record cannot be removed while a token
            // still belongs to it.
            manager.ReleaseMemoryResources(token);
            manager.CleanupMemoryRecords(context.GetQueryId());
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    EXPECT_EQ(0u, manager.GetUsedMemory());
}

TEST(MemoryManagerTest, RecordsOfAQueryInUseAreNotRemoved)
{
    MemoryManager manager(2, 1000, 100);
    Context context(1);
    ASSERT_TRUE(manager.AllocateUnreservedBlock(context, TokenOf(1), 10));
#ifdef NDEBUG
    // A release build keeps the application alive and fails the call.
    EXPECT_EQ("MemRecordsInUse", ManagerRaised([&] { manager.CleanupMemoryRecords(context.GetQueryId()); }));
    // The failed call leaves the query's record as it was.
    EXPECT_EQ(10u, manager.GetQueryTotal(context.GetQueryId()));
#else
    // The death test runs the call in a child process, so the abort does not end the test program;
    // the text is matched against what the child writes to stderr.
    EXPECT_DEATH(manager.CleanupMemoryRecords(context.GetQueryId()), "Status map still contains sub-requesters.");
#endif
}
