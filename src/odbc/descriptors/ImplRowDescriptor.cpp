/*
 * Answers descriptor reads for a result by computing them from the current columns, without
 * copying anything per column. PopulateRecords installs the column list and Reset drops it. In
 * between, GetField splits requests into header fields, driver-defined fields and column fields;
 * the last go to GetColumnField, which GetRecord also calls for each output it is asked for. The
 * column pointer, the counts and the populated flag change together under the statement's lock.
 * Methods call one another while holding that lock, so it has to be re-entrant.
 */
#include "odbc/descriptors/ImplRowDescriptor.h"

#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "odbc/attributes/Attributes.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/NoDataException.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlTypeMetadata.h"

#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Shared by the refused writes, so that copying a descriptor, setting a record and setting a
// read-only field all give the same diagnostic. The two -1 arguments stand in the row and column
// positions.
[[noreturn]] void ThrowCannotModify()
{
    throw ErrorException(DIAG_CANT_MODIFY_ROW_DSCPTR, ODBC_ERROR, kelvra_wstring("CannotModImpRowDesc"), -1, -1);
}

// A value the data store gave outside the range ODBC defines for the field.
int16_t CheckedValue(int32_t value, int32_t highest, const char* fieldName)
{
    // With highest 2 a value of 3 is refused, while SQL_DESC_SEARCHABLE passes 3 as its limit and
    // accepts it. The callers' limits are 2 or 3, so the narrowing to 16 bits at the end loses
    // nothing.
    if (value < 0 || value > highest)
    {
        std::vector<kelvra_wstring> params;
        params.push_back(kelvra_wstring(fieldName));
        params.push_back(kelvra_wstring(std::to_string(value)));
        throw ODBCInternalException(kelvra_wstring("DescFieldValueNotSupported"), params);
    }
    return static_cast<int16_t>(value);
}

} // namespace

// The lock is held by reference and must outlive the descriptor. The column members start in the
// state Reset returns them to.
ImplRowDescriptor::ImplRowDescriptor(void* handle, const SharedPtr<IMessageSource>& messageSource, ILogger* log,
                                     Connection& connection, CriticalSection& statementLock) :
    Descriptor(handle, messageSource, log, connection, SQL_DESC_ALLOC_AUTO),
    m_statementLock(statementLock),
    m_columns(nullptr),
    m_columnCount(0),
    m_populated(false)
{
}

ImplRowDescriptor::~ImplRowDescriptor()
{
}

// A null list still counts as populated, with zero columns. Reading SQL_DESC_COUNT then throws
// NoDataException, whereas before any call here it reports that the statement is not prepared.
void ImplRowDescriptor::PopulateRecords(DSI::IColumns* columns)
{
    CriticalSectionLock lock(GetLock());
    m_columns = columns;
    m_columnCount = columns != nullptr ? columns->GetColumnCount() : 0;
    // The header count is a signed 16-bit number, so it is capped: 40000 columns give 32767 here.
    // m_columnCount keeps 40000, and record lookups go by that, so the later columns stay
    // reachable.
    m_header.m_count = static_cast<int16_t>(std::min<uint16_t>(m_columnCount, INT16_MAX));
    m_populated = true;
}

// Of the header only the count is cleared, so the pointers the application set there stay in place
// for the next result. Column pointer and column count must be cleared together, because GetColumn
// relies on the count alone before it uses the pointer.
void ImplRowDescriptor::Reset()
{
    CriticalSectionLock lock(GetLock());
    m_columns = nullptr;
    m_columnCount = 0;
    m_header.m_count = 0;
    m_populated = false;
}

bool ImplRowDescriptor::IsPopulated()
{
    CriticalSectionLock lock(GetLock());
    return m_populated;
}

bool ImplRowDescriptor::HasRecord(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    // Records are numbered from 1. Without a result the count is 0, so the answer is false for
    // every number and m_populated need not be tested.
    return recNumber != 0 && recNumber <= m_columnCount;
}

bool ImplRowDescriptor::DynamicHasRecord(uint16_t recNumber)
{
    return HasRecord(recNumber);
}

uint16_t ImplRowDescriptor::GetColumnCount()
{
    CriticalSectionLock lock(GetLock());
    return m_columnCount;
}

DSI::IColumn* ImplRowDescriptor::GetColumn(uint16_t recNumber)
{
    CriticalSectionLock lock(GetLock());
    // This has to come before the index is computed: record 1 is column 0, but record 0 would wrap
    // to index 65535. It also keeps a null m_columns from being used, since its count is 0.
    if (!HasRecord(recNumber))
    {
        throw NoDataException(kelvra_wstring("DescRecNotFound"));
    }
    return m_columns->GetColumn(static_cast<uint16_t>(recNumber - 1));
}

bool ImplRowDescriptor::IsSupportedHeaderField(int16_t field)
{
    return DescriptorHelper::IsImplHeaderField(field);
}

void ImplRowDescriptor::RejectReadOnlyField(int16_t field)
{
    // SetField does not make this check itself; it tests only whether the field belongs to the
    // header. A caller that wants read-only header fields refused with this diagnostic has to call
    // here first.
    if (field != SQL_DESC_ARRAY_STATUS_PTR && field != SQL_DESC_ROWS_PROCESSED_PTR)
    {
        ThrowCannotModify();
    }
}

// The record number and buffer length are ignored, because only header fields can be stored and
// they belong to no record.
void ImplRowDescriptor::SetField(uint16_t, int16_t field, void* value, int32_t)
{
    CriticalSectionLock lock(GetLock());
    if (!DescriptorHelper::IsImplHeaderField(field))
    {
        throw ODBCInternalException(OdbcErrDescFieldNotSupported);
    }
    m_header.SetField(field, value);
}

void ImplRowDescriptor::CopyDesc(Descriptor&)
{
    ThrowCannotModify();
}

void ImplRowDescriptor::SetRecord(uint16_t, int16_t, int16_t, SQLLEN, int16_t, int16_t, void*, SQLLEN*, SQLLEN*)
{
    ThrowCannotModify();
}

bool ImplRowDescriptor::IsRecordField(int16_t field)
{
    // The ranges follow the numbering in the ODBC headers and leave gaps on purpose:
    // SQL_DESC_OCTET_LENGTH_PTR (1004), SQL_DESC_INDICATOR_PTR (1009) and SQL_DESC_DATA_PTR (1010)
    // describe application buffers and fall between them. Keep this list in step with the switch
    // in GetColumnField: a field missing here is looked up as a driver-defined one, and a field
    // missing there ends in its default branch.
    return (field >= SQL_DESC_CONCISE_TYPE && field <= SQL_DESC_DISPLAY_SIZE) ||
           (field >= SQL_DESC_UNSIGNED && field <= SQL_DESC_LABEL) || field == SQL_DESC_BASE_COLUMN_NAME ||
           field == SQL_DESC_BASE_TABLE_NAME ||
           (field >= SQL_DESC_DATETIME_INTERVAL_PRECISION && field <= SQL_DESC_LOCAL_TYPE_NAME) ||
           field == SQL_DESC_NUM_PREC_RADIX || field == SQL_DESC_TYPE || field == SQL_DESC_LENGTH ||
           (field >= SQL_DESC_PRECISION && field <= SQL_DESC_NULLABLE) ||
           (field >= SQL_DESC_NAME && field <= SQL_DESC_OCTET_LENGTH) ||
           (field >= DescriptorHelper::FIELD_DATA_SOURCE_TYPE && field <= DescriptorHelper::FIELD_DATA_TYPE_VERSION);
}

void ImplRowDescriptor::GetField(IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                                 int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters)
{
    CriticalSectionLock lock(GetLock());
    // Header fields come first because they need no column: recNumber is ignored, and fields other
    // than the count can be read before a result exists.
    if (DescriptorHelper::IsImplHeaderField(field))
    {
        if (field == SQL_DESC_COUNT)
        {
            if (!m_populated)
            {
                throw ErrorException(DIAG_STMT_NOT_PREPARED, ODBC_ERROR, kelvra_wstring("StmtNotPrep"), -1, -1);
            }
            if (m_header.m_count == 0)
            {
                throw NoDataException(OdbcErrInvalidDescCount);
            }
        }
        m_header.GetField(field, value, stringLength);
        return;
    }
    if (!IsRecordField(field))
    {
        // These header fields are refused before the column lookup, so the error is the same
        // whatever the record number is.
        if (field == SQL_DESC_ARRAY_SIZE || field == SQL_DESC_BIND_OFFSET_PTR || field == SQL_DESC_BIND_TYPE)
        {
            ThrowFieldIdentError();
        }
        // This path runs before the populated and bookmark checks below. Without a result, or for
        // record 0, GetColumn therefore throws NoDataException rather than one of their errors.
        const SqlTypeMetadata& metadata = *GetColumn(recNumber)->GetMetadata();
        const std::map<int16_t, AttributeType>& customFields = metadata.GetCustomFields();
        // Which driver-defined fields exist depends on the column's SQL type, so the same field
        // number can work for one column and be refused for another.
        if (customFields.find(field) == customFields.end())
        {
            ThrowFieldIdentError();
        }
        Attributes::ExtractAttrData(listener, metadata.GetField(field), bufferLength, value, stringLength);
        return;
    }
    // Tested before the record number, so an unprepared statement reports that even for record 0.
    // GetRecord tests the two in the opposite order.
    if (!m_populated)
    {
        throw ErrorException(DIAG_STMT_NOT_PREPARED, ODBC_ERROR, kelvra_wstring("StmtNotPrep"), -1, -1);
    }
    if (recNumber == 0)
    {
        // Bookmarks cannot be switched on (SQL_ATTR_USE_BOOKMARKS takes only off).
        ThrowBookmarkError();
    }
    GetColumnField(listener, *GetColumn(recNumber), field, value, bufferLength, stringLength, lengthsInCharacters);
}

// Expects the caller to hold the lock and to have found the column. The casts in the cases select
// the integer type handed to WriteField, so changing one can change what is written to the
// caller's buffer.
void ImplRowDescriptor::GetColumnField(IWarningListener* listener, const DSI::IColumn& column, int16_t field,
                                       void* value, int32_t bufferLength, int32_t* stringLength,
                                       bool lengthsInCharacters)
{
    const SqlTypeMetadata& metadata = *column.GetMetadata();
    const int16_t sqlType = metadata.GetSqlType();
    const uint32_t columnSize = column.GetColumnSize();
    const auto text = [&](const kelvra_wstring& string) {
        DescriptorHelper::ExtractStringData(listener, string, bufferLength, value, stringLength,
                                            lengthsInCharacters);
    };
    kelvra_wstring string;
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
        // Only the concise type is adapted to the application's ODBC version; the verbose type and
        // the interval code are derived from the unadapted SQL type.
        WriteField(value, stringLength,
                   DescriptorHelper::AdaptConciseTypeWithOdbcVersion(sqlType, m_diagnostics.GetODBCVersion()));
        return;
    case SQL_DESC_TYPE:
        WriteField(value, stringLength, DescriptorHelper::GetDescTypeFromConciseType(sqlType));
        return;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
        WriteField(value, stringLength, DescriptorHelper::GetIntervalCodeFromConciseType(sqlType));
        return;
    case SQL_COLUMN_LENGTH:
    case SQL_DESC_OCTET_LENGTH:
    {
        // Wide text travels in the driver manager's width: 2 bytes a unit under
        // unixODBC, 4 under iODBC.
        int64_t octetLength = static_cast<int64_t>(metadata.GetOctetLength());
        if (metadata.IsWideCharacterType())
        {
            // A wide column of size 10 reports 20 bytes with 2-byte units and 40 with 4-byte
            // units. Widening before the multiplication matters for huge columns: 2000000000 times
            // 4 does not fit in 32 bits.
            octetLength = static_cast<int64_t>(columnSize) *
                          EncodingInfo::GetNumBytesInCodeUnit(kelvra_wstring::s_driverManagerEncoding);
        }
        else if (metadata.IsCharacterType() || metadata.IsBinaryType())
        {
            octetLength = columnSize;
        }
        WriteField(value, stringLength, octetLength);
        return;
    }
    case SQL_COLUMN_PRECISION:
    case SQL_DESC_DATETIME_INTERVAL_PRECISION:
        // The source depends on the type: exact numerics give their precision, intervals the value
        // shared with length, and the rest the column size. SQL_DESC_PRECISION below differs for
        // intervals, where it takes the metadata's precision.
        WriteField(value, stringLength,
                   metadata.IsExactNumericType()
                       ? static_cast<int32_t>(metadata.GetPrecision())
                       : (metadata.IsIntervalType() ? static_cast<int32_t>(metadata.GetLengthOrIntervalPrecision())
                                                    : static_cast<int32_t>(columnSize)));
        return;
    case SQL_COLUMN_SCALE:
    case SQL_DESC_SCALE:
        // Time and interval types keep their fractional digits as precision, so a time type with
        // precision 6 reports scale 6 whatever GetScale holds.
        WriteField(value, stringLength,
                   metadata.IsTimeType() || metadata.IsIntervalType() ? metadata.GetPrecision() : metadata.GetScale());
        return;
    case SQL_DESC_DISPLAY_SIZE:
        WriteField(value, stringLength, static_cast<int64_t>(metadata.GetDisplaySize(columnSize)));
        return;
    case SQL_DESC_LENGTH:
        // Exact numerics report digits, so a DECIMAL(10,2) gives 10; other types report the column
        // size.
        WriteField(value, stringLength,
                   metadata.IsExactNumericType() ? static_cast<uint64_t>(static_cast<int64_t>(metadata.GetPrecision()))
                                                 : static_cast<uint64_t>(columnSize));
        return;
    case SQL_DESC_PRECISION:
        WriteField(value, stringLength,
                   metadata.IsApproximateNumericType() || metadata.IsExactNumericType() || metadata.IsIntervalType() ||
                           metadata.IsDatetimeType()
                       ? metadata.GetPrecision()
                       : static_cast<int16_t>(columnSize));
        return;
    case SQL_DESC_UNSIGNED:
        WriteField(value, stringLength, static_cast<int16_t>(metadata.IsUnsigned() ? 1 : 0));
        return;
    case SQL_DESC_FIXED_PREC_SCALE:
        WriteField(value, stringLength, static_cast<int16_t>(metadata.IsFixedPrecScale() ? 1 : 0));
        return;
    case SQL_DESC_UPDATABLE:
        WriteField(value, stringLength, CheckedValue(column.GetUpdatable(), 2, "SQL_DESC_UPDATABLE"));
        return;
    case SQL_DESC_AUTO_UNIQUE_VALUE:
        WriteField(value, stringLength, static_cast<int32_t>(column.IsAutoUnique() ? 1 : 0));
        return;
    case SQL_DESC_CASE_SENSITIVE:
        WriteField(value, stringLength, static_cast<int32_t>(column.IsCaseSensitive() ? 1 : 0));
        return;
    case SQL_DESC_SEARCHABLE:
        WriteField(value, stringLength, CheckedValue(column.GetSearchable(), 3, "SQL_DESC_SEARCHABLE"));
        return;
    case SQL_DESC_NULLABLE:
        WriteField(value, stringLength, CheckedValue(column.IsNullable(), 2, "SQL_DESC_NULLABLE"));
        return;
    case SQL_DESC_TYPE_NAME:
        text(metadata.GetTypeName());
        return;
    case SQL_DESC_LITERAL_PREFIX:
        text(metadata.GetLiteralPrefix());
        return;
    case SQL_DESC_LITERAL_SUFFIX:
        text(metadata.GetLiteralSuffix());
        return;
    case SQL_DESC_LOCAL_TYPE_NAME:
        text(metadata.GetLocalTypeName());
        return;
    case SQL_DESC_TABLE_NAME:
    case SQL_DESC_BASE_TABLE_NAME:
        // Both table name fields get the same answer, as the column is asked for only one table
        // name.
        column.GetTableName(string);
        text(string);
        return;
    case SQL_DESC_SCHEMA_NAME:
        column.GetSchemaName(string);
        text(string);
        return;
    case SQL_DESC_CATALOG_NAME:
        column.GetCatalogName(string);
        text(string);
        return;
    case SQL_DESC_LABEL:
        column.GetLabel(string);
        text(string);
        return;
    case SQL_DESC_BASE_COLUMN_NAME:
        column.GetName(string);
        text(string);
        return;
    case SQL_DESC_NAME:
        // An unnamed column is not asked for its name, so the string stays as constructed. A null
        // string is replaced by an empty one before it is extracted.
        if (!column.IsUnnamed())
        {
            column.GetName(string);
        }
        text(string.IsNull() ? kelvra_wstring("") : string);
        return;
    case SQL_DESC_UNNAMED:
        WriteField(value, stringLength, static_cast<int16_t>(column.IsUnnamed() ? SQL_UNNAMED : SQL_NAMED));
        return;
    case SQL_DESC_NUM_PREC_RADIX:
        WriteField(value, stringLength, metadata.GetNumPrecRadix());
        return;
    case DescriptorHelper::FIELD_DATA_SOURCE_TYPE:
        WriteField(value, stringLength, metadata.GetDataSourceType());
        return;
    case DescriptorHelper::FIELD_ENCODING:
        WriteField(value, stringLength, static_cast<int32_t>(metadata.GetEncoding()));
        return;
    case DescriptorHelper::FIELD_DATA_TYPE_VERSION:
        WriteField(value, stringLength, metadata.GetDataTypeVersion());
        return;
    default:
        ThrowFieldIdentError();
    }
}

// Null outputs are skipped, and the others are written one by one straight into the caller's
// variables. If a later field throws, such as nullability outside its range, the earlier outputs
// have already been filled.
void ImplRowDescriptor::GetRecord(IWarningListener* listener, uint16_t recNumber, void* name, int16_t bufferLength,
                                  int16_t* stringLength, int16_t* type, int16_t* subType, SQLLEN* length,
                                  int16_t* precision, int16_t* scale, int16_t* nullable)
{
    CriticalSectionLock lock(GetLock());
    if (recNumber == 0)
    {
        ThrowBookmarkError();
    }
    if (!m_populated)
    {
        throw ErrorException(DIAG_STMT_NOT_PREPARED, ODBC_ERROR, kelvra_wstring("StmtNotPrep"), -1, -1);
    }
    const DSI::IColumn& column = *GetColumn(recNumber);
    if (name != nullptr || stringLength != nullptr)
    {
        // The name length is collected in 32 bits, since the caller's variable has only 16; a
        // length of 40000 is then reported as 32767. It counts characters, because the last
        // argument is true. A null name with a non-null stringLength asks for the length alone.
        int32_t nameLength = 0;
        GetColumnField(listener, column, SQL_DESC_NAME, name, bufferLength, &nameLength, true);
        if (stringLength != nullptr)
        {
            *stringLength = static_cast<int16_t>(nameLength > INT16_MAX ? INT16_MAX : nameLength);
        }
    }
    if (type != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_TYPE, type, 0, nullptr, false);
    }
    if (subType != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_DATETIME_INTERVAL_CODE, subType, 0, nullptr, false);
    }
    if (length != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_OCTET_LENGTH, length, 0, nullptr, false);
    }
    if (precision != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_PRECISION, precision, 0, nullptr, false);
    }
    if (scale != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_SCALE, scale, 0, nullptr, false);
    }
    if (nullable != nullptr)
    {
        GetColumnField(listener, column, SQL_DESC_NULLABLE, nullable, 0, nullptr, false);
    }
}

} // namespace ODBC
} // namespace Kelvra
