#ifndef KELVRA_DSI_IMEMORYCONTEXT_H
#define KELVRA_DSI_IMEMORYCONTEXT_H

#include <atomic>
#include <cstdint>

namespace Kelvra {
namespace DSI {

/// What the memory manager asks of a requester: the query it works for, how
/// long the query may wait for memory, and whether its statement was
/// cancelled.
class IMemoryContext
{
public:
    virtual ~IMemoryContext() {}

    /// The requester's cancel flag: becomes true when the statement is
    /// cancelled (set by another thread, which then calls
    /// MemoryManager::NotifyCancellation); null when it cannot be cancelled.
    virtual const std::atomic<bool>* GetCancelFlag() = 0;
    /// Groups the requesters of one query.
    virtual const void* GetQueryId() = 0;
    /// Milliseconds the query may wait for memory in all; 0 means no limit.
    virtual uint32_t GetWaitTimeout() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
