/*
 * Reads and writes environment attributes, which live in one of two places: the DSI environment
 * when DSIEnvProperties maps the attribute to a property key, otherwise the inherited m_values
 * store. Both readers go through GetAttributeData, which takes no lock itself and relies on its
 * caller holding m_lock. A write passes the sequence check, the type lookup and the version check
 * before anything is stored. An accepted version is also handed to the diagnostics and sets
 * m_isVersionSet, which opens the other attributes.
 */
#include "odbc/environment/EnvironmentAttributes.h"

#include "dsi/core/IEnvironment.h"
#include "dsi/properties/DSIEnvProperties.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/environment/Environment.h"
#include "odbc/utilities/CallLog.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>
#include <sqlext.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

EnvironmentAttributes::EnvironmentAttributes(Environment& environment) :
    Attributes(&environment.GetDiagManager()),
    m_environment(environment),
    m_isVersionSet(false)
{
    // These defaults go straight into m_values, because SetAttribute would refuse them while no
    // version is set.
    m_values.Insert(SQL_ATTR_CONNECTION_POOLING, AttributeData::MakeNewUInt32AttributeData(0));
    m_values.Insert(SQL_ATTR_CP_MATCH, AttributeData::MakeNewUInt32AttributeData(0));
    m_values.Insert(ATTR_DRIVER_UNICODE_TYPE, AttributeData::MakeNewUInt32AttributeData(GetUnicodeTypeForEncoding(
                                                  kelvra_wstring::s_driverManagerEncoding)));

    // SetAttribute accepts just the attributes listed here. ATTR_DRIVER_UNICODE_TYPE has a value
    // but no type, so it can be read but not set.
    m_types[SQL_ATTR_ODBC_VERSION] = ATTR_INT32;
    m_types[SQL_ATTR_CONNECTION_POOLING] = ATTR_UINT32;
    m_types[SQL_ATTR_CP_MATCH] = ATTR_UINT32;
    m_types[SQL_ATTR_OUTPUT_NTS] = ATTR_INT32;
}

uint32_t EnvironmentAttributes::GetUnicodeTypeForEncoding(int encoding)
{
    switch (encoding)
    {
    case ENC_UTF_8:
        return 2;
    case ENC_UTF_16LE:
    case ENC_UTF_16BE:
        return 1;
    case ENC_UTF_32LE:
    case ENC_UTF_32BE:
        return 3;
    default:
        return 0;
    }
}

void EnvironmentAttributes::CheckFunctionSequenceError()
{
    if (!m_isVersionSet)
    {
        throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
    }
}

AttributeData* EnvironmentAttributes::GetAttributeData(int32_t attribute)
{
    // The version itself is exempt, so it can be read before it has been set.
    if (attribute != SQL_ATTR_ODBC_VERSION)
    {
        CheckFunctionSequenceError();
    }
    DSI::DSIEnvPropertyKey key;
    if (DSI::DSIEnvProperties::GetInstance().MapEnvAttrKeyToDSIEnvPropKey(attribute, key))
    {
        return m_environment.GetDSIEnvironment()->GetProperty(key);
    }
    AttributeData* value = m_values.Find(attribute);
    if (value == nullptr)
    {
        // Thrown instead of returning null, so a missing store entry does not reach
        // ExtractAttrData.
        throw NoDataException(kelvra_wstring("AttrValNotFound"));
    }
    return value;
}

AttributeData* EnvironmentAttributes::GetAttribute(int32_t attribute)
{
    // The lock covers the lookup only, not the caller's later use of the returned pointer.
    CriticalSectionLock lock(m_lock);
    return GetAttributeData(attribute);
}

void EnvironmentAttributes::GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength)
{
    // Held through the extraction too, so a concurrent SetAttribute cannot change the value while
    // it is copied out.
    CriticalSectionLock lock(m_lock);
    ExtractAttrData(&m_environment.GetDiagManager(), GetAttributeData(attribute), bufferLength, value, outLength);
}

void EnvironmentAttributes::SetAttribute(int32_t attribute, void* value, int32_t length)
{
    CriticalSectionLock lock(m_lock);
    if (attribute != SQL_ATTR_ODBC_VERSION)
    {
        CheckFunctionSequenceError();
    }
    const std::map<int32_t, AttributeType>::const_iterator type = m_types.find(attribute);
    if (type == m_types.end())
    {
        throw ODBCInternalException(kelvra_wstring("CannotFindAttrType"));
    }
    if (type->second == ATTR_WSTRING)
    {
        throw ODBCInternalException(kelvra_wstring("AttrTypeNotSupported"));
    }

    // The integer travels in the pointer itself: a value of (void*)3 gives version 3,
    // SQL_OV_ODBC3. It is computed for each attribute but consulted only for
    // SQL_ATTR_ODBC_VERSION.
    const uint32_t version = VoidPtrConverter::GetUInt32FromVoidPtr(value);
    if (attribute == SQL_ATTR_ODBC_VERSION && version != SQL_OV_ODBC2 && version != SQL_OV_ODBC3 &&
        version != SQL_OV_ODBC3_80)
    {
        // Refused before the DSI environment sees it: the data engines read the
        // DSI environment's version, which must stay the one last accepted.
        throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
    }

    // The unique_ptr holds the new data until one of the two keepers takes it over, so an
    // exception from the key lookup does not leak it.
    std::unique_ptr<AttributeData> data(MakeNewAttrData(value, type->second, length));
    DSI::DSIEnvPropertyKey key;
    if (DSI::DSIEnvProperties::GetInstance().MapEnvAttrKeyToDSIEnvPropKey(attribute, key))
    {
        m_environment.GetDSIEnvironment()->SetProperty(key, data.release());
    }
    else
    {
        m_values.Insert(attribute, data.release());
    }
    // Reached only after the value is stored; if SetProperty throws, the diagnostics and
    // m_isVersionSet stay as they were.
    if (attribute == SQL_ATTR_ODBC_VERSION)
    {
        CallLog::Info(m_environment.GetLog(), CLASS_NAME, "SetAttribute", "Setting ODBC version to: %u", version);
        m_environment.GetDiagManager().SetODBCVersion(version);
        m_isVersionSet = true;
    }
    NotifyAttributeChanged(attribute, value, length);
}

// A change reported from outside meets the same checks as a direct set and is announced again
// through NotifyAttributeChanged.
void EnvironmentAttributes::AttributeChanged(int32_t attribute, void* value, int32_t length)
{
    SetAttribute(attribute, value, length);
}

} // namespace ODBC
} // namespace Kelvra
