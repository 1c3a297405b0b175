#include "zorbel/dsi/ZStatement.h"

#include "dsi/core/IConnection.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/properties/DSIConnPropertyKey.h"
#include "dsi/properties/DSIStmtPropertyKey.h"
#include "support/settings/AttributeData.h"
#include "zorbel/dsi/ZDataEngine.h"

namespace ZorbelODBC {

ZStatement::ZStatement(Kelvra::DSI::IConnection* connection, zorbel::Interface* engineInterface,
                       zorbel::CatalogMetadata* catalogMetadata) :
    Kelvra::DSI::DSIStatement(connection, true),
    m_interface(engineInterface),
    m_catalogMetadata(catalogMetadata),
    m_cancelled(false)
{
}

ZStatement::~ZStatement()
{
}

Kelvra::DSI::IDataEngine* ZStatement::CreateDataEngine()
{
    return new ZDataEngine(this, m_interface, m_catalogMetadata);
}

bool ZStatement::IsValueSupported(Kelvra::DSI::DSIStmtPropertyKey key, Kelvra::Support::AttributeData* value)
{
    if (key != Kelvra::DSI::DSI_STMT_MAX_LENGTH)
    {
        return DSIStatement::IsValueSupported(key, value);
    }
    uint64_t length = 0;
    return value != nullptr && Kelvra::DSI::DSIAttributeValues::TryGetUnsigned(*value, length) && length == 0;
}

Kelvra::Support::AttributeData* ZStatement::GetNewSimilarValue(Kelvra::DSI::DSIStmtPropertyKey key,
                                                               Kelvra::Support::AttributeData* value)
{
    if (key != Kelvra::DSI::DSI_STMT_MAX_LENGTH)
    {
        return DSIStatement::GetNewSimilarValue(key, value);
    }
    uint64_t length = 0;
    if (value == nullptr || !Kelvra::DSI::DSIAttributeValues::TryGetUnsigned(*value, length) || length == 0)
    {
        return nullptr;
    }
    return Kelvra::Support::AttributeData::MakeNewUIntNativeAttributeData(0);
}

void ZStatement::OnCancel()
{
    m_cancelled = true;
}

void ZStatement::ClearCancel()
{
    m_cancelled = false;
}

zorbel::CallLimits ZStatement::CallLimitsOf(zorbel::TimeLimit limit)
{
    zorbel::CallLimits limits = zorbel::CallScope::Current();
    limits.m_cancel = &m_cancelled;
    if (limit == zorbel::TimeLimit::NONE)
    {
        return limits;
    }
    const Kelvra::Support::AttributeData* query =
        GetProperty(Kelvra::DSI::DSI_STMT_QUERY_TIMEOUT);
    const uint64_t querySeconds = query != nullptr ? query->GetUIntNativeValue() : 0;
    if (limit == zorbel::TimeLimit::QUERY || querySeconds != 0)
    {
        return limits.Within(zorbel::TimeLimit::QUERY, querySeconds);
    }
    const Kelvra::Support::AttributeData* connection =
        GetParentConnection()->GetProperty(Kelvra::DSI::DSI_CONN_CONNECTION_TIMEOUT);
    return limits.Within(zorbel::TimeLimit::CONNECTION, connection != nullptr ? connection->GetUInt32Value() : 0);
}

} // namespace ZorbelODBC
