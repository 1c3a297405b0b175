#ifndef KELVRA_SUPPORT_SQLCDATAPOOL_H
#define KELVRA_SUPPORT_SQLCDATAPOOL_H

#include "support/platform/AutoPtr.h"
#include "support/threads/ForkHeldCriticalSection.h"
#include "support/types/SqlCData.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace Support {

class SqlCTypeMetadataFactory;

/// Recycles SqlCData objects, which the statement layer needs for every bound value
/// on every fetch and parameter. Get and Release may be called from any thread; the
/// lock is held only while the free list is touched, and the most recently released
/// value is handed out first.
class SqlCDataPool
{
public:
    /// Bound to the process-wide C metadata factory.
    SqlCDataPool();
    /// Bound to the given factory (borrowed; it must outlive the pool).
    explicit SqlCDataPool(SqlCTypeMetadataFactory& factory);
    explicit SqlCDataPool(SqlCTypeMetadataFactory* factory);
    /// Deletes every pooled value.
    ~SqlCDataPool();

    /// A value of the C type with cleared fields, owned by the caller until Release.
    /// When resetting a reused value raises, that value is deleted and the exception
    /// passes on.
    AutoPtr<SqlCData> Get(std::int16_t cType);

    /// Takes the value back (none is ignored); the caller's pointer becomes null.
    void Release(AutoPtr<SqlCData>& value);
    void Release(AutoPtr<SqlCData>&& value);

    /// The number of values waiting in the pool.
    size_t GetPooledCount();

    /// The process-wide pool, installed at start-up; null before that.
    static SqlCDataPool* s_poolInstance;

private:
    SqlCDataPool(const SqlCDataPool&) = delete;
    SqlCDataPool& operator=(const SqlCDataPool&) = delete;

    std::vector<SqlCData*> m_freeList;
    ForkHeldCriticalSection m_lock{FORK_RANK_LEAF};
    SqlCTypeMetadataFactory* m_factory;
};

} // namespace Support
} // namespace Kelvra

#endif
