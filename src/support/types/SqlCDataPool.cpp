#include "support/types/SqlCDataPool.h"

#include "support/threads/SingletonWrapperT.h"
#include "support/types/SqlCTypeMetadataFactory.h"

namespace Kelvra {
namespace Support {

SqlCDataPool* SqlCDataPool::s_poolInstance = nullptr;

namespace {

SqlCTypeMetadataFactory& GetProcessWideCFactory()
{
    // Until the start-up sequence installs the driver's factory, a base factory serves.
    static SqlCTypeMetadataFactory s_fallback;
    SqlCTypeMetadataFactory* installed = SingletonWrapperT<SqlCTypeMetadataFactory>::s_instance;
    return (nullptr != installed) ? *installed : s_fallback;
}

} // namespace

SqlCDataPool::SqlCDataPool() : m_factory(&GetProcessWideCFactory())
{
}

SqlCDataPool::SqlCDataPool(SqlCTypeMetadataFactory& factory) : m_factory(&factory)
{
}

SqlCDataPool::SqlCDataPool(SqlCTypeMetadataFactory* factory)
    : m_factory((nullptr != factory) ? factory : &GetProcessWideCFactory())
{
}

SqlCDataPool::~SqlCDataPool()
{
    for (SqlCData* value : m_freeList)
    {
        delete value;
    }
}

AutoPtr<SqlCData> SqlCDataPool::Get(std::int16_t cType)
{
    AutoPtr<SqlCData> value;
    {
        CriticalSectionLock lock(m_lock);
        if (!m_freeList.empty())
        {
            value.Attach(m_freeList.back());
            m_freeList.pop_back();
        }
    }
    // Making or resetting a value happens outside the lock; a value whose reset
    // raises is deleted by its owner here.
    if (value.IsNull())
    {
        value.Attach(new SqlCData(*m_factory, cType));
    }
    else
    {
        value->SetSqlCType(cType);
    }
    return value;
}

void SqlCDataPool::Release(AutoPtr<SqlCData>& value)
{
    if (value.IsNull())
    {
        return;
    }
    CriticalSectionLock lock(m_lock);
    // Detached only once stored: if the list cannot grow, the value stays with the
    // caller, whose pointer then frees it.
    m_freeList.push_back(value.Get());
    value.Detach();
}

void SqlCDataPool::Release(AutoPtr<SqlCData>&& value)
{
    Release(value);
}

size_t SqlCDataPool::GetPooledCount()
{
    CriticalSectionLock lock(m_lock);
    return m_freeList.size();
}

} // namespace Support
} // namespace Kelvra
