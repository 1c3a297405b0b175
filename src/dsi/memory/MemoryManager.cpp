/*
 * Keeps the books of the memory that queries share, and makes a request wait, shrink or fail when
 * too little is free. The books are one record per token, one status per query and m_used as the
 * sum for the whole manager, and they change under m_mutex. A requester takes a token, reserves or
 * allocates with it, gives bytes back and releases the token; after that its query's status can be
 * cleaned up. Calls that free memory wake the reservations waiting in WaitForFreeBytes. Locks are
 * taken in the order token, instance, manager.
 */
#include "dsi/memory/MemoryManager.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IDriver.h"
#include "dsi/exceptions/DSIException.h"
#include "dsi/exceptions/OperationCanceledException.h"
#include "dsi/memory/MemoryFileBlock.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/files/SwapFile.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/kelvra_abort.h"
#include "tools/kelvra_trace.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <vector>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

// The arguments are evaluated only while tracing is on, so they must have no side effects. The
// do/while (0) makes the macro a single statement that also fits an if without braces.
#define MM_TRACE(level, ...)                                                                                \
    do                                                                                                      \
    {                                                                                                       \
        if (kelvra_trace_mode)                                                                              \
        {                                                                                                   \
            kelvra_trace(level, __func__, __FILE__, __LINE__, __VA_ARGS__);                                 \
        }                                                                                                   \
    } while (0)

namespace {

// Limits above this many MiB do not fit 64 bits as bytes.
const uint64_t MAX_LIMIT_MIB = (1ULL << 44) - 1;

std::mutex s_instanceLock;
std::atomic<MemoryManager*> s_instance(nullptr);

// The process-wide manager goes with the process.
struct InstanceOwner
{
    // The exchange leaves null behind, so the deleted manager can no longer be found through
    // s_instance.
    ~InstanceOwner() { delete s_instance.exchange(nullptr); }
} s_instanceOwner;

// Released tokens are handed out again, most recent first.
std::mutex s_tokenLock;
// Raised before use, so the first token is 1 and null stays free to mean "no token". Tokens are
// plain numbers in pointer form and must not be dereferenced.
uintptr_t s_tokenCounter = 0;
std::vector<const void*> s_releasedTokens;

// Both locks are held across a fork, in the order a token's release takes
// them (the manager is found, and may be made, under the token lock); the
// manager's own lock comes later (see MemoryManager).
class ProcessLocksAcrossFork : public Support::IForkListener
{
public:
    ProcessLocksAcrossFork() : m_registration(Support::FORK_RANK_OUTER_CACHES, *this) {}

    void PrepareFork() override
    {
        s_tokenLock.lock();
        s_instanceLock.lock();
    }
    void AfterForkInParent() override { Unlock(); }
    void AfterForkInChild() override { Unlock(); }

private:
    static void Unlock()
    {
        // Unlocked in the reverse order of PrepareFork. The child can do this too, because the
        // thread that took the locks is the one that lives on there.
        s_instanceLock.unlock();
        s_tokenLock.unlock();
    }

    Support::ForkRegistration m_registration;
};

const ProcessLocksAcrossFork s_processLocksAcrossFork;

[[noreturn]] void RaiseMemAllocErr()
{
    KLTHROW(DSIException(kelvra_wstring("DSIMemAllocErr")));
}

// As with the trace macro, the line number has to come from the place of the call, so callers pass
// __LINE__ themselves.
[[noreturn]] void RaiseInvalidArgument(const char* operation, int line)
{
    KLTHROW(Support::InvalidArgumentException(
        Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, Support::SupportError(Support::KL_ERR_INVALID_ARG),
        {kelvra_wstring(operation), kelvra_wstring(__FILE__), Support::NumberConverter::ConvertInt32ToWString(line)}));
}

// A context without a flag counts as not cancelled. The flag is set by another thread without
// m_mutex, which is why NotifyCancellation has to take that lock before it wakes the waiters.
bool IsCancelled(IMemoryContext& context)
{
    const std::atomic<bool>* flag = context.GetCancelFlag();
    return flag != nullptr && flag->load();
}

// A property of the DSI driver, or null when there is no driver or no such key.
Support::AttributeData* DriverProperty(IDriver* driver, DSIDriverPropertyKey key)
{
    if (driver == nullptr)
    {
        return nullptr;
    }
    // A property that cannot be read is treated like one that is not set, so the caller keeps its
    // default and the manager still comes into being.
    try
    {
        return driver->GetProperty(key);
    }
    catch (...)
    {
        return nullptr;
    }
}

uint64_t SoftLimit(uint64_t limit, uint16_t percent)
{
    if (percent >= 100)
    {
        return limit;
    }
    // The product is formed in 128 bits because a large limit times the percentage may not fit 64.
    // The result is rounded down: 99 bytes at 50 percent give 49.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(limit) * percent / 100);
}

// The milliseconds left until the deadline, rounded up; at least 1, since 0
// would mean no time limit.
uint32_t RemainingWait(std::chrono::steady_clock::time_point deadline)
{
    // Rounding up keeps a remainder of 0.4 ms as 1 ms. A deadline already passed gives 0 or less
    // here and is turned into 1 below.
    const long long left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<uint32_t>(left) : 1;
}

} // namespace

uint16_t MemoryManager::s_memoryStrategy = MemoryManager::DEFAULT_STRATEGY;

// An invalid strategy is replaced first, and the soft limit is worked out from the corrected
// m_strategy, so that member must be initialised before m_softLimit. Strategy 1 cannot swap, so
// its soft limit is the whole limit whatever the threshold says.
MemoryManager::MemoryManager(uint16_t strategy, uint64_t limitBytes, uint16_t thresholdPercent)
    : m_strategy(IsValidMemoryStrategy(strategy) ? strategy : DEFAULT_STRATEGY),
      m_limit(limitBytes),
      m_softLimit(SoftLimit(limitBytes, m_strategy == 1 ? 100 : thresholdPercent)),
      m_used(0),
      m_forkRegistration(Support::FORK_RANK_LEAF, *this)
{
}

// Holding the mutex across the fork means that no other thread is halfway through changing the
// books when the child gets its copy of them.
void MemoryManager::PrepareFork()
{
    m_mutex.lock();
}

void MemoryManager::AfterForkInParent()
{
    m_mutex.unlock();
}

void MemoryManager::AfterForkInChild()
{
    // Not destroyed first: destroying it would wait for the parent's waiters.
    new (&m_condition) std::condition_variable();
    m_mutex.unlock();
}

MemoryManager::~MemoryManager()
{
}

// The common case takes no lock: the acquire load pairs with the release store below, so a thread
// that sees the pointer also sees the finished object. The second look under the lock keeps two
// threads from each making a manager.
MemoryManager* MemoryManager::GetInstance()
{
    MemoryManager* manager = s_instance.load(std::memory_order_acquire);
    if (manager != nullptr)
    {
        return manager;
    }
    std::lock_guard<std::mutex> lock(s_instanceLock);
    manager = s_instance.load(std::memory_order_relaxed);
    if (manager == nullptr)
    {
        manager = CreateFromDriverProperties();
        s_instance.store(manager, std::memory_order_release);
    }
    return manager;
}

// Runs under s_instanceLock when called from GetInstance, so nothing called from here may ask for
// the instance again: the lock is not recursive. Properties that are absent or out of range leave
// the defaults in place.
MemoryManager* MemoryManager::CreateFromDriverProperties()
{
    IDriver* driver = DSIDriverSingleton::GetDSIDriver();

    uint16_t strategy = DEFAULT_STRATEGY;
    if (Support::AttributeData* value = DriverProperty(driver, DSI_DRIVER_MEM_MANAGER_STRATEGY))
    {
        if (IsValidMemoryStrategy(value->GetUInt16Value()))
        {
            strategy = value->GetUInt16Value();
        }
    }
    uint64_t limit = DEFAULT_LIMIT;
    if (Support::AttributeData* value = DriverProperty(driver, DSI_DRIVER_MEM_LIMIT))
    {
        const uint64_t mib = value->GetUIntNativeValue();
        // 0 keeps the default limit. The upper bound keeps the shift by 20, from MiB to bytes,
        // within 64 bits; a setting of 2 becomes 2097152 bytes.
        if (mib >= 1 && mib <= MAX_LIMIT_MIB)
        {
            limit = mib << 20;
        }
    }
    uint16_t percent = DEFAULT_THRESHOLD_PERCENT;
    if (Support::AttributeData* value = DriverProperty(driver, DSI_DRIVER_MEM_THRESHOLD_PERCENT))
    {
        // Taken without a range check, since SoftLimit treats 100 and above as the whole limit.
        percent = value->GetUInt16Value();
    }
    uint64_t swapLimit = 0;
    if (strategy != 1)
    {
        if (Support::AttributeData* value = DriverProperty(driver, DSI_DRIVER_SWAP_DISK_LIMIT))
        {
            const uint64_t mib = value->GetUIntNativeValue();
            // A limit too large for 64 bits of bytes is no limit at all.
            swapLimit = mib <= MAX_LIMIT_MIB ? mib << 20 : 0;
        }
    }
    Support::SwapFile::SetSwapFileLimit(swapLimit);
    s_memoryStrategy = strategy;
    return new MemoryManager(strategy, limit, percent);
}

// Takes ownership of the new manager and deletes the old one, so no thread may still be using a
// pointer it got from GetInstance. After a null, the next GetInstance builds a manager from the
// driver's properties.
void MemoryManager::SetInstance(MemoryManager* manager)
{
    std::lock_guard<std::mutex> lock(s_instanceLock);
    MemoryManager* old = s_instance.exchange(manager, std::memory_order_acq_rel);
    // Setting the current manager again must not delete it.
    if (old != manager)
    {
        delete old;
    }
}

bool MemoryManager::IsValidMemoryStrategy(uint16_t strategy)
{
    return strategy >= 1 && strategy <= 3;
}

// If 1, 2 and 3 are in use and 2 is released, the next call returns 2 and the one after it 4.
const void* MemoryManager::GetUniqueMemoryToken()
{
    const void* token;
    {
        std::lock_guard<std::mutex> lock(s_tokenLock);
        if (!s_releasedTokens.empty())
        {
            token = s_releasedTokens.back();
            s_releasedTokens.pop_back();
        }
        else
        {
            token = reinterpret_cast<const void*>(++s_tokenCounter);
        }
    }
    MM_TRACE(3, "Allocating memory token %p", token);
    return token;
}

void MemoryManager::ReleaseMemoryToken(const void* token)
{
    MM_TRACE(3, "Releasing memory token %p", token);
    std::lock_guard<std::mutex> lock(s_tokenLock);
    // The books are cleared before the token goes on the list, and both happen under the token
    // lock. Otherwise the token's next owner could meet the old record and be refused for its
    // different query ID.
    GetInstance()->ReleaseMemoryResources(token);
    s_releasedTokens.push_back(token);
}

uint16_t MemoryManager::GetMemoryStrategy()
{
    return m_strategy;
}

bool MemoryManager::CanSwap()
{
    return m_strategy != 1;
}

// Only strategy 2 keeps the caller's count; the other strategies answer 0.
uint32_t MemoryManager::ChooseBlockCount(uint32_t count)
{
    return m_strategy == 2 ? count : 0;
}

// A snapshot that sets nothing aside: the answer may be out of date once the lock is gone.
// AllocateUnreservedBlock makes the same test and charges the bytes under one lock.
bool MemoryManager::IsMemoryAvailable(uint64_t bytes)
{
    if (bytes == 0)
    {
        RaiseInvalidArgument("MemoryManager::IsMemoryAvailable", __LINE__);
    }
    Lock lock(m_mutex);
    return IsPlentiful(bytes);
}

// Doesn't wait: null means too little memory or a failed allocation. The charge goes to m_used
// alone, without a token or query, so file blocks don't show up in GetQueryTotal or GetAllocated.
MemoryFileBlock* MemoryManager::AllocateMemoryFileBlock(uint64_t size)
{
    if (size == 0)
    {
        RaiseInvalidArgument("MemoryManager::AllocateMemoryFileBlock", __LINE__);
    }
    if (size > UINT64_MAX - MemoryFileBlock::OVERHEAD)
    {
        return nullptr;
    }
    // A block of 4096 bytes is charged as 4128. ReleaseBlock computes the same sum from the
    // block's size, so the two must change together.
    const uint64_t charge = size + MemoryFileBlock::OVERHEAD;
    Lock lock(m_mutex);
    if (!IsPlentiful(charge))
    {
        return nullptr;
    }
    MemoryFileBlock* block = MemoryFileBlock::Create(size);
    // Charged only once the block exists, so a failed allocation leaves the books as they were.
    if (block != nullptr)
    {
        m_used += charge;
    }
    return block;
}

bool MemoryManager::ReleaseBlock(MemoryFileBlock* block)
{
    if (block == nullptr)
    {
        return true;
    }
    {
        Lock lock(m_mutex);
        // The size has to be read before the block is deleted.
        const uint64_t charge = block->GetSize() + MemoryFileBlock::OVERHEAD;
        m_used = m_used >= charge ? m_used - charge : 0;
        delete block;
    }
    m_condition.notify_all();
    return true;
}

// The caller must hold m_mutex. A token belongs to one query for as long as its record exists;
// using it for another query is refused until ReleaseMemoryResources has removed the record.
MemoryManager::MemoryUsage& MemoryManager::FindOrMakeRecord(IMemoryContext& context, const void* token)
{
    const void* queryId = context.GetQueryId();
    if (token == nullptr)
    {
        MM_TRACE(1, "Received NULL reserve token (Query ID %p)", queryId);
        RaiseMemAllocErr();
    }
    auto found = m_memoryUsageMap.find(token);
    if (found != m_memoryUsageMap.end())
    {
        if (found->second.queryId != queryId)
        {
            MM_TRACE(1, "Unexpected query ID for reserve token %p: Expected %p, Got %p", token,
                     found->second.queryId, queryId);
            RaiseMemAllocErr();
        }
        return found->second;
    }
    MM_TRACE(3, "Creating record for reserve token %p with query ID %p", token, queryId);
    return m_memoryUsageMap.emplace(token, MemoryUsage{queryId, 0, 0}).first->second;
}

// The caller must hold m_mutex. The timeout counts only when the status is made; later calls find
// the wait time that is left, so a query's reservations share one allowance instead of each
// starting afresh.
MemoryManager::Status& MemoryManager::StatusOf(const void* queryId, uint32_t timeout)
{
    auto found = m_statusMap.find(queryId);
    if (found == m_statusMap.end())
    {
        found = m_statusMap.emplace(queryId, Status{0, timeout, {}}).first;
    }
    return found->second;
}

// Sets bytes aside for the token, waiting until they are free. The query's total rises before the
// wait and m_used after it, so reservations of the same query that wait at the same time count
// against each other in the limit test. A count of 0 doesn't wait, but still makes the record that
// ReserveMax asks for.
void MemoryManager::ReserveBlocks(IMemoryContext& context, const void* token, uint32_t count, uint64_t blockSize)
{
    if (blockSize == 0)
    {
        RaiseInvalidArgument("MemoryManager::ReserveBlocks", __LINE__);
    }
    const void* queryId = context.GetQueryId();
    Lock lock(m_mutex);
    Status& status = StatusOf(queryId, context.GetWaitTimeout());
    uint64_t size = 0;
    // The size is compared with the limit first so that m_limit - size cannot wrap. With a limit
    // of 100 and a query already at 80, a request for 30 fails because 80 is above 70.
    if (__builtin_mul_overflow(static_cast<uint64_t>(count), blockSize, &size) || size > m_limit ||
        status.total > m_limit - size)
    {
        // Never met, however long the query waited.
        MM_TRACE(1,
                 "Fulfilling request for %llu bytes for requester %p (Query ID %p, already consuming %llu bytes), "
                 "would exceed the memory limit (%llu bytes)",
                 static_cast<unsigned long long>(size), token, queryId,
                 static_cast<unsigned long long>(status.total), static_cast<unsigned long long>(m_limit));
        RaiseMemAllocErr();
    }
    // The requester joins its query before it waits, so that the query's
    // records cannot be removed under a waiting reservation.
    FindOrMakeRecord(context, token);
    status.subRequesters.insert(token);
    status.total += size;
    try
    {
        WaitForFreeBytes(lock, context, token, size);
    }
    catch (...)
    {
        // The lock is held again here, but it was given up during the wait, so the status is
        // looked up afresh. Only the query's total is taken back, as m_used was not yet raised.
        Status& after = StatusOf(queryId, context.GetWaitTimeout());
        after.total = after.total >= size ? after.total - size : 0;
        throw;
    }
    m_used += size;
    // Looked up again for the same reason: another thread may have released the token during the
    // wait, which removes its record and its place among the sub-requesters.
    FindOrMakeRecord(context, token).reserved += size;
    StatusOf(queryId, context.GetWaitTimeout()).subRequesters.insert(token);
}

// Returns with the lock held and enough bytes free, or throws, also with the lock held. The
// deadline is fixed once, so being woken without enough memory doesn't lengthen the wait. A
// remaining time of 0 means waiting without a limit, and the deadline is then not used.
void MemoryManager::WaitForFreeBytes(Lock& lock, IMemoryContext& context, const void* token, uint64_t size)
{
    typedef std::chrono::steady_clock Clock;
    const void* queryId = context.GetQueryId();
    const uint32_t startRemaining = StatusOf(queryId, context.GetWaitTimeout()).remainingWait;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(startRemaining);
    while (FreeBytes() < size)
    {
        // Tested before sleeping, as the flag may have been set before this thread took the lock,
        // in which case the wake-up has already gone by.
        if (IsCancelled(context))
        {
            KLTHROW(OperationCanceledException(Support::ODBC_ERROR, kelvra_wstring("OperationCanceled")));
        }
        // Looked up again on every round: the lock was given up while waiting.
        Status& status = StatusOf(queryId, context.GetWaitTimeout());
        bool timedOut = false;
        if (startRemaining != 0)
        {
            status.remainingWait = RemainingWait(deadline);
            MM_TRACE(2,
                     "%llu bytes requested for requester %p (query ID %p), only %llu bytes available, waiting up to "
                     "%u milliseconds...",
                     static_cast<unsigned long long>(size), token, queryId,
                     static_cast<unsigned long long>(FreeBytes()), status.remainingWait);
            // Waits up to the deadline itself: whole milliseconds cut from the
            // rest would end the wait early.
            timedOut = m_condition.wait_until(lock, deadline) == std::cv_status::timeout;
            // The rest of the query's time, kept for its next reservation.
            StatusOf(queryId, context.GetWaitTimeout()).remainingWait = RemainingWait(deadline);
        }
        else
        {
            MM_TRACE(2,
                     "%llu bytes requested for requester %p (query ID %p), only %llu bytes available, waiting up to "
                     "%u milliseconds...",
                     static_cast<unsigned long long>(size), token, queryId,
                     static_cast<unsigned long long>(FreeBytes()), 0u);
            m_condition.wait(lock);
        }
        // Comes before the timeout and the memory test, so a cancelled query fails even if its
        // bytes became free in the meantime.
        if (IsCancelled(context))
        {
            KLTHROW(OperationCanceledException(Support::ODBC_ERROR, kelvra_wstring("OperationCanceled")));
        }
        // Memory freed just as the time ran out still counts: the request fails only if the bytes
        // are missing after the timeout.
        if (timedOut && FreeBytes() < size)
        {
            MM_TRACE(1, "Wait timed out for allocation of %llu bytes to requester %p (query ID %p)",
                     static_cast<unsigned long long>(size), token, queryId);
            RaiseMemAllocErr();
        }
    }
}

// Takes a third of what is free without waiting: with 600 bytes free, 200 are added to the token's
// reservation. The token must already have a record, because this call has no context from which
// to learn the query.
uint64_t MemoryManager::ReserveMax(const void* token)
{
    Lock lock(m_mutex);
    auto found = m_memoryUsageMap.find(token);
    if (found == m_memoryUsageMap.end())
    {
        MM_TRACE(1, "The memory requester %p has not reserved before.", token);
        RaiseMemAllocErr();
    }
    const uint64_t reserved = FreeBytes() / 3;
    m_used += reserved;
    found->second.reserved += reserved;
    StatusOf(found->second.queryId, 0).total += reserved;
    MM_TRACE(3, "Reserved %llu bytes for requester %p", static_cast<unsigned long long>(reserved), token);
    return reserved;
}

// Grants up to count blocks without waiting, so the result may be smaller than asked for, even 0,
// and the caller must check it.
uint32_t MemoryManager::AllocateBlocks(IMemoryContext& context, const void* token, uint32_t count,
                                       uint64_t blockSize, bool fromReserve)
{
    if (count == 0 || blockSize == 0)
    {
        RaiseInvalidArgument("MemoryManager::AllocateBlocks", __LINE__);
    }
    Lock lock(m_mutex);
    MemoryUsage& record = FindOrMakeRecord(context, token);
    if (fromReserve && record.reserved == 0)
    {
        MM_TRACE(1,
                 "Trying to allocate the reserved space twice or to allocate unreserved memory for reserve token %p",
                 token);
        RaiseMemAllocErr();
    }
    MM_TRACE(3, "The reserve flag was set to %d so %llu was reserved and %u is being requested for reserve token %p",
             fromReserve ? 1 : 0, static_cast<unsigned long long>(record.reserved), count, token);
    uint64_t total = 0;
    const bool overflows = __builtin_mul_overflow(static_cast<uint64_t>(count), blockSize, &total);
    // Only moves bytes from reserved to allocated. Both are already part of m_used and of the
    // query's total, so those stay unchanged.
    if (fromReserve && !overflows && record.reserved >= total)
    {
        record.reserved -= total;
        record.allocated += total;
        return count;
    }
    uint64_t returned = 0;
    if (fromReserve)
    {
        // Too small: the reservation goes back and the blocks come from free memory.
        returned = record.reserved;
        m_used -= returned;
        record.reserved = 0;
    }
    // Example: 100 bytes reserved, 10 free, two blocks of 60 wanted. Giving the reservation back
    // makes 110 free, so one block fits; m_used and the query's total each end 40 lower.
    const uint64_t fitting = FreeBytes() / blockSize;
    const uint32_t granted = fitting < count ? static_cast<uint32_t>(fitting) : count;
    // Cannot overflow, since the granted blocks fit into the free bytes. This also replaces the
    // unusable product when the multiplication above overflowed.
    total = static_cast<uint64_t>(granted) * blockSize;

    m_used += total;
    Status& status = StatusOf(record.queryId, context.GetWaitTimeout());
    status.total = (status.total >= returned ? status.total - returned : 0) + total;
    status.subRequesters.insert(token);
    record.allocated += total;
    // Waiters are woken only if more went back than was taken again; otherwise there is nothing
    // new for them.
    if (returned != 0 && total < returned)
    {
        lock.unlock();
        m_condition.notify_all();
    }
    return granted;
}

// Takes all the bytes or none and doesn't wait. On false no record is made, so the token and its
// query are left as they were.
bool MemoryManager::AllocateUnreservedBlock(IMemoryContext& context, const void* token, uint64_t bytes)
{
    Lock lock(m_mutex);
    if (!IsPlentiful(bytes))
    {
        return false;
    }
    MemoryUsage& record = FindOrMakeRecord(context, token);
    record.allocated += bytes;
    m_used += bytes;
    Status& status = StatusOf(record.queryId, context.GetWaitTimeout());
    status.total += bytes;
    status.subRequesters.insert(token);
    return true;
}

// Gives back allocated bytes only; a reservation stays until it is used or the token's resources
// are released. The record remains even at 0 bytes, so the token can go on allocating for its
// query.
void MemoryManager::ReleaseBlock(const void* token, uint64_t bytes)
{
    {
        Lock lock(m_mutex);
        auto found = m_memoryUsageMap.find(token);
        if (found == m_memoryUsageMap.end())
        {
            MM_TRACE(1, "No entry in m_memoryUsageMap for reserve token %p", token);
            RaiseMemAllocErr();
        }
        MemoryUsage& record = found->second;
        if (bytes > record.allocated)
        {
            // Taking more than was given would wrap the books.
            RaiseInvalidArgument("MemoryManager::ReleaseBlock", __LINE__);
        }
        record.allocated -= bytes;
        m_used -= bytes;
        Status& status = StatusOf(record.queryId, 0);
        status.total = status.total >= bytes ? status.total - bytes : 0;
    }
    m_condition.notify_all();
}

// Moves the charge from one token to another, possibly across queries. m_used stays the same, so
// nobody is woken. Reserved bytes of the source don't count towards what it can give.
void MemoryManager::TransferAllocationBetweenRequesters(const void* source, const void* target,
                                                        IMemoryContext& context, uint64_t bytes)
{
    if (source == target)
    {
        MM_TRACE(1, "Source & target tokens are equal (%p)", source);
        RaiseMemAllocErr();
    }
    Lock lock(m_mutex);
    auto found = m_memoryUsageMap.find(source);
    if (found == m_memoryUsageMap.end())
    {
        MM_TRACE(1, "No record for source token %p.", source);
        RaiseMemAllocErr();
    }
    MemoryUsage& from = found->second;
    if (from.allocated < bytes)
    {
        MM_TRACE(1,
                 "Source token %p (Query ID %p) doesn't have enough memory to transfer. Required: %llu Available: "
                 "%llu",
                 source, from.queryId, static_cast<unsigned long long>(bytes),
                 static_cast<unsigned long long>(from.allocated));
        RaiseMemAllocErr();
    }
    // Made before any number changes, because it throws for a null target or one that belongs to
    // another query. The reference to the source record must survive this insertion into the same
    // map.
    MemoryUsage& to = FindOrMakeRecord(context, target);
    from.allocated -= bytes;
    Status& fromStatus = StatusOf(from.queryId, 0);
    fromStatus.total = fromStatus.total >= bytes ? fromStatus.total - bytes : 0;
    Status& toStatus = StatusOf(to.queryId, context.GetWaitTimeout());
    toStatus.subRequesters.insert(target);
    to.allocated += bytes;
    toStatus.total += bytes;
}

// Drops the token's record with its allocated and reserved bytes, but doesn't make the token
// available again; ReleaseMemoryToken does that after calling this.
void MemoryManager::ReleaseMemoryResources(const void* token)
{
    Lock lock(m_mutex);
    ReleaseResourcesLocked(token);
    lock.unlock();
    m_condition.notify_all();
}

void MemoryManager::ReleaseResourcesLocked(const void* token)
{
    auto found = m_memoryUsageMap.find(token);
    // A token that did not reserve or allocate has no record, and releasing it is no error.
    if (found == m_memoryUsageMap.end())
    {
        return;
    }
    const uint64_t held = found->second.allocated + found->second.reserved;
    m_used = m_used >= held ? m_used - held : 0;
    auto status = m_statusMap.find(found->second.queryId);
    if (status != m_statusMap.end())
    {
        status->second.total = status->second.total >= held ? status->second.total - held : 0;
        // The status stays even when its last sub-requester leaves, so the query keeps its
        // remaining wait time until CleanupMemoryRecords removes it.
        status->second.subRequesters.erase(token);
    }
    m_memoryUsageMap.erase(found);
}

// To be called once the query's tokens have been released. A query without a status is ignored, so
// a second call does no harm.
void MemoryManager::CleanupMemoryRecords(const void* queryId)
{
    Lock lock(m_mutex);
    auto found = m_statusMap.find(queryId);
    if (found == m_statusMap.end())
    {
        return;
    }
    // Copied while the lock is held, as the entry may change or vanish after the unlock below.
    const size_t left = found->second.subRequesters.size();
    if (left != 0)
    {
        MM_TRACE(1, "Status map for query ID %p still contains %zu sub-requesters.", queryId, left);
        lock.unlock();
        // A programming error: the end of the process in debug builds; in a
        // release build the application lives on and this call fails.
        kelvra_abort(__FILE__, __LINE__, "Status map still contains sub-requesters.");
        KLTHROW(DSIException(kelvra_wstring("MemRecordsInUse"),
                             {Support::NumberConverter::ConvertUIntNativeToWString(left)}));
    }
    m_statusMap.erase(found);
}

bool MemoryManager::StatusMapContainsToken(const void* token)
{
    // Under the lock: the maps change on other threads.
    Lock lock(m_mutex);
    // Searches query by query, since the token alone doesn't tell which status holds it. A token
    // whose reservation is still waiting is found too, because it joins before the wait.
    for (const auto& entry : m_statusMap)
    {
        if (entry.second.subRequesters.count(token) != 0)
        {
            return true;
        }
    }
    return false;
}

// The cancel flag must be set before this call. Taking the lock for a moment makes sure that a
// waiter which has just read the flag as false is already asleep, and so hears the wake-up.
void MemoryManager::NotifyCancellation()
{
    {
        Lock lock(m_mutex);
    }
    m_condition.notify_all();
}

// Counts reserved and allocated bytes alike, and file blocks with their overhead.
uint64_t MemoryManager::GetUsedMemory()
{
    Lock lock(m_mutex);
    return m_used;
}

// Includes reservations that are still waiting, so it can be higher than what the query really
// holds. An unknown query gives 0.
uint64_t MemoryManager::GetQueryTotal(const void* queryId)
{
    Lock lock(m_mutex);
    auto found = m_statusMap.find(queryId);
    return found == m_statusMap.end() ? 0 : found->second.total;
}

uint64_t MemoryManager::GetAllocated(const void* token)
{
    Lock lock(m_mutex);
    auto found = m_memoryUsageMap.find(token);
    return found == m_memoryUsageMap.end() ? 0 : found->second.allocated;
}

// Falls as AllocateBlocks turns the reservation into blocks; 0 also stands for a token without a
// record.
uint64_t MemoryManager::GetReserved(const void* token)
{
    Lock lock(m_mutex);
    auto found = m_memoryUsageMap.find(token);
    return found == m_memoryUsageMap.end() ? 0 : found->second.reserved;
}

} // namespace DSI
} // namespace Kelvra
