/*
 * Keeps a statement's numbered properties in one map, where the limits on some of them are stored
 * as properties too. A caller is expected to ask IsValueSupported first, then GetNewSimilarValue
 * for a substitute when the value is refused, and only then SetProperty, which stores without
 * checking limits. Message source and log come from the parent connection, which is borrowed and
 * has to outlive the statement.
 */
#include "dsi/core/DSIStatement.h"

#include "dsi/core/DSIErrors.h"
#include "dsi/core/IConnection.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/properties/DSIStmtProperties.h"

#include <memory>

namespace Kelvra {
namespace DSI {

using Support::AttributeData;

DSIStatement::DSIStatement(IConnection* parent, bool setDefaults) :
    m_properties("DSIStmtPropNotFound", "Kelvra::DSI::DSIStatement::SetProperty"),
    m_warningListener(nullptr),
    m_parentConnection(parent)
{
    // SetProperty is virtual, but during construction it resolves to this class's version, so an
    // override in a derived class does not see these defaults. Without them no limit is stored,
    // and the limit checks then let every number through for a limited key.
    if (setDefaults)
    {
        SetDefaultPropertyValuesAndLimitations();
    }
}

DSIStatement::~DSIStatement()
{
}

void DSIStatement::SetDefaultPropertyValuesAndLimitations()
{
    SetProperty(DSI_STMT_MAX_LENGTH, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_MAX_ROWS, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_QUERY_TIMEOUT, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_RESERVED_4, AttributeData::MakeNewUInt16AttributeData(0));
    SetProperty(DSI_STMT_RETRIEVE_DATA, AttributeData::MakeNewUIntNativeAttributeData(1));
    SetProperty(DSI_STMT_ROWSET_SIZE, AttributeData::MakeNewUIntNativeAttributeData(1));
    SetProperty(DSI_STMT_MAX_LENGTH_MIN, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_MAX_LENGTH_MAX, AttributeData::MakeNewUIntNativeAttributeData(0xFFFFFFFFull));
    SetProperty(DSI_STMT_MAX_ROWS_MIN, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_MAX_ROWS_MAX, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_QUERY_TIMEOUT_MAX, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_QUERY_TIMEOUT_MIN, AttributeData::MakeNewUIntNativeAttributeData(0));
    SetProperty(DSI_STMT_NOSCAN, AttributeData::MakeNewUIntNativeAttributeData(0));
}

Support::SharedPtr<Support::IMessageSource> DSIStatement::GetMessageSource()
{
    return m_parentConnection->GetMessageSource();
}

Support::IWarningListener* DSIStatement::GetWarningListener()
{
    return m_warningListener;
}

void DSIStatement::RegisterWarningListener(Support::IWarningListener* listener)
{
    m_warningListener = listener;
}

void DSIStatement::ClonePropertyMap(std::map<DSIStmtPropertyKey, AttributeData*>& out)
{
    m_properties.Clone(out);
}

AttributeData* DSIStatement::GetCustomProperty(int key)
{
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

Support::AttributeType DSIStatement::GetCustomPropertyType(int key)
{
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

bool DSIStatement::IsCustomProperty(int /*key*/)
{
    return false;
}

void DSIStatement::SetCustomProperty(int key, AttributeData* value)
{
    // The value is owned here even though the call is refused, and the raise does not return, so
    // the delete has to come first.
    delete value;
    DSIErrors::RaiseForNumber("CustomPropNotFound", key);
}

Support::ILogger* DSIStatement::GetLog()
{
    return m_parentConnection->GetLog();
}

IConnection* DSIStatement::GetParentConnection()
{
    return m_parentConnection;
}

AttributeData* DSIStatement::GetProperty(DSIStmtPropertyKey key)
{
    return m_properties.Get(key);
}

void DSIStatement::SetProperty(DSIStmtPropertyKey key, AttributeData* value)
{
    m_properties.Set(key, value);
}

bool DSIStatement::ReadLimit(DSIStmtPropertyKey key, uint64_t& value) const
{
    // A limit that is not stored, or is not an unsigned number, gives false, which both callers
    // treat as no limit on that side.
    const AttributeData* stored = m_properties.Find(key);
    return stored != nullptr && DSIAttributeValues::TryGetUnsigned(*stored, value);
}

bool DSIStatement::IsValueSupported(DSIStmtPropertyKey key, AttributeData* value)
{
    uint64_t requested = 0;
    const bool isNumber = value != nullptr && DSIAttributeValues::TryGetUnsigned(*value, requested);
    // These two switches are answered before the limit lookup, which would raise for a key that
    // has no limits.
    if (key == DSI_STMT_NOSCAN || key == DSI_STMT_RETRIEVE_DATA)
    {
        return isNumber && requested <= 1;
    }
    DSIStmtPropertyLimitKeys limits;
    // The lookup comes before the test for a number, so a key without limits raises even when the
    // value is null or text.
    if (!DSIStmtProperties::GetInstance().MapDSIStmtPropKeyToDSIStmtPropLimitations(key, limits))
    {
        DSIErrors::RaiseForNumber("DSIStmtPropLimitNotFound", key);
    }
    if (!isNumber)
    {
        // Text or a negative number can never be a count, a length or a time.
        return false;
    }
    uint64_t maximum = 0;
    uint64_t minimum = 0;
    // A stored maximum of 0 means no upper limit. With maximum and minimum both 0 the value is
    // therefore not fixed either, and a request of 30 is accepted.
    const bool hasMaximum = ReadLimit(limits.m_maxKey, maximum) && maximum != 0;
    const bool hasMinimum = ReadLimit(limits.m_minKey, minimum);
    if (hasMaximum && hasMinimum && maximum == minimum)
    {
        return requested == maximum;
    }
    if (hasMaximum && maximum < requested)
    {
        return false;
    }
    return !(hasMinimum && requested < minimum);
}

AttributeData* DSIStatement::GetNewSimilarValue(DSIStmtPropertyKey key, AttributeData* value)
{
    // Mirrors the checks of IsValueSupported but returns null where that one raises. With limits
    // 10 to 100, a request of 500 gives a copy of 100, 3 gives a copy of 10, and 50 gives null.
    // Keep the two in step, or a refused value could get no substitute.
    DSIStmtPropertyLimitKeys limits;
    if (!DSIStmtProperties::GetInstance().MapDSIStmtPropKeyToDSIStmtPropLimitations(key, limits))
    {
        return nullptr;
    }
    uint64_t requested = 0;
    if (value == nullptr || !DSIAttributeValues::TryGetUnsigned(*value, requested))
    {
        return nullptr;
    }
    uint64_t maximum = 0;
    uint64_t minimum = 0;
    const bool hasMaximum = ReadLimit(limits.m_maxKey, maximum) && maximum != 0;
    const bool hasMinimum = ReadLimit(limits.m_minKey, minimum);
    if (hasMaximum && hasMinimum && maximum == minimum)
    {
        return nullptr;
    }
    if (hasMaximum && maximum < requested)
    {
        // ReadLimit has just found this key, so the lookup cannot miss. The clone goes to the
        // caller, while the stored limit stays with the map.
        return m_properties.Get(limits.m_maxKey)->Clone();
    }
    if (hasMinimum && requested < minimum)
    {
        return m_properties.Get(limits.m_minKey)->Clone();
    }
    return nullptr;
}

void DSIStatement::NotifyCursorNameChange(const Support::kelvra_wstring& /*cursorName*/)
{
}

void DSIStatement::OnCancel()
{
}

void DSIStatement::ClearCancel()
{
}

} // namespace DSI
} // namespace Kelvra
