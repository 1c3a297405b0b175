#include "zorbel/metadata/ZColumnsMetadataSource.h"

#include "dsi/utilities/DSITypeUtilities.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "zorbel/metadata/CatalogMetadata.h"
#include "zorbel/metadata/ColumnCache.h"
#include "zorbel/metadata/MetadataOutput.h"
#include "zorbel/rest/ServiceTypes.h"

#include <sqlext.h>

namespace ZorbelODBC {

namespace {

const int64_t NO_VALUE = INT64_MIN;
const Kelvra::Support::kelvra_wstring NULLABLE_YES("YES");

// The type-dependent columns of one SQL type; NO_VALUE for NULL.
struct TypeColumns
{
    int64_t m_columnSize;
    int64_t m_bufferLength;
    int64_t m_decimalDigits;
    int64_t m_radix;
    int64_t m_datetimeSub;
    int64_t m_octetLength;
};

TypeColumns ColumnsOf(int16_t type, const std::string& typeText, int64_t maxLength)
{
    const Kelvra::Support::SqlDataTypeUtilities& types = Kelvra::Support::SqlDataTypeUtilities::GetProcessWide();
    TypeColumns c = {0, 0, NO_VALUE, NO_VALUE, NO_VALUE, NO_VALUE};
    const bool text = types.IsCharacterType(type) || types.IsWideCharacterType(type) || types.IsBinaryType(type);
    const bool timestamp = type == SQL_TIMESTAMP || type == SQL_TYPE_TIMESTAMP;
    const bool time = type == SQL_TIME || type == SQL_TYPE_TIME;

    if (text)
    {
        c.m_columnSize = maxLength;
        c.m_bufferLength = maxLength;
        c.m_octetLength = maxLength;
    }
    else if (type == SQL_FLOAT || type == SQL_DOUBLE)
    {
        c.m_columnSize = 53;
    }
    else if (type == SQL_REAL)
    {
        c.m_columnSize = 24;
    }
    else if (timestamp)
    {
        c.m_columnSize = 29;
    }
    else if (time)
    {
        c.m_columnSize = 8; // hh:mm:ss
    }
    else
    {
        c.m_columnSize = types.GetColumnSizeForSqlType(type, false);
    }

    switch (type)
    {
    case SQL_BIT: c.m_bufferLength = 1; break;
    case SQL_BIGINT: c.m_bufferLength = 20; break;
    case SQL_DECIMAL: c.m_bufferLength = 38; break;
    case SQL_INTEGER:
    case SQL_REAL: c.m_bufferLength = 4; break;
    case SQL_DOUBLE: c.m_bufferLength = 8; break;
    case SQL_DATE:
    case SQL_TYPE_DATE:
    case SQL_TIME:
    case SQL_TYPE_TIME: c.m_bufferLength = 6; break;
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: c.m_bufferLength = 16; break;
    case SQL_INTERVAL_YEAR_TO_MONTH:
    case SQL_INTERVAL_DAY_TO_SECOND: c.m_bufferLength = 34; break;
    default: break;
    }

    if (types.IsExactNumericType(type))
    {
        // The precision and scale of the type text itself (bare decimal 10, 0).
        c.m_columnSize = getPrecision(typeText);
        c.m_decimalDigits = getScale(typeText);
        c.m_radix = 10;
    }
    else if (types.IsIntegerType(type))
    {
        c.m_decimalDigits = 0;
        c.m_radix = 10;
    }
    else if (types.IsApproximateNumericType(type))
    {
        c.m_radix = 2;
    }
    // Digits after the point: none apply to approximate numbers and dates
    // (NULL); for times and timestamps, the digits of the seconds' fraction.
    if (time)
    {
        c.m_decimalDigits = 0;
    }
    else if (timestamp)
    {
        c.m_decimalDigits = 9;
    }
    const int16_t sub = types.GetIntervalCodeFromConciseType(type);
    if (sub != 0)
    {
        c.m_datetimeSub = sub;
    }
    return c;
}

bool IsAnswered(Kelvra::DSI::DSIOutputMetadataColumnTag tag)
{
    return (tag >= Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG && tag <= Kelvra::DSI::DSI_TABLE_NAME_COLUMN_TAG) ||
           tag == Kelvra::DSI::DSI_REMARKS_COLUMN_TAG || tag == Kelvra::DSI::DSI_COLUMN_NAME_COLUMN_TAG ||
           (tag >= Kelvra::DSI::DSI_DATA_TYPE_COLUMN_TAG && tag <= Kelvra::DSI::DSI_IS_NULLABLE_COLUMN_TAG) ||
           tag == Kelvra::DSI::DSI_USER_DATA_TYPE_COLUMN_TAG;
}

bool Output(int64_t value, Kelvra::Support::SqlData* data)
{
    return value == NO_VALUE ? MetadataOutput::Null(data) : MetadataOutput::Number(value, data);
}

} // namespace

ZColumnsMetadataSource::ZColumnsMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                               zorbel::CatalogMetadata* metadata, bool isOdbc3)
    : DSIMetadataSource(restrictions),
      m_cache(metadata->GetColumnCache()),
      m_maxCharLength(metadata->getMaxCharColLength()),
      m_isOdbc3(isOdbc3),
      m_allTables(false),
      m_started(false),
      m_column(0),
      m_sqlType(SQL_VARCHAR)
{
    std::string catalog;
    std::string schema;
    std::string table;
    const MetadataOutput::CatalogChoice choice = MetadataOutput::Catalog(m_restrictions, *metadata, catalog);
    // A schema given as a search pattern reaches us as no restriction at all
    // (the framework filters the rows by it): only a table named together with
    // its schema can be looked up directly; anything else reads every table.
    if (choice == MetadataOutput::NO_CATALOG)
    {
        // No table and no key: the first Move finds no row.
    }
    else if (MetadataOutput::Restriction(m_restrictions, Kelvra::DSI::DSI_TABLE_NAME_COLUMN_TAG, table) &&
             MetadataOutput::Restriction(m_restrictions, Kelvra::DSI::DSI_SCHEMA_NAME_COLUMN_TAG, schema))
    {
        m_table = m_cache.get(zorbel::Table(table, schema, catalog));
    }
    else
    {
        m_allTables = true;
        metadata->GetAllColumns();
        m_keys = m_cache.getAllKeys();
    }
    m_key = m_keys.begin();
}

ZColumnsMetadataSource::~ZColumnsMetadataSource()
{
}

void ZColumnsMetadataSource::CloseCursor()
{
    m_started = false;
}

bool ZColumnsMetadataSource::Move(Kelvra::DSI::DSIDirection, int64_t)
{
    if (!m_started)
    {
        m_started = true;
        if (m_allTables && !m_table)
        {
            if (m_key == m_keys.end())
            {
                return false;
            }
            m_table = m_cache.get(*m_key);
        }
    }
    else
    {
        ++m_column;
    }
    if (!m_table)
    {
        return false;
    }
    while (m_column >= static_cast<int64_t>(m_table->m_columnNames.size()))
    {
        if (!m_allTables || m_key == m_keys.end() || ++m_key == m_keys.end())
        {
            return false;
        }
        m_table = m_cache.get(*m_key);
        m_column = 0;
    }
    m_sqlType = GetSqlDataType(m_table->m_columnTypes[static_cast<size_t>(m_column)], m_isOdbc3);
    return true;
}

bool ZColumnsMetadataSource::GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data,
                                         int64_t offset, int64_t maxSize)
{
    using namespace Kelvra::DSI;
    if (!IsAnswered(tag))
    {
        MetadataOutput::RaiseBadTag(tag);
    }
    if (!m_table || m_column >= static_cast<int64_t>(m_table->m_columnNames.size()))
    {
        return MetadataOutput::Null(data);
    }
    const size_t i = static_cast<size_t>(m_column);
    switch (tag)
    {
    case DSI_CATALOG_NAME_COLUMN_TAG: return MetadataOutput::Text(m_table->m_catalog, data, offset, maxSize);
    case DSI_SCHEMA_NAME_COLUMN_TAG: return MetadataOutput::Text(m_table->m_schemaName, data, offset, maxSize);
    case DSI_TABLE_NAME_COLUMN_TAG: return MetadataOutput::Text(m_table->m_tableName, data, offset, maxSize);
    case DSI_REMARKS_COLUMN_TAG:
    case DSI_COLUMN_DEF_COLUMN_TAG: return MetadataOutput::Null(data);
    case DSI_COLUMN_NAME_COLUMN_TAG: return MetadataOutput::Text(m_table->m_columnNames[i], data, offset, maxSize);
    case DSI_DATA_TYPE_COLUMN_TAG: return MetadataOutput::Number(m_sqlType, data);
    case DSI_SQL_DATA_TYPE_COLUMN_TAG:
        // The verbose type: 9 for every date-time type, 10 for every interval.
        return MetadataOutput::Number(
            Kelvra::Support::SqlDataTypeUtilities::GetProcessWide().GetVerboseTypeFromConciseType(m_sqlType), data);
    case DSI_TYPE_NAME_COLUMN_TAG:
        return MetadataOutput::Text(i < m_table->m_columnTypeNames.size() ? m_table->m_columnTypeNames[i]
                                                                         : m_table->m_columnTypes[i],
                                    data, offset, maxSize);
    case DSI_NULLABLE_COLUMN_TAG: return MetadataOutput::Number(SQL_NULLABLE, data);
    case DSI_ORDINAL_POSITION_COLUMN_TAG: return MetadataOutput::Number(m_column + 1, data);
    case DSI_IS_NULLABLE_COLUMN_TAG:
        data->SetNull(false);
        return DSITypeUtilities::OutputWVarCharStringData(NULLABLE_YES, data, offset, maxSize);
    case DSI_USER_DATA_TYPE_COLUMN_TAG: return MetadataOutput::Number(0, data);
    default: break;
    }
    const TypeColumns columns = ColumnsOf(m_sqlType, m_table->m_columnTypes[i], m_maxCharLength);
    switch (tag)
    {
    case DSI_COLUMN_SIZE_COLUMN_TAG: return Output(columns.m_columnSize, data);
    case DSI_BUFFER_LENGTH_COLUMN_TAG: return Output(columns.m_bufferLength, data);
    case DSI_DECIMAL_DIGITS_COLUMN_TAG: return Output(columns.m_decimalDigits, data);
    case DSI_NUM_PREC_RADIX_COLUMN_TAG: return Output(columns.m_radix, data);
    case DSI_SQL_DATETIME_SUB_COLUMN_TAG: return Output(columns.m_datetimeSub, data);
    case DSI_CHAR_OCTET_LENGTH_COLUMN_TAG: return Output(columns.m_octetLength, data);
    default: MetadataOutput::RaiseBadTag(tag);
    }
}

} // namespace ZorbelODBC
