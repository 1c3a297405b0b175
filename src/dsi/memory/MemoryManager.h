#ifndef KELVRA_DSI_MEMORYMANAGER_H
#define KELVRA_DSI_MEMORYMANAGER_H

#include "dsi/memory/IMemoryContext.h"
#include "support/threads/ForkRegistration.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>

namespace Kelvra {
namespace DSI {

class MemoryFileBlock;

/// The process-wide quota for memory that the framework and a driver spend on
/// buffered data (result rows, memory files). It keeps the books; apart from
/// memory-file blocks it allocates nothing itself.
///
/// Requesters are opaque tokens grouped by query. They reserve bytes in
/// advance (waiting, with a time-out and cancellation, until other queries
/// release enough), turn reservations into allocations, allocate without a
/// reservation while memory is plentiful (used below the soft limit), move
/// allocations between requesters and release them. A query never holds more
/// than the limit: a reservation that could only be met by exceeding it fails
/// at once instead of waiting.
///
/// Every failure is an exception ("DSIMemAllocErr", "InvalidArgument",
/// "OperationCanceled") and leaves the byte counts as they were; a requester
/// record made before the failure stays, with no bytes. Releasing more than a
/// requester holds, and blocks of 0 bytes, are refused.
///
/// One lock guards everything; waiting reservations sleep on its condition
/// and are woken by every release and by NotifyCancellation. Wait times are
/// measured on the steady clock, so changes of the wall clock do not shorten
/// or stretch them.
///
/// Across a fork of the host the forking thread holds the lock, so that a
/// child finds the books whole; the child's condition has none of the
/// parent's waiting threads.
class MemoryManager : private Support::IForkListener
{
public:
    /// The strategies: 1 keeps everything in memory, 2 (the default) may swap
    /// and takes the requesters' block counts, 3 may swap and lets the manager
    /// choose.
    static const uint16_t DEFAULT_STRATEGY = 2;
    static const uint64_t DEFAULT_LIMIT = 2ULL << 30;
    static const uint16_t DEFAULT_THRESHOLD_PERCENT = 80;

    /// The manager, created on first use from the DSI driver's properties 18
    /// (strategy), 19 (limit in MiB), 23 (threshold percent) and 31 (swap disk
    /// limit in MiB, handed to the swap files); absent ones take the defaults.
    static MemoryManager* GetInstance();
    /// Installs another manager, deleting the one before (unless the same).
    static void SetInstance(MemoryManager* manager);
    static bool IsValidMemoryStrategy(uint16_t strategy);

    /// A new requester token: the most recently released one, else the next
    /// number (1, 2, 3, ... as pointer values).
    static const void* GetUniqueMemoryToken();
    /// Frees what the token holds and makes it available again.
    static void ReleaseMemoryToken(const void* token);

    /// A manager with these limits; the soft limit is limitBytes times the
    /// percent (the limit itself from 100 on).
    MemoryManager(uint16_t strategy, uint64_t limitBytes, uint16_t thresholdPercent);
    virtual ~MemoryManager();

    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    /// Records an allocation of bytes for the token when memory is plentiful;
    /// false (and nothing changed) otherwise.
    virtual bool AllocateUnreservedBlock(IMemoryContext& context, const void* token, uint64_t bytes);
    /// A new zero-filled block, charged at its size plus 32 bytes; null when
    /// memory is not plentiful or cannot be had. A size of 0 is refused.
    virtual MemoryFileBlock* AllocateMemoryFileBlock(uint64_t size);
    /// Allocates up to count blocks (from the token's reservation when
    /// fromReserve is set and it is large enough, else from free memory);
    /// the number granted. A count or block size of 0 is refused.
    virtual uint32_t AllocateBlocks(IMemoryContext& context, const void* token, uint32_t count, uint64_t blockSize,
                                    bool fromReserve);
    /// Gives bytes of the token's allocation back; more than it holds is refused.
    virtual void ReleaseBlock(const void* token, uint64_t bytes);
    /// Frees a memory-file block (null does nothing); true.
    virtual bool ReleaseBlock(MemoryFileBlock* block);
    /// Reserves count blocks of blockSize bytes for the token, waiting until
    /// enough is free, the query's time runs out ("DSIMemAllocErr") or its
    /// statement is cancelled ("OperationCanceled").
    virtual void ReserveBlocks(IMemoryContext& context, const void* token, uint32_t count, uint64_t blockSize);
    /// Reserves a third of what is free for a token that has reserved before;
    /// the bytes reserved.
    virtual uint64_t ReserveMax(const void* token);
    /// Whether memory is plentiful and bytes (not 0) are free.
    virtual bool IsMemoryAvailable(uint64_t bytes);
    virtual uint16_t GetMemoryStrategy();
    /// count under strategy 2, else 0.
    virtual uint32_t ChooseBlockCount(uint32_t count);
    /// False under strategy 1.
    virtual bool CanSwap();
    /// Wakes every waiting reservation to look at its cancel flag.
    virtual void NotifyCancellation();

    /// Moves bytes of allocation from one requester to another (of the
    /// context's query); the total in use does not change.
    void TransferAllocationBetweenRequesters(const void* source, const void* target, IMemoryContext& context,
                                             uint64_t bytes);
    /// Frees everything the token holds and forgets it.
    void ReleaseMemoryResources(const void* token);
    /// Forgets a query whose requesters are all released. One with requesters
    /// left is a programming error: reported, and refused ("MemRecordsInUse").
    void CleanupMemoryRecords(const void* queryId);
    bool StatusMapContainsToken(const void* token);

    uint64_t GetMemoryLimit() const { return m_limit; }
    uint64_t GetSoftLimit() const { return m_softLimit; }
    /// Bytes reserved or allocated by everybody.
    uint64_t GetUsedMemory();
    /// The bytes the query holds or waits for (0 for an unknown query), and
    /// what one requester holds.
    uint64_t GetQueryTotal(const void* queryId);
    uint64_t GetAllocated(const void* token);
    uint64_t GetReserved(const void* token);

    /// The strategy that the process-wide manager was created with.
    static uint16_t s_memoryStrategy;

private:
    struct MemoryUsage
    {
        const void* queryId;
        uint64_t allocated;
        uint64_t reserved;
    };
    struct Status
    {
        uint64_t total;
        /// Milliseconds still to wait in all; 0 means no limit.
        uint32_t remainingWait;
        std::set<const void*> subRequesters;
    };
    typedef std::unique_lock<std::mutex> Lock;

    void PrepareFork() override;
    void AfterForkInParent() override;
    void AfterForkInChild() override;

    static MemoryManager* CreateFromDriverProperties();

    // Each of these runs under the lock.
    MemoryUsage& FindOrMakeRecord(IMemoryContext& context, const void* token);
    Status& StatusOf(const void* queryId, uint32_t timeout);
    uint64_t FreeBytes() const { return m_limit - m_used; }
    bool IsPlentiful(uint64_t bytes) const { return m_used < m_softLimit && FreeBytes() >= bytes; }
    void ReleaseResourcesLocked(const void* token);
    /// Waits until size bytes are free for the reservation of the query.
    void WaitForFreeBytes(Lock& lock, IMemoryContext& context, const void* token, uint64_t size);

    const uint16_t m_strategy;
    const uint64_t m_limit;
    const uint64_t m_softLimit;
    uint64_t m_used;
    std::map<const void*, MemoryUsage> m_memoryUsageMap;
    std::map<const void*, Status> m_statusMap;
    std::mutex m_mutex;
    std::condition_variable m_condition;
    Support::ForkRegistration m_forkRegistration;
};

} // namespace DSI
} // namespace Kelvra

#endif
