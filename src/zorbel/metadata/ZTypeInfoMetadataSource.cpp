#include "zorbel/metadata/ZTypeInfoMetadataSource.h"

#include "dsi/utilities/DSITypeUtilities.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "zorbel/Zorbel.h"
#include "zorbel/metadata/MetadataOutput.h"

#include <sqlext.h>

#include <algorithm>

namespace ZorbelODBC {

using Kelvra::Support::kelvra_wstring;

namespace {

const char* const QUOTE = "'";
// The largest precision of the engines' decimal type (Hive, Spark SQL and
// Presto alike).
const int64_t MAX_DECIMAL_PRECISION = 38;
const char* const MAX_LENGTH = "max length";

bool OutputOrNull(int64_t value, Kelvra::Support::SqlData* data)
{
    return value == -1 ? MetadataOutput::Null(data) : MetadataOutput::Number(value, data);
}

bool OutputText(const char* text, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    return text == nullptr ? MetadataOutput::Null(data) : MetadataOutput::Text(text, data, offset, maxSize);
}

} // namespace

ZTypeInfoMetadataSource::ZTypeInfoMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                 InterfaceType type, bool isOdbc3, long long maxCharLength)
    : DSIMetadataSource(restrictions), m_current(0), m_started(false), m_maxCharLength(maxCharLength)
{
    InitializeData(type, isOdbc3);
}

ZTypeInfoMetadataSource::~ZTypeInfoMetadataSource()
{
}

void ZTypeInfoMetadataSource::InitializeData(InterfaceType type, bool isOdbc3)
{
    const bool wide = type == INTERFACE_PRESTO || type == INTERFACE_SQL_COMMAND;
    const kelvra_wstring& characterName = wide ? Z_NAME_VARCHAR : Z_NAME_STRING;
    m_rows.clear();
    m_rows.reserve(14);
    auto add = [this](int16_t dataType, const kelvra_wstring& name) -> _SQLTypeInfo& {
        _SQLTypeInfo row;
        row.m_dataType = dataType;
        row.m_typeName = name;
        row.m_searchable = 2;
        m_rows.push_back(row);
        return m_rows.back();
    };
    auto character = [&](int16_t dataType) {
        _SQLTypeInfo& row = add(dataType, characterName);
        row.m_literalPrefix = QUOTE;
        row.m_literalSuffix = QUOTE;
        row.m_createParams = MAX_LENGTH;
        row.m_caseSensitive = 1;
        row.m_searchable = 3;
    };

    character(SQL_WVARCHAR);
    add(SQL_BIT, Z_NAME_BIT);
    add(isOdbc3 ? SQL_TYPE_DATE : SQL_DATE, Z_NAME_DATE);
    add(SQL_INTEGER, Z_NAME_INT);
    add(SQL_REAL, Z_NAME_REAL);
    add(SQL_DECIMAL, Z_NAME_DECIMAL).m_maximumScale = 10;
    if (wide)
    {
        add(SQL_BIGINT, Z_NAME_BIGINT);
        add(isOdbc3 ? SQL_TYPE_TIME : SQL_TIME, Z_NAME_TIME);
        add(SQL_INTERVAL_YEAR_TO_MONTH, Z_NAME_INTERVAL_YEAR_TO_MONTH);
        add(SQL_INTERVAL_DAY_TO_SECOND, Z_NAME_INTERVAL_DAY_TO_SECOND);
    }
    add(SQL_VARBINARY, wide ? Z_NAME_VARBINARY : Z_NAME_BINARY).m_searchable = 3;
    add(SQL_DOUBLE, Z_NAME_DOUBLE);
    character(SQL_VARCHAR);
    _SQLTypeInfo& timestamp = add(isOdbc3 ? SQL_TYPE_TIMESTAMP : SQL_TIMESTAMP, Z_NAME_TIMESTAMP);
    timestamp.m_literalPrefix = QUOTE;
    timestamp.m_literalSuffix = QUOTE;
    timestamp.m_searchable = 3;
    timestamp.m_minimumScale = 9;
    timestamp.m_maximumScale = 9;
    // Applications (and SQLGetTypeInfo's own DATA_TYPE argument) find a type's
    // rows by their place in this order; each type has one row.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const _SQLTypeInfo& a, const _SQLTypeInfo& b) { return a.m_dataType < b.m_dataType; });
}

void ZTypeInfoMetadataSource::CloseCursor()
{
    m_started = false;
}

bool ZTypeInfoMetadataSource::Move(Kelvra::DSI::DSIDirection, int64_t)
{
    if (!m_started)
    {
        m_started = true;
        m_current = 0;
    }
    else if (m_current < m_rows.size())
    {
        ++m_current;
    }
    return m_current < m_rows.size();
}

bool ZTypeInfoMetadataSource::GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data,
                                          int64_t offset, int64_t maxSize)
{
    using namespace Kelvra::DSI;
    if (!m_started || m_current >= m_rows.size())
    {
        return MetadataOutput::Null(data);
    }
    const _SQLTypeInfo& row = m_rows[m_current];
    const int16_t t = row.m_dataType;
    const Kelvra::Support::SqlDataTypeUtilities& types = Kelvra::Support::SqlDataTypeUtilities::GetProcessWide();
    const bool numeric = types.IsApproximateNumericType(t) || types.IsExactNumericType(t) || types.IsIntegerType(t);
    const bool scaled = types.IsExactNumericType(t) || types.IsIntegerType(t) || t == SQL_TIME || t == SQL_TIMESTAMP ||
                        t == SQL_TYPE_TIME || t == SQL_TYPE_TIMESTAMP;
    switch (tag)
    {
    case DSI_DATA_TYPE_COLUMN_TAG: return MetadataOutput::Number(t, data);
    case DSI_TYPE_NAME_COLUMN_TAG:
    case DSI_LOCAL_TYPE_NAME_COLUMN_TAG:
        data->SetNull(false);
        return DSITypeUtilities::OutputWVarCharStringData(row.m_typeName, data, offset, maxSize);
    case DSI_COLUMN_SIZE_COLUMN_TAG:
    {
        int64_t size;
        if (types.IsCharacterType(t) || types.IsWideCharacterType(t) || types.IsBinaryType(t))
        {
            size = m_maxCharLength;
        }
        else if (t == SQL_FLOAT || t == SQL_DOUBLE)
        {
            size = 53;
        }
        else if (t == SQL_REAL)
        {
            size = 24;
        }
        else if (t == SQL_TIMESTAMP || t == SQL_TYPE_TIMESTAMP)
        {
            size = row.m_minimumScale == 0 ? 19 : 20 + row.m_minimumScale;
        }
        else if (t == SQL_TIME || t == SQL_TYPE_TIME)
        {
            size = 8; // hh:mm:ss, no fraction (the row's scales are 0)
        }
        else if (t == SQL_DECIMAL)
        {
            size = MAX_DECIMAL_PRECISION;
        }
        else
        {
            size = types.GetColumnSizeForSqlType(t, false);
        }
        return MetadataOutput::Number(size, data);
    }
    case DSI_NUM_PREC_RADIX_COLUMN_TAG:
        if (types.IsApproximateNumericType(t))
        {
            return MetadataOutput::Number(2, data);
        }
        return types.IsExactNumericType(t) || types.IsIntegerType(t) ? MetadataOutput::Number(10, data)
                                                                     : MetadataOutput::Null(data);
    case DSI_NULLABLE_COLUMN_TAG: return MetadataOutput::Number(row.m_nullable, data);
    case DSI_SQL_DATA_TYPE_COLUMN_TAG: return MetadataOutput::Number(types.GetVerboseTypeFromConciseType(t), data);
    case DSI_SQL_DATETIME_SUB_COLUMN_TAG:
    {
        const int16_t sub = types.GetIntervalCodeFromConciseType(t);
        return sub == 0 ? MetadataOutput::Null(data) : MetadataOutput::Number(sub, data);
    }
    case DSI_LITERAL_PREFIX_COLUMN_TAG: return OutputText(row.m_literalPrefix, data, offset, maxSize);
    case DSI_LITERAL_SUFFIX_COLUMN_TAG: return OutputText(row.m_literalSuffix, data, offset, maxSize);
    case DSI_CREATE_PARAMS_COLUMN_TAG: return OutputText(row.m_createParams, data, offset, maxSize);
    case DSI_CASE_SENSITIVE_COLUMN_TAG: return MetadataOutput::Number(row.m_caseSensitive, data);
    case DSI_SEARCHABLE_COLUMN_TAG: return MetadataOutput::Number(row.m_searchable, data);
    case DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG:
        return numeric ? OutputOrNull(row.m_unsignedAttribute, data) : MetadataOutput::Null(data);
    case DSI_FIXED_PREC_SCALE_COLUMN_TAG: return MetadataOutput::Number(row.m_fixedPrecScale, data);
    case DSI_AUTO_UNIQUE_VALUE_COLUMN_TAG:
        return numeric ? OutputOrNull(row.m_autoUniqueValue, data) : MetadataOutput::Null(data);
    case DSI_MINIMUM_SCALE_COLUMN_TAG:
        return scaled ? MetadataOutput::Number(row.m_minimumScale, data) : MetadataOutput::Null(data);
    case DSI_MAXIMUM_SCALE_COLUMN_TAG:
        return scaled ? MetadataOutput::Number(row.m_maximumScale, data) : MetadataOutput::Null(data);
    case DSI_INTERVAL_PRECISION_COLUMN_TAG: return OutputOrNull(row.m_intervalPrecision, data);
    case DSI_USER_DATA_TYPE_COLUMN_TAG: return MetadataOutput::Number(0, data);
    default: MetadataOutput::RaiseBadTag(tag);
    }
}

} // namespace ZorbelODBC
