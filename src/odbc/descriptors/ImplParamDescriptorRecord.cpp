#include "odbc/descriptors/ImplParamDescriptorRecord.h"

#include "dsi/core/IConnection.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/InvalidSQLTypeException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/BadScaleException.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

bool SqlTypeHasSecondsField(int16_t sqlType)
{
    return sqlType == SQL_INTERVAL_SECOND || sqlType == SQL_INTERVAL_DAY_TO_SECOND ||
           sqlType == SQL_INTERVAL_HOUR_TO_SECOND || sqlType == SQL_INTERVAL_MINUTE_TO_SECOND;
}

} // namespace

ImplParamDescriptorRecord::ImplParamDescriptorRecord(DSI::IConnection& connection, uint16_t recordNumber) :
    DescriptorRecord(connection),
    m_metadata(connection.GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(0, false, TDW_BUFFER_OWNED)),
    m_parameterType(SQL_PARAM_INPUT),
    m_nullable(SQL_NULLABLE),
    m_caseSensitive(0),
    m_name(""),
    m_unnamed(SQL_UNNAMED),
    m_recordNumber(recordNumber),
    m_bindingChanged(true)
{
}

ImplParamDescriptorRecord::~ImplParamDescriptorRecord()
{
}

bool ImplParamDescriptorRecord::IsLegalGeneralType(int16_t type) const
{
    switch (type)
    {
    case SQL_CHAR:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_DOUBLE:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
    case SQL_BIGINT:
    case SQL_TINYINT:
    case SQL_BIT:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_GUID:
        return true;
    default:
        return false;
    }
}

void ImplParamDescriptorRecord::SetConciseType(int16_t conciseType)
{
    if (!IsLegalConciseType(conciseType))
    {
        throw InvalidSQLTypeException(kelvra_wstring("IllegalDescConciseType"));
    }
    if (m_type == DescriptorHelper::GetDescTypeFromConciseType(conciseType) &&
        m_intervalCode == DescriptorHelper::GetIntervalCodeFromConciseType(conciseType))
    {
        return;
    }
    m_connection.GetSqlTypeMetadataFactory()->SetTypeDefaults(conciseType, *m_metadata);
    SetTypeAndIntervalCode(conciseType);
}

bool ImplParamDescriptorRecord::IsDatetimeOrInterval() const
{
    return m_type == SQL_DATETIME || m_type == SQL_INTERVAL;
}

void ImplParamDescriptorRecord::SetField(IWarningListener* listener, int16_t field, void* value,
                                         int32_t bufferLength)
{
    // A precision or scale the type cannot take is the application's value
    // out of range, not an internal failure.
    try
    {
        DoSetField(listener, field, value, bufferLength);
    }
    catch (const BadPrecisionException& failure)
    {
        RethrowWithState(failure, DIAG_INVALID_PRECISION_OR_SCALE);
    }
    catch (const BadScaleException& failure)
    {
        RethrowWithState(failure, DIAG_INVALID_PRECISION_OR_SCALE);
    }
}

void ImplParamDescriptorRecord::DoSetField(IWarningListener*, int16_t field, void* value, int32_t bufferLength)
{
    m_bindingChanged = true;
    SqlTypeMetadata& metadata = *m_metadata;
    const bool approximate = metadata.IsApproximateNumericType();
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
        SetConciseType(ReadField<int16_t>(value));
        return;
    case SQL_DESC_TYPE:
    {
        const int16_t type = ReadField<int16_t>(value);
        if (type != SQL_DATETIME && type != SQL_INTERVAL && IsLegalConciseType(type))
        {
            SetConciseType(type);
        }
        else
        {
            SetType(type);
        }
        return;
    }
    case SQL_DESC_UNSIGNED:
        metadata.SetIsUnsigned(ReadField<int16_t>(value) == SQL_TRUE);
        return;
    case SQL_DESC_CASE_SENSITIVE:
        m_caseSensitive = ReadField<int32_t>(value);
        return;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    {
        const int32_t precision = ReadField<int32_t>(value);
        metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(static_cast<int64_t>(precision)));
        if (!IsDatetimeOrInterval() && !approximate)
        {
            metadata.SetPrecision(static_cast<int16_t>(precision));
        }
        return;
    }
    case SQL_DESC_LENGTH:
    {
        const uint64_t length = ReadField<uint64_t>(value);
        if (m_type == SQL_INTERVAL)
        {
            metadata.SetColumnSize(static_cast<uint32_t>(std::min<uint64_t>(length, UINT32_MAX)));
        }
        else
        {
            metadata.SetLengthOrIntervalPrecision(length);
        }
        if (!IsDatetimeOrInterval() && !approximate)
        {
            metadata.SetPrecision(static_cast<int16_t>(length));
        }
        return;
    }
    case SQL_DESC_PRECISION:
    {
        if (approximate)
        {
            return;
        }
        const int16_t precision = ReadField<int16_t>(value);
        metadata.SetPrecision(precision);
        if (IsDatetimeOrInterval())
        {
            metadata.SetScale(precision);
        }
        else
        {
            metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(static_cast<int64_t>(precision)));
        }
        return;
    }
    case SQL_DESC_SCALE:
    {
        const int16_t scale = ReadField<int16_t>(value);
        metadata.SetScale(scale);
        if (IsDatetimeOrInterval())
        {
            metadata.SetPrecision(scale);
        }
        return;
    }
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        m_intervalCode = ReadField<int16_t>(value);
        return;
    case SQL_DESC_NULLABLE:
        m_nullable = ReadField<int16_t>(value);
        return;
    case SQL_DESC_PARAMETER_TYPE:
        m_parameterType = ReadField<int16_t>(value);
        return;
    case SQL_DESC_DATA_PTR:
        // The data lives in the APD; setting it here asks for the check only.
        CheckConsistency(GetConciseType(), metadata);
        return;
    case SQL_DESC_NAME:
        m_name = Attributes::ReadTextValue(value, bufferLength);
        return;
    case SQL_DESC_UNNAMED:
        m_unnamed = ReadField<int16_t>(value);
        return;
    case SQL_DESC_OCTET_LENGTH:
        metadata.SetOctetLength(static_cast<uint64_t>(ReadField<int64_t>(value)));
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

bool ImplParamDescriptorRecord::IsReadableField(int16_t field)
{
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
    case SQL_DESC_TYPE:
    case SQL_DESC_DATETIME_INTERVAL_CODE:
    case SQL_DESC_UNSIGNED:
    case SQL_DESC_FIXED_PREC_SCALE:
    case SQL_DESC_CASE_SENSITIVE:
    case SQL_DESC_TYPE_NAME:
    case SQL_DESC_LOCAL_TYPE_NAME:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    case SQL_DESC_NUM_PREC_RADIX:
    case SQL_DESC_PARAMETER_TYPE:
    case SQL_DESC_NULLABLE:
    case SQL_DESC_UNNAMED:
    case SQL_DESC_LENGTH:
    case SQL_DESC_PRECISION:
    case SQL_DESC_SCALE:
    case SQL_DESC_NAME:
    case SQL_DESC_OCTET_LENGTH:
    case DescriptorHelper::FIELD_ENCODING:
    case DescriptorHelper::FIELD_DATA_TYPE_VERSION:
        return true;
    default:
        return false;
    }
}

void ImplParamDescriptorRecord::GetField(IWarningListener* listener, int16_t field, void* value,
                                         int32_t bufferLength, int32_t* stringLength,
                                         bool lengthsInCharacters) const
{
    const SqlTypeMetadata& metadata = *m_metadata;
    const bool datetimeOrInterval = IsDatetimeOrInterval();
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
        WriteField(value, stringLength, GetConciseType());
        return;
    case SQL_DESC_TYPE:
        WriteField(value, stringLength, m_type);
        return;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        WriteField(value, stringLength, m_intervalCode);
        return;
    case SQL_DESC_UNSIGNED:
        WriteField(value, stringLength, static_cast<int16_t>(metadata.IsUnsigned() ? 1 : 0));
        return;
    case SQL_DESC_FIXED_PREC_SCALE:
        WriteField(value, stringLength, static_cast<int16_t>(metadata.IsFixedPrecScale() ? 1 : 0));
        return;
    case SQL_DESC_CASE_SENSITIVE:
        WriteField(value, stringLength, m_caseSensitive);
        return;
    case SQL_DESC_TYPE_NAME:
        DescriptorHelper::ExtractStringData(listener, metadata.GetTypeName(), bufferLength, value, stringLength,
                                            lengthsInCharacters);
        return;
    case SQL_DESC_LOCAL_TYPE_NAME:
        DescriptorHelper::ExtractStringData(listener, metadata.GetLocalTypeName(), bufferLength, value, stringLength,
                                            lengthsInCharacters);
        return;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        WriteField(value, stringLength,
                   metadata.IsExactNumericType() ? static_cast<int32_t>(metadata.GetPrecision())
                                                 : static_cast<int32_t>(metadata.GetLengthOrIntervalPrecision()));
        return;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteField(value, stringLength, metadata.GetNumPrecRadix());
        return;
    case SQL_DESC_PARAMETER_TYPE:
        WriteField(value, stringLength, m_parameterType);
        return;
    case SQL_DESC_NULLABLE:
        WriteField(value, stringLength, m_nullable);
        return;
    case SQL_DESC_UNNAMED:
        WriteField(value, stringLength, m_unnamed);
        return;
    case SQL_DESC_LENGTH:
    {
        const uint32_t length = static_cast<uint32_t>(
            std::min<uint64_t>(metadata.GetLengthOrIntervalPrecision(), std::numeric_limits<uint32_t>::max()));
        WriteField(value, stringLength, static_cast<uint64_t>(metadata.GetColumnSize(length)));
        return;
    }
    case SQL_DESC_PRECISION:
        WriteField(value, stringLength,
                   metadata.IsApproximateNumericType() || metadata.IsExactNumericType() || metadata.IsDatetimeType() ||
                           metadata.IsIntervalType()
                       ? metadata.GetPrecision()
                       : static_cast<int16_t>(metadata.GetLengthOrIntervalPrecision()));
        return;
    case SQL_DESC_SCALE:
        WriteField(value, stringLength, datetimeOrInterval ? metadata.GetPrecision() : metadata.GetScale());
        return;
    case SQL_DESC_NAME:
        DescriptorHelper::ExtractStringData(listener, m_name, bufferLength, value, stringLength,
                                            lengthsInCharacters);
        return;
    case SQL_DESC_OCTET_LENGTH:
        WriteField(value, stringLength, static_cast<int64_t>(metadata.GetOctetLength()));
        return;
    case DescriptorHelper::FIELD_ENCODING:
        WriteField(value, stringLength, static_cast<int32_t>(metadata.GetEncoding()));
        return;
    case DescriptorHelper::FIELD_DATA_TYPE_VERSION:
        WriteField(value, stringLength, metadata.GetDataTypeVersion());
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

void ImplParamDescriptorRecord::SetParameterType(int16_t type)
{
    m_bindingChanged = true;
    m_parameterType = type;
}

void ImplParamDescriptorRecord::SetNullable(int16_t nullable)
{
    m_bindingChanged = true;
    m_nullable = nullable;
}

void ImplParamDescriptorRecord::SetCaseSensitive(int32_t caseSensitive)
{
    m_bindingChanged = true;
    m_caseSensitive = caseSensitive;
}

void ImplParamDescriptorRecord::SetUnnamed(int16_t unnamed)
{
    m_bindingChanged = true;
    m_unnamed = unnamed;
}

void ImplParamDescriptorRecord::SetName(const kelvra_wstring& name)
{
    m_bindingChanged = true;
    m_name = name;
}

bool ImplParamDescriptorRecord::HasCustomField(int16_t field) const
{
    const SqlDataTypeUtilities& utilities = *m_connection.GetSqlDataTypeUtilities();
    return utilities.IsSupportedType(GetConciseType()) &&
           utilities.IsSupportedCustomMetadataField(GetConciseType(), field);
}

const AttributeData* ImplParamDescriptorRecord::GetCustomField(int16_t field) const
{
    const std::map<int16_t, AttributeType>& fields = m_metadata->GetCustomFields();
    return fields.find(field) != fields.end() ? m_metadata->GetField(field) : nullptr;
}

void ImplParamDescriptorRecord::SetCustomField(int16_t field, AutoPtr<AttributeData> value)
{
    m_bindingChanged = true;
    m_metadata->SetField(field, std::move(value));
}

void ImplParamDescriptorRecord::CheckPrecisionAndScale() const
{
    const SqlTypeMetadata& metadata = *m_metadata;
    const int16_t sqlType = GetConciseType();
    if (metadata.IsExactNumericType())
    {
        CheckRange(metadata.GetPrecision(), 1, MAX_NUMERIC_PRECISION, false);
        CheckRange(metadata.GetScale(), 0, metadata.GetPrecision(), true);
    }
    else if (metadata.IsIntervalType())
    {
        CheckRange(static_cast<int64_t>(metadata.GetLengthOrIntervalPrecision()), 1, MAX_LEADING_PRECISION, false);
        if (SqlTypeHasSecondsField(sqlType))
        {
            CheckRange(metadata.GetPrecision(), 0, MAX_FRACTION_PRECISION, false);
        }
    }
    else if (metadata.IsTimeType())
    {
        CheckRange(metadata.GetPrecision(), 0, MAX_FRACTION_PRECISION, false);
    }
}

} // namespace ODBC
} // namespace Kelvra
