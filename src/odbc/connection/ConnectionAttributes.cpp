#include "odbc/connection/ConnectionAttributes.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/core/IStatement.h"
#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIStmtProperties.h"
#include "odbc/attributes/DSIStatementValue.h"
#include "odbc/attributes/StatementAttributesInfo.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributesInfo.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/utilities/CallLog.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const ConnectionAttributesInfo& ConnectionInfo()
{
    return ConnectionAttributesInfo::s_instance;
}

const StatementAttributesInfo& StatementInfo()
{
    return StatementAttributesInfo::s_instance;
}

[[noreturn]] void ThrowInvalidValue()
{
    throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
}

uint32_t InfoAsUInt32(const AttributeData* value)
{
    if (value == nullptr)
    {
        return 0;
    }
    try
    {
        return value->GetUInt32Value();
    }
    catch (const ErrorException&)
    {
        return static_cast<uint32_t>(value->GetIntNativeValue());
    }
}

} // namespace

ConnectionAttributes::ConnectionAttributes(Connection& connection, EnvironmentAttributes* environmentAttributes) :
    Attributes(&connection.GetDiagManager()),
    m_connection(connection),
    m_environmentAttributes(environmentAttributes)
{
    SetDefaults();
}

void ConnectionAttributes::SetDefaults()
{
    CriticalSectionLock lock(m_lock);
    m_values.Insert(SQL_ATTR_ASYNC_ENABLE, AttributeData::MakeNewUIntNativeAttributeData(SQL_ASYNC_ENABLE_OFF));
    m_values.Insert(SQL_ATTR_METADATA_ID, AttributeData::MakeNewUInt32AttributeData(SQL_FALSE));
    m_values.Insert(SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, AttributeData::MakeNewUInt32AttributeData(0));
}

void ConnectionAttributes::Reset()
{
    CriticalSectionLock lock(m_lock);
    m_connection.GetDSIConnection()->Reset();
    // The statement attributes set on the connection are the last user's too.
    m_values.DeleteClear();
    SetDefaults();
}

void ConnectionAttributes::ThrowInvalidIdentifier(int32_t attribute)
{
    throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                         std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt32ToWString(attribute)), -1, -1);
}

void ConnectionAttributes::ThrowInvalidIdentifier(const char* name)
{
    throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                         std::vector<kelvra_wstring>(1, kelvra_wstring(name)), -1, -1);
}

bool ConnectionAttributes::IsValueSupported(int32_t attribute, const AttributeData& value)
{
    if (attribute != SQL_ATTR_ASYNC_ENABLE && attribute != SQL_ATTR_METADATA_ID)
    {
        return true;
    }
    try
    {
        return value.GetUIntNativeValue() <= 1;
    }
    catch (const ErrorException&)
    {
        return false;
    }
}

AttributeData* ConnectionAttributes::GetAttributeData(int32_t attribute)
{
    if (attribute == SQL_ATTR_ANSI_APP)
    {
        ThrowInvalidIdentifier(attribute);
    }
    if (ConnectionInfo().IsNonDSIAttribute(attribute))
    {
        AttributeData* value = m_values.Find(attribute);
        if (value == nullptr)
        {
            throw NoDataException(kelvra_wstring("AttrValNotFound"));
        }
        return value;
    }
    DSI::IConnection* dsi = m_connection.GetDSIConnection();
    DSI::DSIConnPropertyKey key;
    if (DSI::DSIConnProperties::GetInstance().MapConnAttrKeyToDSIConnPropKey(attribute, key))
    {
        return dsi->GetProperty(key);
    }
    if (dsi->IsCustomProperty(attribute))
    {
        return dsi->GetCustomProperty(attribute);
    }
    ThrowInvalidIdentifier(attribute);
}

AttributeData* ConnectionAttributes::GetAttribute(int32_t attribute)
{
    if (attribute == SQL_ATTR_RESET_CONNECTION)
    {
        ThrowInvalidIdentifier("SQL_ATTR_RESET_CONNECTION");
    }
    CriticalSectionLock lock(m_lock);
    if (StatementInfo().IsStatementAttribute(attribute) && !ConnectionInfo().IsConnectionAttribute(attribute))
    {
        AttributeData* stored = m_values.Find(attribute);
        if (stored != nullptr)
        {
            return stored;
        }
    }
    return GetAttributeData(attribute);
}

void ConnectionAttributes::GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength)
{
    CriticalSectionLock lock(m_lock);
    ExtractAttrData(&m_connection.GetDiagManager(), GetAttribute(attribute), bufferLength, value, outLength);
}

AttributeData* ConnectionAttributes::GetODBCAttribute(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    if (StatementInfo().IsStatementAttribute(attribute) && !ConnectionInfo().IsConnectionAttribute(attribute))
    {
        return StatementInfo().IsODBCOnlyAttribute(attribute) ? m_values.Find(attribute) : nullptr;
    }
    if (ConnectionInfo().IsConnectionAttribute(attribute))
    {
        return ConnectionInfo().IsNonDSIAttribute(attribute) ? m_values.Find(attribute) : nullptr;
    }
    ThrowInvalidIdentifier(attribute);
}

bool ConnectionAttributes::IsConnectionAttributeSet(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    if (StatementInfo().IsStatementAttribute(attribute) && !ConnectionInfo().IsConnectionAttribute(attribute))
    {
        return m_values.Find(attribute) != nullptr;
    }
    if (ConnectionInfo().IsConnectionAttribute(attribute))
    {
        if (ConnectionInfo().IsNonDSIAttribute(attribute) && m_values.Find(attribute) != nullptr)
        {
            return true;
        }
        return m_connection.GetDSIConnection()->IsCustomProperty(attribute);
    }
    return false;
}

bool ConnectionAttributes::IsCustomAttribute(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    return m_connection.GetDSIConnection()->IsCustomProperty(attribute);
}

AttributeType ConnectionAttributes::GetCustomAttributeType(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    DSI::IConnection* dsi = m_connection.GetDSIConnection();
    if (!dsi->IsCustomProperty(attribute))
    {
        ThrowInvalidIdentifier(attribute);
    }
    return dsi->GetCustomPropertyType(attribute);
}

void ConnectionAttributes::CheckTranslateAttribute(int32_t attribute, void* value, int32_t length)
{
    const AttributeData* enabled = nullptr;
    try
    {
        enabled = m_connection.GetDSIConnection()->GetParentEnvironment()->GetParentDriver()->GetProperty(
            DSI::DSI_DRIVER_ACCEPT_TRANSLATION_ATTRS);
    }
    catch (const ErrorException&)
    {
        enabled = nullptr;
    }
    if (InfoAsUInt32(enabled) != 1)
    {
        ThrowInvalidIdentifier(attribute);
    }
    if (attribute != SQL_ATTR_TRANSLATE_LIB || value == nullptr)
    {
        return;
    }
    if (ReadTextValue(value, length).IsEmpty())
    {
        ThrowInvalidValue();
    }
}

void ConnectionAttributes::SetAttribute(int32_t attribute, void* value, int32_t length)
{
    CriticalSectionLock lock(m_lock);
    const uint64_t number = reinterpret_cast<uintptr_t>(value);

    // 1 to 5: what may not be set at all.
    if (attribute == SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE && number == SQL_ASYNC_DBC_ENABLE_ON &&
        InfoAsUInt32(m_connection.GetInfo(SQL_ASYNC_DBC_FUNCTIONS)) != SQL_ASYNC_DBC_CAPABLE)
    {
        throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("SetAsyncEnabNotSupported"), -1, -1);
    }
    if (m_connection.GetDiagManager().IsAtLeastODBCVersion(SQL_OV_ODBC3) &&
        (attribute == SQL_ATTR_APP_ROW_DESC || attribute == SQL_ATTR_APP_PARAM_DESC ||
         attribute == SQL_ATTR_ENABLE_AUTO_IPD))
    {
        ThrowInvalidIdentifier(attribute);
    }
    if (attribute == SQL_ATTR_ASYNC_ENABLE && number == SQL_ASYNC_ENABLE_ON &&
        InfoAsUInt32(m_connection.GetInfo(SQL_ASYNC_MODE)) == SQL_AM_NONE)
    {
        throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("SetAsyncEnabNotSupported"), -1, -1);
    }
    if (attribute == SQL_ATTR_TRANSLATE_LIB || attribute == SQL_ATTR_TRANSLATE_OPTION)
    {
        CheckTranslateAttribute(attribute, value, length);
    }
    const bool isConnectionAttribute = ConnectionInfo().IsConnectionAttribute(attribute);
    const bool isStatementAttribute = !isConnectionAttribute && StatementInfo().IsStatementAttribute(attribute);
    if ((isConnectionAttribute && ConnectionInfo().IsReadOnlyAttribute(attribute)) ||
        (isStatementAttribute && StatementInfo().IsReadOnlyAttribute(attribute)))
    {
        throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, kelvra_wstring("CannotSetReadOnlyAttr"), -1, -1);
    }

    // 6 and 7: the kind, and the value of that kind.
    DSI::IConnection* dsi = m_connection.GetDSIConnection();
    AttributeType type = ATTR_UINT32;
    if (isConnectionAttribute)
    {
        type = ConnectionInfo().GetAttributeType(attribute);
    }
    else if (isStatementAttribute)
    {
        type = StatementInfo().GetAttributeType(attribute);
    }
    else if (dsi->IsCustomProperty(attribute))
    {
        type = dsi->GetCustomPropertyType(attribute);
    }
    else
    {
        CallLog::Info(m_connection.GetLog(), CLASS_NAME, "SetAttribute", "Invalid attribute: %d",
                      static_cast<int>(attribute));
        ThrowInvalidIdentifier(attribute);
    }
    std::unique_ptr<AttributeData> data(MakeNewAttrData(value, type, length));

    if (isStatementAttribute)
    {
        // 8: a default for the connection's statements.
        if (!StatementAttributesInfo::IsValueSupported(attribute, *data))
        {
            if (attribute != SQL_ATTR_CURSOR_TYPE)
            {
                ThrowInvalidValue();
            }
            m_connection.GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                      kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
            return;
        }
        DSI::DSIStmtPropertyKey key;
        if (StatementInfo().IsDSIOnlyAttribute(attribute) &&
            DSI::DSIStmtProperties::GetInstance().MapStmtAttrKeyToDSIStmtPropKey(attribute, key))
        {
            // The default is what the connection's statements will keep: a
            // statement of the data store, made only to be asked, answers.
            std::unique_ptr<DSI::IStatement> probe(dsi->CreateStatement());
            std::unique_ptr<AttributeData> similar(
                DSIStatementValue::FindSubstitute(*probe, attribute, key, data.get()));
            if (similar != nullptr)
            {
                data = std::move(similar);
                m_connection.GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                          kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
            }
        }
        m_values.Insert(attribute, data.release());
    }
    else if (isConnectionAttribute && ConnectionInfo().IsNonDSIAttribute(attribute))
    {
        // 9: kept here.
        if (attribute == SQL_ATTR_RESET_CONNECTION)
        {
            if (number != SQL_RESET_CONNECTION_YES)
            {
                ThrowInvalidValue();
            }
            // What the last user left allocated goes first: nothing can reach
            // it any more, and it holds threads and rows.
            m_connection.DropChildrenForReset();
            Reset();
        }
        else
        {
            if (!IsValueSupported(attribute, *data))
            {
                ThrowInvalidValue();
            }
            m_values.Insert(attribute, data.release());
        }
    }
    else
    {
        DSI::DSIConnPropertyKey key;
        if (isConnectionAttribute && DSI::DSIConnProperties::GetInstance().MapConnAttrKeyToDSIConnPropKey(attribute, key))
        {
            // 10: the DSI connection's, or a value like it that it accepts.
            if (!dsi->IsValueSupported(key, *data))
            {
                std::unique_ptr<AttributeData> similar(dsi->GetNewSimilarValue(key, *data));
                if (similar == nullptr)
                {
                    ThrowInvalidValue();
                }
                data = std::move(similar);
                m_connection.GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                          kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
            }
            dsi->SetProperty(key, data.release());
        }
        else
        {
            // 11: the DSI connection's own.
            dsi->SetCustomProperty(attribute, data.release());
        }
    }
    NotifyAttributeChanged(attribute, value, length);
}

void ConnectionAttributes::AttributeChanged(int32_t attribute, void* value, int32_t length)
{
    SetAttribute(attribute, value, length);
}

} // namespace ODBC
} // namespace Kelvra
