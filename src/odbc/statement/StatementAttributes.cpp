/*
 * Sorts each statement attribute by kind and sends it to the place that holds its value: a
 * descriptor header field, the choice of an application descriptor, the local value map or a
 * property of the DSI statement. SetAttribute tests the kinds in a fixed order, and GetAttribute
 * reads back along the same split. The constructor fills the local map and the DSI statement from
 * the connection's store, then registers as a listener, after which AttributeChanged feeds
 * connection changes through SetAttribute. When SetDSIAttribute has to use a similar value, it
 * saves the one in force so that RevertToSavedSettings can restore it later.
 */
#include "odbc/statement/StatementAttributes.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIStmtProperties.h"
#include "odbc/attributes/DSIStatementValue.h"
#include "odbc/attributes/StatementAttributesInfo.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/CallLog.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const StatementAttributesInfo& Info()
{
    return StatementAttributesInfo::s_instance;
}

// Puts the attribute number into the message as its parameter. Being noreturn, it lets
// GetAttribute and the type choice in SetAttribute end in this call without a dummy value.
[[noreturn]] void ThrowInvalidAttribute(int32_t attribute)
{
    throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, kelvra_wstring("InvalidAttrIdent"),
                         std::vector<kelvra_wstring>(1, kelvra_wstring(std::to_string(attribute))), -1, -1);
}

[[noreturn]] void ThrowInvalidValue()
{
    throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
}

// A property or information value of any integer kind; 0 when it holds none.
uint64_t UnsignedOf(const AttributeData* value)
{
    uint64_t number = 0;
    return value != nullptr && DSI::DSIAttributeValues::TryGetUnsigned(*value, number) ? number : 0;
}

// Returns false when the attribute has no DSI key. Callers then treat the number as a custom
// property, skip it or report an internal error, so key must not be read after a false result.
bool MapToDSIKey(int32_t attribute, DSI::DSIStmtPropertyKey& key)
{
    return DSI::DSIStmtProperties::GetInstance().MapStmtAttrKeyToDSIStmtPropKey(attribute, key);
}

} // namespace

// Registration comes last, so the connection's store cannot send a change to this object before
// both sets of defaults are in place. With null connectionDefaults nothing is registered, and the
// destructor checks the same pointer.
StatementAttributes::StatementAttributes(Statement& statement, ConnectionAttributes* connectionDefaults) :
    Attributes(&statement.GetDiagManager()), m_statement(statement), m_connectionDefaults(connectionDefaults)
{
    InitializeODBCDefaults();
    InitializeDSIDefaults();
    if (m_connectionDefaults != nullptr)
    {
        m_connectionDefaults->RegisterListener(this);
    }
}

// Unregistering keeps the connection's store from calling a destroyed listener. A failure is
// logged and swallowed, because an exception that leaves a destructor ends the process.
StatementAttributes::~StatementAttributes()
{
    if (m_connectionDefaults != nullptr)
    {
        try
        {
            m_connectionDefaults->UnregisterListener(this);
        }
        catch (...)
        {
            CallLog::CurrentException(m_statement.GetLog(), CLASS_NAME, "~StatementAttributes");
        }
    }
}

// Null covers both an attribute without a DSI connection key and a property read that raised an
// ErrorException. The callers differ on it: InitializeODBCDefaults takes null as switched off,
// while SetAttribute reports an internal error.
const AttributeData* StatementAttributes::GetAutoIpdProperty()
{
    DSI::DSIConnPropertyKey key;
    if (!DSI::DSIConnProperties::GetInstance().MapConnAttrKeyToDSIConnPropKey(SQL_ATTR_AUTO_IPD, key))
    {
        return nullptr;
    }
    try
    {
        return m_statement.GetParentConnection().GetDSIConnection()->GetProperty(key);
    }
    catch (const ErrorException&)
    {
        return nullptr;
    }
}

// Gives every attribute in the ODBC-only table an entry in m_values, which GetAttribute relies on:
// it throws NoDataException for one without an entry. The connection's value wins if it is present
// and supported for a statement, otherwise the ODBC default is used.
void StatementAttributes::InitializeODBCDefaults()
{
    for (int32_t attribute : Info().GetODBCOnlyAttributes())
    {
        // Automatic IPD population follows the data source's own property instead of the
        // connection's attribute store. A property of 1 gives 1, and a missing property or another
        // number gives 0.
        if (attribute == SQL_ATTR_ENABLE_AUTO_IPD)
        {
            const AttributeData* autoIpd = GetAutoIpdProperty();
            const bool enabled = UnsignedOf(autoIpd) == 1;
            m_values.Insert(attribute, AttributeData::MakeNewUIntNativeAttributeData(enabled ? 1 : 0));
            continue;
        }
        const AttributeData* fromConnection =
            m_connectionDefaults != nullptr ? m_connectionDefaults->GetODBCAttribute(attribute) : nullptr;
        if (fromConnection == nullptr || !StatementAttributesInfo::IsValueSupported(attribute, *fromConnection))
        {
            m_values.Insert(attribute, GetNewODBCSpecDefaultValue(attribute));
        }
        else
        {
            m_values.Insert(attribute, AttributeData::MakeNewUIntNativeAttributeData(UnsignedOf(fromConnection)));
        }
    }
}

// Copies just those DSI attributes that were set on the connection. For the rest the DSI statement
// keeps the values it started with.
void StatementAttributes::InitializeDSIDefaults()
{
    if (m_connectionDefaults == nullptr)
    {
        return;
    }
    DSI::IStatement& dsiStatement = *m_statement.GetDSIStatement();
    for (int32_t attribute : Info().GetDSIOnlyAttributes())
    {
        DSI::DSIStmtPropertyKey key;
        if (!MapToDSIKey(attribute, key) || !m_connectionDefaults->IsConnectionAttributeSet(attribute))
        {
            continue;
        }
        const AttributeData* fromConnection = m_connectionDefaults->GetAttribute(attribute);
        if (fromConnection == nullptr)
        {
            continue;
        }
        // The connection's store keeps its own object and the DSI statement is handed a clone. If
        // the value is refused, the AutoPtr frees the clone at the end of the iteration.
        AutoPtr<AttributeData> value(fromConnection->Clone());
        // A value the DSI statement does not take is left out silently.
        if (dsiStatement.IsValueSupported(key, value.Get()))
        {
            dsiStatement.SetProperty(key, value.Detach());
        }
    }
}

// Ownership of the new object goes to the caller. An attribute added to the ODBC-only table needs
// a case here too, because the constructor calls this whenever the connection offers no usable
// value, and the default branch would make creating the statement fail.
AttributeData* StatementAttributes::GetNewODBCSpecDefaultValue(int32_t attribute)
{
    uint64_t value = 0;
    switch (attribute)
    {
    // For the enumerated attributes in this group, 0 is the ODBC constant for the off or plain
    // setting, such as SQL_CURSOR_FORWARD_ONLY, SQL_ASYNC_ENABLE_OFF and SQL_UB_OFF. For the
    // timeout and the row and length limits it means no limit.
    case SQL_ATTR_QUERY_TIMEOUT:
    case SQL_ATTR_MAX_ROWS:
    case SQL_ATTR_NOSCAN:
    case SQL_ATTR_MAX_LENGTH:
    case SQL_ATTR_ASYNC_ENABLE:
    case SQL_ATTR_CURSOR_TYPE:
    case SQL_ATTR_USE_BOOKMARKS:
    case SQL_ATTR_ROW_NUMBER:
    case SQL_ATTR_ENABLE_AUTO_IPD:
    case SQL_ATTR_METADATA_ID:
    case SQL_ATTR_CURSOR_SCROLLABLE:
    case SQL_ATTR_CURSOR_SENSITIVITY:
        value = 0;
        break;
    case SQL_ATTR_CONCURRENCY:
        value = SQL_CONCUR_READ_ONLY;
        break;
    case SQL_ROWSET_SIZE:
        value = 1;
        break;
    case SQL_ATTR_RETRIEVE_DATA:
        value = SQL_RD_ON;
        break;
    default:
        throw ODBCInternalException(kelvra_wstring("ObtainDefaultStmtAttrValueFailed"));
    }
    return AttributeData::MakeNewUIntNativeAttributeData(value);
}

// Application-side fields go to the current ARD or APD, so they follow whichever descriptor the
// application has chosen. For example, SQL_ATTR_ROW_ARRAY_SIZE set to 100 becomes
// SQL_DESC_ARRAY_SIZE 100 in the current ARD. SQL_DESC_ARRAY_STATUS_PTR serves two purposes: in an
// application descriptor it is the operation array, in an implementation descriptor the status
// array.
Descriptor& StatementAttributes::GetHeaderDescriptor(int32_t attribute, int16_t& field)
{
    switch (attribute)
    {
    case SQL_ATTR_ROW_BIND_TYPE:
        field = SQL_DESC_BIND_TYPE;
        return m_statement.GetCurrentARD();
    case SQL_ATTR_PARAM_BIND_OFFSET_PTR:
        field = SQL_DESC_BIND_OFFSET_PTR;
        return m_statement.GetCurrentAPD();
    case SQL_ATTR_PARAM_BIND_TYPE:
        field = SQL_DESC_BIND_TYPE;
        return m_statement.GetCurrentAPD();
    case SQL_ATTR_PARAM_OPERATION_PTR:
        field = SQL_DESC_ARRAY_STATUS_PTR;
        return m_statement.GetCurrentAPD();
    case SQL_ATTR_PARAM_STATUS_PTR:
        field = SQL_DESC_ARRAY_STATUS_PTR;
        return m_statement.GetIPD();
    case SQL_ATTR_PARAMS_PROCESSED_PTR:
        field = SQL_DESC_ROWS_PROCESSED_PTR;
        return m_statement.GetIPD();
    case SQL_ATTR_PARAMSET_SIZE:
        field = SQL_DESC_ARRAY_SIZE;
        return m_statement.GetCurrentAPD();
    case SQL_ATTR_ROW_BIND_OFFSET_PTR:
        field = SQL_DESC_BIND_OFFSET_PTR;
        return m_statement.GetCurrentARD();
    case SQL_ATTR_ROW_OPERATION_PTR:
        field = SQL_DESC_ARRAY_STATUS_PTR;
        return m_statement.GetCurrentARD();
    case SQL_ATTR_ROW_STATUS_PTR:
        field = SQL_DESC_ARRAY_STATUS_PTR;
        return m_statement.GetIRD();
    case SQL_ATTR_ROWS_FETCHED_PTR:
        field = SQL_DESC_ROWS_PROCESSED_PTR;
        return m_statement.GetIRD();
    case SQL_ATTR_ROW_ARRAY_SIZE:
        field = SQL_DESC_ARRAY_SIZE;
        return m_statement.GetCurrentARD();
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidAttrIdent"));
    }
}

// Runs the checks from the most specific refusal to the general store. Header and handle
// attributes return early, so NotifyAttributeChanged is not reached for them. The lock is held
// throughout, which keeps the checks and the write together.
void StatementAttributes::SetAttribute(int32_t attribute, void* value, int32_t length)
{
    CriticalSectionLock lock(m_lock);
    CallLog::Enter(m_statement.GetLog(), CLASS_NAME, "SetAttribute");
    const uint64_t number = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value));
    // Switching asynchronous execution on needs a connection that reports some asynchronous mode.
    // Missing information reads as 0, which equals SQL_AM_NONE, so it refuses as well. Switching
    // it off skips this check.
    if (attribute == SQL_ATTR_ASYNC_ENABLE && number == SQL_ASYNC_ENABLE_ON)
    {
        const AttributeData* mode = m_statement.GetParentConnection().GetInfo(SQL_ASYNC_MODE);
        if (UnsignedOf(mode) == SQL_AM_NONE)
        {
            throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("SetAsyncEnabNotSupported"),
                                 -1, -1);
        }
    }
    if (Info().IsReadOnlyAttribute(attribute))
    {
        if (attribute == SQL_ATTR_IMP_ROW_DESC || attribute == SQL_ATTR_IMP_PARAM_DESC)
        {
            throw ErrorException(DIAG_INVALID_USE_OF_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                 kelvra_wstring("CannotSetImpDescHandle"), -1, -1);
        }
        throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, kelvra_wstring("CannotSetReadOnlyAttr"), -1, -1);
    }
    if (Info().IsDescriptorHeaderAttribute(attribute))
    {
        int16_t field = 0;
        Descriptor& descriptor = GetHeaderDescriptor(attribute, field);
        // SetHeaderField takes a pointer to the data for integer fields but the pointer itself for
        // pointer fields. An integer argument therefore has to be copied into a local whose
        // address can be passed.
        if (Info().GetAttributeType(attribute) == ATTR_POINTER)
        {
            descriptor.SetHeaderField(field, value);
        }
        else
        {
            uint64_t copy = number;
            descriptor.SetHeaderField(field, &copy);
        }
        return;
    }
    if (Info().IsDescriptorHandleAttribute(attribute))
    {
        SetDescriptorHandle(attribute, value);
        return;
    }
    if (attribute == SQL_ATTR_ENABLE_AUTO_IPD)
    {
        const AttributeData* autoIpd = GetAutoIpdProperty();
        // Without the property there is nothing to check the request against, so even a request to
        // switch the feature off ends in the internal error here.
        if (autoIpd == nullptr)
        {
            throw ODBCInternalException(kelvra_wstring("ObtainCheckingConnAttrFailed"));
        }
        if (number == SQL_TRUE && UnsignedOf(autoIpd) == SQL_FALSE)
        {
            throw ErrorException(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("AutoPopIpdNotSupported"), -1,
                                 -1);
        }
    }
    // The type decides how MakeNewAttrData reads value and length. Known attributes take it from
    // the attribute table, custom ones from the DSI statement, and a number neither of them knows
    // is refused before any data is built.
    AttributeType type;
    if (Info().IsStatementAttribute(attribute))
    {
        type = Info().GetAttributeType(attribute);
    }
    else if (m_statement.GetDSIStatement()->IsCustomProperty(attribute))
    {
        type = m_statement.GetDSIStatement()->GetCustomPropertyType(attribute);
    }
    else
    {
        CallLog::Info(m_statement.GetLog(), CLASS_NAME, "SetAttribute", "Invalid attribute: %d",
                      static_cast<int>(attribute));
        ThrowInvalidAttribute(attribute);
    }
    AutoPtr<AttributeData> data(MakeNewAttrData(value, type, length));
    if (Info().IsODBCOnlyAttribute(attribute))
    {
        if (!StatementAttributesInfo::IsValueSupported(attribute, *data))
        {
            if (attribute != SQL_ATTR_CURSOR_TYPE)
            {
                ThrowInvalidValue();
            }
            // Only forward-only cursors exist: the request is answered with that.
            m_statement.GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                     kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
            return;
        }
        // Read before Detach, since data no longer holds the object afterwards. The result matters
        // just for SQL_ATTR_ASYNC_ENABLE, where the statement's execution mode has to follow the
        // stored value.
        const bool asynchronous = data->GetUIntNativeValue() == SQL_ASYNC_ENABLE_ON;
        m_values.Insert(attribute, data.Detach());
        if (attribute == SQL_ATTR_ASYNC_ENABLE)
        {
            m_statement.SetAsynchronousExecution(asynchronous);
        }
    }
    else
    {
        SetDSIAttribute(attribute, std::move(data));
    }
    // Listeners receive the caller's own arguments, not a similar value that SetDSIAttribute may
    // have stored in their place. A cursor type answered with a warning has returned before this
    // point.
    NotifyAttributeChanged(attribute, value, length);
}

// Takes ownership of value and passes it on with Detach. An attribute without a DSI key is stored
// as a custom property, with no search for a similar value.
void StatementAttributes::SetDSIAttribute(int32_t attribute, AutoPtr<AttributeData> value)
{
    DSI::IStatement& dsiStatement = *m_statement.GetDSIStatement();
    DSI::DSIStmtPropertyKey key;
    if (!MapToDSIKey(attribute, key))
    {
        dsiStatement.SetCustomProperty(attribute, value.Detach());
        return;
    }
    // An empty result means that the caller's value goes through as it is. Otherwise the similar
    // value replaces it and the application is told by a warning, so the call still succeeds.
    AutoPtr<AttributeData> similar(DSIStatementValue::FindSubstitute(dsiStatement, attribute, key, value.Get()));
    if (similar.Get() != nullptr)
    {
        // The first value replaced is the one the cursor's close puts back.
        if (m_savedSettings.Find(attribute) == nullptr)
        {
            // A clone is needed because the SetProperty call below replaces the DSI statement's
            // current value. If A is replaced by B and later B by C, the saved value stays A.
            m_savedSettings.Insert(attribute, dsiStatement.GetProperty(key)->Clone());
        }
        value = std::move(similar);
        m_statement.GetDiagManager().PostWarning(DIAG_OPT_VAL_CHANGED, ODBC_ERROR,
                                                 kelvra_wstring("OptAttrValChangedWarn"), -1, -1);
    }
    dsiStatement.SetProperty(key, value.Detach());
}

// Any attribute other than SQL_ATTR_APP_ROW_DESC is handled as the parameter descriptor. A null
// handle goes back to the statement's implicit descriptor, as ODBC defines for SQL_NULL_HDESC.
void StatementAttributes::SetDescriptorHandle(int32_t attribute, void* value)
{
    const bool isRow = attribute == SQL_ATTR_APP_ROW_DESC;
    AppDescriptor* descriptor = nullptr;
    if (value == nullptr)
    {
        descriptor = isRow ? &m_statement.GetImplicitARD() : &m_statement.GetImplicitAPD();
    }
    else
    {
        Driver* driver = Driver::GetExistingDriver();
        descriptor = driver != nullptr ? driver->GetAppDescriptor(value) : nullptr;
        if (descriptor == nullptr)
        {
            // No application descriptor has that handle.
            ThrowInvalidValue();
        }
        // An explicit descriptor may be shared between statements, but just within one connection.
        // An implicit one belongs to the statement it was made for, so it is accepted here only if
        // it is this statement's original for the same role.
        if (descriptor->IsExplicit())
        {
            if (&descriptor->GetParentConnection() != &m_statement.GetParentConnection())
            {
                throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR,
                                     kelvra_wstring("ExplAppDescHandleNotFromSameConn"), -1, -1);
            }
        }
        else if (isRow ? !m_statement.IsOriginalImplicitARD(descriptor)
                       : !m_statement.IsOriginalImplicitAPD(descriptor))
        {
            throw ErrorException(DIAG_INVALID_USE_OF_AUTO_DSCPTR_HANDLE, ODBC_ERROR,
                                 kelvra_wstring("ImplicitAppDescHandleNotOrig"), -1, -1);
        }
    }
    // Despite their names, these setters also receive implicit descriptors: the one chosen for a
    // null handle and the statement's own original.
    if (isRow)
    {
        m_statement.SetARDExplicitDescriptor(descriptor);
    }
    else
    {
        m_statement.SetAPDExplicitDescriptor(descriptor);
    }
}

void StatementAttributes::GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength)
{
    CriticalSectionLock lock(m_lock);
    if (Info().IsDescriptorHeaderAttribute(attribute))
    {
        // Every aliased header field is 8 bytes wide: a pointer or an SQLULEN.
        int16_t field = 0;
        GetHeaderDescriptor(attribute, field).GetHeaderField(field, value, outLength);
        return;
    }
    if (Info().IsDescriptorHandleAttribute(attribute))
    {
        void* handle = nullptr;
        switch (attribute)
        {
        case SQL_ATTR_APP_ROW_DESC:
            handle = m_statement.GetCurrentARD().GetHandle();
            break;
        case SQL_ATTR_APP_PARAM_DESC:
            handle = m_statement.GetCurrentAPD().GetHandle();
            break;
        case SQL_ATTR_IMP_ROW_DESC:
            handle = m_statement.GetIRD().GetHandle();
            break;
        default:
            handle = m_statement.GetIPD().GetHandle();
            break;
        }
        // The handle is wrapped in a temporary pointer value so that it leaves by the same
        // conversion as other attributes. The temporary lives until the end of the full
        // expression, after ExtractAttrData has read it.
        Attributes::ExtractAttrData(GetWarningListener(), AutoPtr<AttributeData>(
                                        AttributeData::MakeNewPointerAttributeData(reinterpret_cast<uintptr_t>(handle)))
                                        .Get(),
                                    bufferLength, value, outLength);
        return;
    }
    // The inner GetAttribute takes m_lock a second time on the same thread, so this lock has to
    // stay re-entrant.
    Attributes::ExtractAttrData(GetWarningListener(), GetAttribute(attribute), bufferLength, value, outLength);
}

// Looks in the order ODBC-only, mapped DSI property, custom property, and refuses a number found
// in none of them. Descriptor attributes are not looked up here; the buffer version deals with
// those first.
AttributeData* StatementAttributes::GetAttribute(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    if (Info().IsODBCOnlyAttribute(attribute))
    {
        AttributeData* value = m_values.Find(attribute);
        if (value == nullptr)
        {
            throw NoDataException(kelvra_wstring("AttrValNotFound"));
        }
        return value;
    }
    DSI::DSIStmtPropertyKey key;
    if (MapToDSIKey(attribute, key))
    {
        return m_statement.GetDSIStatement()->GetProperty(key);
    }
    if (m_statement.GetDSIStatement()->IsCustomProperty(attribute))
    {
        return m_statement.GetDSIStatement()->GetCustomProperty(attribute);
    }
    ThrowInvalidAttribute(attribute);
}

bool StatementAttributes::IsCustomAttribute(int32_t attribute)
{
    CriticalSectionLock lock(m_lock);
    return m_statement.GetDSIStatement()->IsCustomProperty(attribute);
}

AttributeType StatementAttributes::GetCustomAttributeType(int32_t attribute)
{
    {
        CriticalSectionLock lock(m_lock);
        if (!m_statement.GetDSIStatement()->IsCustomProperty(attribute))
        {
            ThrowInvalidAttribute(attribute);
        }
    }
    return m_statement.GetDSIStatement()->GetCustomPropertyType(attribute);
}

// Empties m_savedSettings as it restores, so the next replacement after this call saves a fresh
// starting value. With nothing saved it does nothing.
void StatementAttributes::RevertToSavedSettings()
{
    CriticalSectionLock lock(m_lock);
    // The keys are copied first because the loop below removes entries, which must not happen to a
    // map that is still being iterated.
    std::vector<int32_t> attributes;
    for (AutoValueMap<int32_t, AttributeData>::const_iterator it = m_savedSettings.begin();
         it != m_savedSettings.end(); ++it)
    {
        attributes.push_back(it->first);
    }
    for (int32_t attribute : attributes)
    {
        AutoPtr<AttributeData> saved = m_savedSettings.Remove(attribute);
        if (Info().IsODBCOnlyAttribute(attribute))
        {
            if (m_values.Find(attribute) == nullptr)
            {
                m_savedSettings.DeleteClear();
                throw ODBCInternalException(kelvra_wstring("RevertAttrValueToOrigFailed"));
            }
            m_values.Insert(attribute, saved.Detach());
            continue;
        }
        DSI::DSIStmtPropertyKey key;
        // SetDSIAttribute saves values just for attributes that have a DSI key, so a missing key
        // here means the map is inconsistent. The remaining saved values are dropped before the
        // error is raised.
        if (!MapToDSIKey(attribute, key))
        {
            m_savedSettings.DeleteClear();
            throw ODBCInternalException(kelvra_wstring("RevertAttrValueToOrigFailed"));
        }
        m_statement.GetDSIStatement()->SetProperty(key, saved.Detach());
    }
}

// Passing the change through SetAttribute applies the same support checks and replacement rules as
// a direct call, so this can throw to the connection's store. Attributes outside the two tables
// are ignored.
void StatementAttributes::AttributeChanged(int32_t attribute, void* value, int32_t length)
{
    if (attribute == SQL_ATTR_ASYNC_ENABLE)
    {
        return;
    }
    if (Info().IsODBCOnlyAttribute(attribute) || Info().IsDSIOnlyAttribute(attribute))
    {
        SetAttribute(attribute, value, length);
    }
}

} // namespace ODBC
} // namespace Kelvra
