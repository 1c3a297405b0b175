/*
 * Maps descriptor field reads and writes onto the metadata of a C value holder borrowed from the
 * connection's pool, and keeps the length and indicator pointers beside it. Size and precision
 * writes update related metadata slots together, then drop the data pointer, so a caller sets the
 * type and sizes first and the data pointer last; that final write checks consistency before it
 * attaches the buffer. Reads choose the slot that matters for the current C type, which may differ
 * from the one the field's name suggests. Custom C types extend both the legal types and the
 * fields through the connection's type utilities.
 */
#include "odbc/descriptors/AppDescriptorRecord.h"

#include "dsi/core/IConnection.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/InvalidCTypeException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlCDataTypeUtilities.h"

#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Encoding indexes run from 0 to this.
const int32_t LAST_ENCODING = 139;
// Fractional digits exist only where an interval ends in seconds. CheckPrecisionAndScale therefore
// tests the precision slot for SQL_C_INTERVAL_DAY_TO_SECOND, but not for SQL_C_INTERVAL_DAY.
bool CTypeHasSecondsField(int16_t cType)
{
    return cType == SQL_C_INTERVAL_SECOND || cType == SQL_C_INTERVAL_DAY_TO_SECOND ||
           cType == SQL_C_INTERVAL_HOUR_TO_SECOND || cType == SQL_C_INTERVAL_MINUTE_TO_SECOND;
}

} // namespace

// The holder taken here goes back to the same pool in the destructor, so the connection must
// outlive the record.
AppDescriptorRecord::AppDescriptorRecord(DSI::IConnection& connection) :
    DescriptorRecord(connection),
    m_data(connection.GetSqlCDataPool()->Get(SQL_C_DEFAULT)),
    m_indicatorPtr(nullptr),
    m_octetLengthPtr(nullptr),
    m_rowOffset(0),
    m_lengthStride(0),
    m_dataStride(0)
{
}

AppDescriptorRecord::~AppDescriptorRecord()
{
    // An exception leaving a destructor would terminate the process, so a failed release ends
    // here.
    try
    {
        m_connection.GetSqlCDataPool()->Release(m_data);
    }
    catch (...)
    {
        // The holder stays in m_data and is freed with it.
    }
}

// Datetime and interval codes are not in the list; like any other unlisted code, they pass here
// only if the connection supports them as custom types.
bool AppDescriptorRecord::IsLegalGeneralType(int16_t type) const
{
    switch (type)
    {
    case SQL_C_CHAR:
    case SQL_C_NUMERIC:
    case SQL_C_LONG:
    case SQL_C_SHORT:
    case SQL_C_FLOAT:
    case SQL_C_DOUBLE:
    case SQL_C_DEFAULT:
    case SQL_C_BINARY:
    case SQL_C_TINYINT:
    case SQL_C_BIT:
    case SQL_C_WCHAR:
    case SQL_C_GUID:
    case SQL_C_SSHORT:
    case SQL_C_SLONG:
    case SQL_C_USHORT:
    case SQL_C_ULONG:
    case SQL_C_SBIGINT:
    case SQL_C_STINYINT:
    case SQL_C_UBIGINT:
    case SQL_C_UTINYINT:
        return true;
    default:
        return m_connection.GetSqlCDataTypeUtilities()->IsSupportedCustomType(type);
    }
}

void AppDescriptorRecord::SetConciseType(int16_t conciseType)
{
    // Checked before anything is written, so a refused type leaves the record as it was.
    if (!IsLegalConciseType(conciseType))
    {
        throw InvalidCTypeException(kelvra_wstring("IllegalDescConciseType"));
    }
    // The type is held twice: GetConciseType reads the holder, while m_type and m_intervalCode
    // belong to the record. Both must change together, or the concise and verbose types would
    // disagree.
    m_data->SetSqlCType(conciseType);
    SetTypeAndIntervalCode(conciseType);
}

// Tests the verbose type, which is SQL_INTERVAL for the whole interval family. SetField uses this
// to decide which metadata slots a size write touches.
bool AppDescriptorRecord::IsInterval() const
{
    return m_type == SQL_INTERVAL;
}

// Unbind forgets just the data pointer; the indicator and octet length pointers survive a size
// change. Radix, encoding and those two pointers can be written while the buffer stays attached.
void AppDescriptorRecord::SetField(IWarningListener*, int16_t field, void* value, int32_t)
{
    SqlCTypeMetadata& metadata = GetMetadata();
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
        SetConciseType(ReadField<int16_t>(value));
        return;
    case SQL_DESC_TYPE:
        SetType(ReadField<int16_t>(value));
        return;
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    {
        const int32_t precision = ReadField<int32_t>(value);
        metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(static_cast<int64_t>(precision)));
        metadata.SetLengthOrIntervalPrecisionOverridden();
        // An interval keeps two separate numbers: leading precision in the length slot and
        // fractional seconds in the precision slot. Writing 3 here to a day-to-second interval
        // whose precision is 6 gives 3 and 6; for other types both slots become 3.
        if (!IsInterval())
        {
            metadata.SetPrecision(static_cast<int16_t>(precision));
        }
        Unbind();
        return;
    }
    case SQL_DESC_LENGTH:
    {
        const uint64_t length = ReadField<uint64_t>(value);
        metadata.SetLengthOrIntervalPrecision(length);
        // GetField answers SQL_DESC_LENGTH of a numeric type from the precision slot, so the
        // length is copied there too: after writing 10 to a SQL_C_NUMERIC record, both length and
        // precision read 10. An interval's precision slot holds fractional seconds and must not be
        // overwritten.
        if (!IsInterval())
        {
            metadata.SetPrecision(static_cast<int16_t>(length));
        }
        Unbind();
        return;
    }
    case SQL_DESC_PRECISION:
    {
        const int16_t precision = ReadField<int16_t>(value);
        metadata.SetPrecision(precision);
        metadata.SetPrecisionOverridden();
        // For an interval this is the fractional seconds precision, mirrored into scale, and the
        // leading precision in the length slot stays untouched. Other types mirror it into the
        // length slot, from which GetField answers SQL_DESC_PRECISION for character and binary
        // types.
        if (IsInterval())
        {
            metadata.SetScale(precision);
        }
        else
        {
            metadata.SetLengthOrIntervalPrecision(static_cast<uint64_t>(static_cast<int64_t>(precision)));
        }
        Unbind();
        return;
    }
    case SQL_DESC_SCALE:
    {
        const int16_t scale = ReadField<int16_t>(value);
        metadata.SetScale(scale);
        // Scale and precision are two names for an interval's fractional seconds, and GetField
        // reads the scale back from the precision slot, so the value has to land there as well.
        if (IsInterval())
        {
            metadata.SetPrecision(scale);
        }
        Unbind();
        return;
    }
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        m_intervalCode = ReadField<int16_t>(value);
        Unbind();
        return;
    case SQL_DESC_OCTET_LENGTH:
        metadata.SetOctetLength(static_cast<uint64_t>(ReadField<int64_t>(value)));
        Unbind();
        return;
    case SQL_DESC_NUM_PREC_RADIX:
    {
        const int32_t radix = ReadField<int32_t>(value);
        // ODBC uses 10 for exact numeric types, 2 for approximate ones and 0 for types without a
        // radix.
        if (radix != 0 && radix != 2 && radix != 10)
        {
            throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InvalidNumPrecRadix"), -1, -1);
        }
        metadata.SetNumPrecRadix(radix);
        return;
    }
    case DescriptorHelper::FIELD_ENCODING:
    {
        const int32_t encoding = ReadField<int32_t>(value);
        // The range is tested on the plain integer, before the cast to the enumeration; 0 and
        // LAST_ENCODING themselves are accepted.
        if (encoding < 0 || encoding > LAST_ENCODING)
        {
            throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InvalidEncodingType"), -1, -1);
        }
        metadata.SetEncoding(static_cast<EncodingType>(encoding));
        return;
    }
    case SQL_DESC_OCTET_LENGTH_PTR:
        m_octetLengthPtr = static_cast<SQLLEN*>(value);
        return;
    case SQL_DESC_INDICATOR_PTR:
        m_indicatorPtr = static_cast<SQLLEN*>(value);
        return;
    case SQL_DESC_DATA_PTR:
        // Runs before the holder is touched, so if it throws, the earlier binding stays in place.
        // It also runs for a null value, which then detaches the buffer.
        CheckConsistency(GetConciseType(), metadata);
        if (value == nullptr)
        {
            Unbind();
        }
        else
        {
            m_data->SetBuffer(value);
        }
        return;
    default:
        // The fields handled by this switch and by GetField's are exactly those named by
        // IsSupportedField and IsSupportedSDKField; a new field has to be added to all of them.
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

void AppDescriptorRecord::GetField(IWarningListener*, int16_t field, void* value, int32_t, int32_t* stringLength,
                                   bool) const
{
    const SqlCTypeMetadata& metadata = GetMetadata();
    // Numeric types keep their digits in the precision slot, while character and binary types keep
    // their size in the length slot. This flag selects between the two for the length and
    // precision fields below.
    const bool numeric = metadata.IsExactNumericType() || metadata.IsApproximateNumericType();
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
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        WriteField(value, stringLength,
                   numeric ? static_cast<int32_t>(metadata.GetPrecision())
                           : static_cast<int32_t>(metadata.GetLengthOrIntervalPrecision()));
        return;
    case SQL_DESC_LENGTH:
        WriteField(value, stringLength,
                   numeric ? static_cast<uint64_t>(static_cast<int64_t>(metadata.GetPrecision()))
                           : metadata.GetLengthOrIntervalPrecision());
        return;
    case SQL_DESC_PRECISION:
        // Datetime and interval types join the numeric ones here because their precision slot
        // holds fractional seconds. An interval with leading precision 3 and fractional precision
        // 6 answers 6 here and 3 for SQL_DESC_LENGTH.
        WriteField(value, stringLength,
                   numeric || metadata.IsDatetimeType() || metadata.IsIntervalType()
                       ? metadata.GetPrecision()
                       : static_cast<int16_t>(metadata.GetLengthOrIntervalPrecision()));
        return;
    case SQL_DESC_SCALE:
        // For datetime and interval types, the answer is the fractional seconds precision, not the
        // scale slot.
        WriteField(value, stringLength,
                   metadata.IsDatetimeType() || metadata.IsIntervalType() ? metadata.GetPrecision()
                                                                          : metadata.GetScale());
        return;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteField(value, stringLength, metadata.GetNumPrecRadix());
        return;
    case SQL_DESC_OCTET_LENGTH:
        WriteField(value, stringLength, static_cast<int64_t>(metadata.GetOctetLength()));
        return;
    case SQL_DESC_OCTET_LENGTH_PTR:
        WriteField(value, stringLength, m_octetLengthPtr);
        return;
    case SQL_DESC_INDICATOR_PTR:
        WriteField(value, stringLength, m_indicatorPtr);
        return;
    case SQL_DESC_DATA_PTR:
        WriteField(value, stringLength, static_cast<void*>(m_data->GetBuffer()));
        return;
    case DescriptorHelper::FIELD_ENCODING:
        WriteField(value, stringLength, static_cast<int32_t>(metadata.GetEncoding()));
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

bool AppDescriptorRecord::HasCustomField(int16_t field) const
{
    // The field is looked up only once the C type is known to be custom; for a standard C type the
    // answer is false.
    return m_connection.GetSqlCDataTypeUtilities()->IsSupportedCustomType(GetConciseType()) &&
           m_connection.GetSqlCDataTypeUtilities()->IsSupportedCustomMetadataField(GetConciseType(), field);
}

void AppDescriptorRecord::SetCustomField(IWarningListener*, int16_t field, void* value, int32_t bufferLength)
{
    // The raw value does not say how to read it, so the field's registered attribute type decides
    // that. The resulting object is then moved into the metadata, and the binding stays attached.
    const AttributeType type = m_connection.GetSqlCDataTypeUtilities()->GetCustomMetadataFieldType(field);
    AutoPtr<AttributeData> data(Attributes::MakeNewAttrData(value, type, bufferLength));
    GetMetadata().SetField(field, std::move(data));
}

void AppDescriptorRecord::GetCustomField(IWarningListener* listener, int16_t field, void* value,
                                         int32_t bufferLength, int32_t* stringLength, bool) const
{
    Attributes::ExtractAttrData(listener, GetMetadata().GetField(field), bufferLength, value, stringLength);
}

bool AppDescriptorRecord::IsSupportedField(int16_t field)
{
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
    case SQL_DESC_NUM_PREC_RADIX:
    case SQL_DESC_TYPE:
    case SQL_DESC_LENGTH:
    case SQL_DESC_OCTET_LENGTH_PTR:
    case SQL_DESC_PRECISION:
    case SQL_DESC_SCALE:
    case SQL_DESC_DATETIME_INTERVAL_CODE:
    case SQL_DESC_INDICATOR_PTR:
    case SQL_DESC_DATA_PTR:
    case SQL_DESC_OCTET_LENGTH:
        return true;
    default:
        return false;
    }
}

bool AppDescriptorRecord::IsSupportedSDKField(int16_t field)
{
    return field == DescriptorHelper::FIELD_ENCODING;
}

int64_t AppDescriptorRecord::GetElementSize() const
{
    const SqlCTypeMetadata& metadata = GetMetadata();
    // A fixed-size type ignores SQL_DESC_OCTET_LENGTH: a SQL_C_SLONG array steps by 4 bytes
    // whatever was set. A character buffer with octet length 20 steps by 20, so its third value
    // starts at byte 40.
    return metadata.HasFixedCapacity() ? metadata.GetFixedCapacity() : static_cast<int64_t>(metadata.GetOctetLength());
}

// C types outside these three branches have no precision or scale limits to check, so they pass.
void AppDescriptorRecord::CheckPrecisionAndScale() const
{
    const SqlCTypeMetadata& metadata = GetMetadata();
    const int16_t cType = GetConciseType();
    if (cType == SQL_C_NUMERIC)
    {
        // Precision is checked first because it is the upper bound for scale on the next line:
        // with precision 5, scale is held to the range 0 to 5.
        CheckRange(metadata.GetPrecision(), 1, MAX_NUMERIC_PRECISION, false);
        CheckRange(metadata.GetScale(), 0, metadata.GetPrecision(), true);
    }
    else if (metadata.IsIntervalType())
    {
        // The length slot carries the leading field's digits, and at least one is required;
        // fractional seconds may be 0.
        CheckRange(static_cast<int64_t>(metadata.GetLengthOrIntervalPrecision()), 1, MAX_LEADING_PRECISION, false);
        if (CTypeHasSecondsField(cType))
        {
            CheckRange(metadata.GetPrecision(), 0, MAX_FRACTION_PRECISION, false);
        }
    }
    else if (cType == SQL_C_TYPE_TIMESTAMP || cType == SQL_C_TIMESTAMP)
    {
        // Both the ODBC 3 and ODBC 2 timestamp codes are matched, since either can be the stored
        // concise type.
        CheckRange(metadata.GetPrecision(), 0, MAX_FRACTION_PRECISION, false);
    }
}

} // namespace ODBC
} // namespace Kelvra
