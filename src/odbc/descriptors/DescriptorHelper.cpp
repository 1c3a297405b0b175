#include "odbc/descriptors/DescriptorHelper.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>

#include <map>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

struct FieldInfo
{
    int16_t id;
    const char* name;
    DescFieldType type;
};

// Every field the descriptors know; 30 and 31 have no value type of their own.
const FieldInfo FIELDS[] = {
    {SQL_DESC_CONCISE_TYPE, "SQL_DESC_CONCISE_TYPE", DESC_FIELD_INT16},
    {SQL_COLUMN_LENGTH, "SQL_COLUMN_LENGTH", DESC_FIELD_INT_NATIVE},
    {SQL_COLUMN_PRECISION, "SQL_COLUMN_PRECISION", DESC_FIELD_INT32},
    {SQL_COLUMN_SCALE, "SQL_COLUMN_SCALE", DESC_FIELD_INT16},
    {SQL_DESC_DISPLAY_SIZE, "SQL_DESC_DISPLAY_SIZE", DESC_FIELD_INT_NATIVE},
    {SQL_DESC_UNSIGNED, "SQL_DESC_UNSIGNED", DESC_FIELD_INT16},
    {SQL_DESC_FIXED_PREC_SCALE, "SQL_DESC_FIXED_PREC_SCALE", DESC_FIELD_INT16},
    {SQL_DESC_UPDATABLE, "SQL_DESC_UPDATABLE", DESC_FIELD_INT16},
    {SQL_DESC_AUTO_UNIQUE_VALUE, "SQL_DESC_AUTO_UNIQUE_VALUE", DESC_FIELD_INT32},
    {SQL_DESC_CASE_SENSITIVE, "SQL_DESC_CASE_SENSITIVE", DESC_FIELD_INT32},
    {SQL_DESC_SEARCHABLE, "SQL_DESC_SEARCHABLE", DESC_FIELD_INT16},
    {SQL_DESC_TYPE_NAME, "SQL_DESC_TYPE_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_TABLE_NAME, "SQL_DESC_TABLE_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_SCHEMA_NAME, "SQL_DESC_SCHEMA_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_CATALOG_NAME, "SQL_DESC_CATALOG_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_LABEL, "SQL_DESC_LABEL", DESC_FIELD_WSTRING},
    {SQL_DESC_ARRAY_SIZE, "SQL_DESC_ARRAY_SIZE", DESC_FIELD_UINT_NATIVE},
    {SQL_DESC_ARRAY_STATUS_PTR, "SQL_DESC_ARRAY_STATUS_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_BASE_COLUMN_NAME, "SQL_DESC_BASE_COLUMN_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_BASE_TABLE_NAME, "SQL_DESC_BASE_TABLE_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_BIND_OFFSET_PTR, "SQL_DESC_BIND_OFFSET_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_BIND_TYPE, "SQL_DESC_BIND_TYPE", DESC_FIELD_UINT_NATIVE},
    {SQL_DESC_DATETIME_INTERVAL_PRECISION, "SQL_DESC_DATETIME_INTERVAL_PRECISION", DESC_FIELD_INT32},
    {SQL_DESC_LITERAL_PREFIX, "SQL_DESC_LITERAL_PREFIX", DESC_FIELD_WSTRING},
    {SQL_DESC_LITERAL_SUFFIX, "SQL_DESC_LITERAL_SUFFIX", DESC_FIELD_WSTRING},
    {SQL_DESC_LOCAL_TYPE_NAME, "SQL_DESC_LOCAL_TYPE_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_MAXIMUM_SCALE, "SQL_DESC_MAXIMUM_SCALE", DESC_FIELD_NONE},
    {SQL_DESC_MINIMUM_SCALE, "SQL_DESC_MINIMUM_SCALE", DESC_FIELD_NONE},
    {SQL_DESC_NUM_PREC_RADIX, "SQL_DESC_NUM_PREC_RADIX", DESC_FIELD_INT32},
    {SQL_DESC_PARAMETER_TYPE, "SQL_DESC_PARAMETER_TYPE", DESC_FIELD_INT16},
    {SQL_DESC_ROWS_PROCESSED_PTR, "SQL_DESC_ROWS_PROCESSED_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_ROWVER, "SQL_DESC_ROWVER", DESC_FIELD_INT16},
    {SQL_DESC_COUNT, "SQL_DESC_COUNT", DESC_FIELD_INT16},
    {SQL_DESC_TYPE, "SQL_DESC_TYPE", DESC_FIELD_INT16},
    {SQL_DESC_LENGTH, "SQL_DESC_LENGTH", DESC_FIELD_UINT_NATIVE},
    {SQL_DESC_OCTET_LENGTH_PTR, "SQL_DESC_OCTET_LENGTH_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_PRECISION, "SQL_DESC_PRECISION", DESC_FIELD_INT16},
    {SQL_DESC_SCALE, "SQL_DESC_SCALE", DESC_FIELD_INT16},
    {SQL_DESC_DATETIME_INTERVAL_CODE, "SQL_DESC_DATETIME_INTERVAL_CODE", DESC_FIELD_INT16},
    {SQL_DESC_NULLABLE, "SQL_DESC_NULLABLE", DESC_FIELD_INT16},
    {SQL_DESC_INDICATOR_PTR, "SQL_DESC_INDICATOR_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_DATA_PTR, "SQL_DESC_DATA_PTR", DESC_FIELD_POINTER},
    {SQL_DESC_NAME, "SQL_DESC_NAME", DESC_FIELD_WSTRING},
    {SQL_DESC_UNNAMED, "SQL_DESC_UNNAMED", DESC_FIELD_INT16},
    {SQL_DESC_OCTET_LENGTH, "SQL_DESC_OCTET_LENGTH", DESC_FIELD_INT_NATIVE},
    {SQL_DESC_ALLOC_TYPE, "SQL_DESC_ALLOC_TYPE", DESC_FIELD_INT16},
    {DescriptorHelper::FIELD_DATA_SOURCE_TYPE, "SQL_DESC_DATA_SOURCE_TYPE", DESC_FIELD_INT16},
    {DescriptorHelper::FIELD_ENCODING, nullptr, DESC_FIELD_INT32},
    {DescriptorHelper::FIELD_DATA_TYPE_VERSION, nullptr, DESC_FIELD_INT16},
};

std::map<int16_t, const char*> MakeFieldStrings()
{
    std::map<int16_t, const char*> names;
    for (const FieldInfo& field : FIELDS)
    {
        if (field.name != nullptr)
        {
            names[field.id] = field.name;
        }
    }
    return names;
}

const std::map<int16_t, const FieldInfo*>& FieldTable()
{
    static const std::map<int16_t, const FieldInfo*> table = [] {
        std::map<int16_t, const FieldInfo*> made;
        for (const FieldInfo& field : FIELDS)
        {
            made[field.id] = &field;
        }
        return made;
    }();
    return table;
}

const FieldInfo* FindField(int16_t field)
{
    const std::map<int16_t, const FieldInfo*>& table = FieldTable();
    const std::map<int16_t, const FieldInfo*>::const_iterator found = table.find(field);
    return found != table.end() ? found->second : nullptr;
}

} // namespace

const kelvra_wstring OdbcErrDescFieldNotSupported("DescFieldNotSupported");
const kelvra_wstring OdbcErrInvalidOutputBuff("InvalidOutputBuff");
const kelvra_wstring OdbcErrInvalidDescCount("InvalidDescCount");

const std::map<int16_t, const char*> DescriptorHelper::s_descFieldStrings = MakeFieldStrings();

int16_t DescriptorHelper::GetDescTypeFromConciseType(int16_t conciseType)
{
    if ((conciseType >= SQL_DATE && conciseType <= SQL_TIMESTAMP) ||
        (conciseType >= SQL_TYPE_DATE && conciseType <= SQL_TYPE_TIMESTAMP))
    {
        return SQL_DATETIME;
    }
    if (conciseType >= SQL_INTERVAL_YEAR && conciseType <= SQL_INTERVAL_MINUTE_TO_SECOND)
    {
        return SQL_INTERVAL;
    }
    return conciseType;
}

int16_t DescriptorHelper::GetIntervalCodeFromConciseType(int16_t conciseType)
{
    switch (conciseType)
    {
    case SQL_DATE:
    case SQL_TYPE_DATE:
    case SQL_INTERVAL_YEAR:
        return 1;
    case SQL_TIME:
    case SQL_TYPE_TIME:
    case SQL_INTERVAL_MONTH:
        return 2;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
    case SQL_INTERVAL_DAY:
        return 3;
    default:
        break;
    }
    if (conciseType >= SQL_INTERVAL_HOUR && conciseType <= SQL_INTERVAL_MINUTE_TO_SECOND)
    {
        return static_cast<int16_t>(conciseType - 100);
    }
    return 0;
}

int16_t DescriptorHelper::GetConciseTypeForDatetimeSubcode(int16_t code)
{
    if (!IsDatetimeCode(code))
    {
        throw ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, ODBC_ERROR, kelvra_wstring("InvalidDatetimeSubcodeIdent"),
                             -1, -1);
    }
    return static_cast<int16_t>(90 + code);
}

int16_t DescriptorHelper::GetConciseTypeForIntervalSubcode(int16_t code)
{
    if (!IsIntervalCode(code))
    {
        throw ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, ODBC_ERROR, kelvra_wstring("InvalidIntevalSubcodeIdent"),
                             -1, -1);
    }
    return static_cast<int16_t>(100 + code);
}

bool DescriptorHelper::IsDatetimeCode(int16_t code)
{
    return code >= SQL_CODE_DATE && code <= SQL_CODE_TIMESTAMP;
}

bool DescriptorHelper::IsIntervalCode(int16_t code)
{
    return code >= SQL_CODE_YEAR && code <= SQL_CODE_MINUTE_TO_SECOND;
}

bool DescriptorHelper::IsStringField(int16_t field)
{
    return GetStandardFieldType(field) == DESC_FIELD_WSTRING;
}

bool DescriptorHelper::IsImplHeaderField(int16_t field)
{
    switch (field)
    {
    case SQL_DESC_ARRAY_STATUS_PTR:
    case SQL_DESC_ROWS_PROCESSED_PTR:
    case SQL_DESC_COUNT:
    case SQL_DESC_ALLOC_TYPE:
        return true;
    default:
        return false;
    }
}

bool DescriptorHelper::IsMissingField(const ErrorException& error)
{
    return error.GetStateKey() == DIAG_INVALID_DSCPTR_FIELD_IDENT;
}

DescFieldType DescriptorHelper::GetStandardFieldType(int16_t field)
{
    const FieldInfo* info = FindField(field);
    return info != nullptr ? info->type : DESC_FIELD_NONE;
}

DescFieldType DescriptorHelper::GetFieldType(int16_t field, const SqlDataTypeUtilities& utilities)
{
    const DescFieldType type = GetStandardFieldType(field);
    if (type != DESC_FIELD_NONE)
    {
        return type;
    }
    return MapToDescFieldType(utilities.GetCustomMetadataFieldType(field));
}

DescFieldType DescriptorHelper::MapToDescFieldType(AttributeType type)
{
    switch (type)
    {
    case ATTR_POINTER:
        return DESC_FIELD_POINTER;
    case ATTR_WSTRING:
        return DESC_FIELD_WSTRING;
    case ATTR_INT32:
        return DESC_FIELD_INT32;
    case ATTR_UINT32:
        return DESC_FIELD_UINT32;
    case ATTR_INT16:
        return DESC_FIELD_INT16;
    case ATTR_UINT16:
        return DESC_FIELD_UINT16;
    case ATTR_INT_NATIVE:
        return DESC_FIELD_INT_NATIVE;
    case ATTR_UINT_NATIVE:
        return DESC_FIELD_UINT_NATIVE;
    }
    throw ErrorException(DIAG_INVALID_DSCPTR_FIELD_IDENT, ODBC_ERROR, kelvra_wstring("InvalidDescFieldIdent"), -1, -1);
}

int16_t DescriptorHelper::AdaptConciseTypeWithOdbcVersion(int16_t conciseType, uint32_t odbcVersion)
{
    switch (odbcVersion)
    {
    case SQL_OV_ODBC2:
        if (conciseType >= SQL_TYPE_DATE && conciseType <= SQL_TYPE_TIMESTAMP)
        {
            return static_cast<int16_t>(conciseType - (SQL_TYPE_DATE - SQL_DATE));
        }
        return conciseType;
    case SQL_OV_ODBC3:
    case SQL_OV_ODBC3_80:
        if (conciseType >= SQL_DATE && conciseType <= SQL_TIMESTAMP)
        {
            return static_cast<int16_t>(conciseType + (SQL_TYPE_DATE - SQL_DATE));
        }
        return conciseType;
    default:
        throw ODBCInternalException(kelvra_wstring("GenErr1"),
                                    std::vector<kelvra_wstring>(1, kelvra_wstring("Invalid ODBC version value.")));
    }
}

void DescriptorHelper::ExtractStringData(IWarningListener* listener, const kelvra_wstring& text, int32_t bufferLength,
                                         void* out, int32_t* outLength, bool lengthsInCharacters)
{
    int length = 0;
    KelvraWStringHelper::ExtractWStringForODBCReturnValue(text, lengthsInCharacters, out, static_cast<int>(bufferLength),
                                                          &length, listener, nullptr);
    if (outLength != nullptr)
    {
        *outLength = length;
    }
}

const char* DescriptorHelper::GetFieldName(int16_t field)
{
    const std::map<int16_t, const char*>::const_iterator found = s_descFieldStrings.find(field);
    return found != s_descFieldStrings.end() ? found->second : "Unknown FieldIdentifier";
}

} // namespace ODBC
} // namespace Kelvra
