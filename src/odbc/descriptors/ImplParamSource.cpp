/*
 * Presents one parameter record to the data store as a read-only description. Most getters forward
 * to the record or its SQL type metadata at the moment of the call, while the getters for fields
 * with a fixed set of values check them first and throw through Refuse. Only the binding-changed
 * flag is copied at construction, so later changes to the record's flag do not reach an existing
 * source.
 */
#include "odbc/descriptors/ImplParamSource.h"

#include "dsi/exceptions/CallbackException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"

#include <sqlext.h>

#include <algorithm>
#include <limits>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void Refuse(const char* key)
{
    throw DSI::CallbackException(ODBC_ERROR, kelvra_wstring(key));
}

// Clamps instead of letting the cast wrap: 4294967296 becomes 4294967295, not 0.
uint32_t Saturate(uint64_t value)
{
    return static_cast<uint32_t>(std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max()));
}

} // namespace

ImplParamSource::ImplParamSource(ImplParamDescriptorRecord* record) :
    m_record(record), m_bindingChanged(record->HasBindingChanged())
{
}

ImplParamSource::~ImplParamSource()
{
}

int32_t ImplParamSource::GetIntervalPrecision()
{
    // The metadata keeps length and interval precision in one value, so GetLength reads the same
    // number.
    return static_cast<int32_t>(m_record->GetMetadata().GetLengthOrIntervalPrecision());
}

uint32_t ImplParamSource::GetLength()
{
    return Saturate(m_record->GetMetadata().GetLengthOrIntervalPrecision());
}

kelvra_wstring ImplParamSource::GetName()
{
    return m_record->GetName();
}

int32_t ImplParamSource::GetNumPrecRadix()
{
    return m_record->GetMetadata().GetNumPrecRadix();
}

DSI::DSIParameterType ImplParamSource::GetParameterType()
{
    const int16_t type = m_record->GetParameterType();
    // The accepted values are 1, 2 and 4, so a plain range test would wrongly admit 3
    // (SQL_RESULT_COL). The cast below relies on the DSI enumerators having the same numbers.
    if (type != SQL_PARAM_INPUT && type != SQL_PARAM_INPUT_OUTPUT && type != SQL_PARAM_OUTPUT)
    {
        Refuse("InvalidParameterType");
    }
    return static_cast<DSI::DSIParameterType>(type);
}

int16_t ImplParamSource::GetPrecision()
{
    return m_record->GetMetadata().GetPrecision();
}

int16_t ImplParamSource::GetScale()
{
    return m_record->GetMetadata().GetScale();
}

EncodingType ImplParamSource::GetEncoding()
{
    return m_record->GetMetadata().GetEncoding();
}

int16_t ImplParamSource::GetSqlType()
{
    return m_record->GetMetadata().GetSqlType();
}

DSI::DSINullable ImplParamSource::IsNullable()
{
    const int16_t nullable = m_record->GetNullable();
    if (nullable != SQL_NO_NULLS && nullable != SQL_NULLABLE && nullable != SQL_NULLABLE_UNKNOWN)
    {
        Refuse("DescFieldNotRecg");
    }
    return static_cast<DSI::DSINullable>(nullable);
}

bool ImplParamSource::IsUnsigned()
{
    return m_record->GetMetadata().IsUnsigned();
}

uint16_t ImplParamSource::GetParameterNumber()
{
    return m_record->GetRecordNumber();
}

bool ImplParamSource::IsCaseSensitive()
{
    const int32_t caseSensitive = m_record->GetCaseSensitive();
    if (caseSensitive != SQL_FALSE && caseSensitive != SQL_TRUE)
    {
        Refuse("DescFieldNotRecg");
    }
    return caseSensitive == SQL_TRUE;
}

bool ImplParamSource::IsUnnamed()
{
    const int16_t unnamed = m_record->GetUnnamed();
    if (unnamed != SQL_NAMED && unnamed != SQL_UNNAMED)
    {
        Refuse("DescFieldNotRecg");
    }
    return unnamed == SQL_UNNAMED;
}

SqlTypeMetadata* ImplParamSource::GetMetadata()
{
    // Points at the metadata the record owns: writes through it change the record, and the caller
    // must not delete it.
    return &m_record->GetMetadata();
}

uint32_t ImplParamSource::GetOctetLength()
{
    const SqlTypeMetadata& metadata = m_record->GetMetadata();
    const uint64_t length = metadata.GetLengthOrIntervalPrecision();
    if (metadata.IsWideCharacterType())
    {
        // The value's bytes are in the metadata's encoding, never the platform's wchar_t.
        const EncodingType encoding = metadata.GetEncoding();
        const uint64_t unit = encoding == ENC_UTF_32LE || encoding == ENC_UTF_32BE ? 4 : 2;
        // Length counts code units here: 10 gives 20 bytes in UTF-16 and 40 in UTF-32. Clamping
        // before the multiplication keeps the 64-bit product from wrapping.
        return Saturate(std::min<uint64_t>(length, std::numeric_limits<uint32_t>::max()) * unit);
    }
    if (metadata.IsCharacterType() || metadata.IsBinaryType())
    {
        return Saturate(length);
    }
    return Saturate(metadata.GetOctetLength());
}

int16_t ImplParamSource::GetDataSourceType()
{
    return m_record->GetMetadata().GetDataSourceType();
}

bool ImplParamSource::HasBindingChanged()
{
    return m_bindingChanged;
}

} // namespace ODBC
} // namespace Kelvra
