#include "dsi/metadata/DSIOutputMetadataColumnFactory.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "dsi/metadata/DSIConnectionFactories.h"
#include "dsi/metadata/DSIMetadataSource.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIErrorThrower.h"
#include "support/platform/AutoValueMap.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

typedef DSIOutputMetadataColumnFactory Factory;

// How a column's name is chosen beyond its three plain names.
enum NameRule
{
    NAME_PLAIN,
    // Catalog and schema columns: by result kind first, then the flags.
    NAME_RULE_A,
    // The key-owning table's columns: primary-key side in the foreign-key result.
    NAME_RULE_B,
    // "TABLE_PROPID" in the tables result, "COLUMN_PROPID" elsewhere.
    NAME_PROPID
};

// A size of 0 means none (not a character column); a negative size names the
// connection property of a limit.
struct TagDefinition
{
    DSIOutputMetadataColumnTag tag;
    NameRule rule;
    const char* odbc3;
    const char* odbc2;  // null: the ODBC 3 name
    const char* oledb;  // null: no OLE DB name of its own
    int16_t sqlType;
    bool isUnsigned;
    int32_t size;
    bool nullable;
};

const int32_t CAT = -static_cast<int32_t>(Factory::CATALOG_NAME_LIMIT_KEY);
const int32_t SCH = -static_cast<int32_t>(Factory::SCHEMA_NAME_LIMIT_KEY);
const int32_t TAB = -static_cast<int32_t>(Factory::TABLE_NAME_LIMIT_KEY);
const int32_t COL = -static_cast<int32_t>(Factory::COLUMN_NAME_LIMIT_KEY);
const int32_t PRC = -static_cast<int32_t>(Factory::PROCEDURE_NAME_LIMIT_KEY);
const int32_t USR = -static_cast<int32_t>(Factory::USER_NAME_LIMIT_KEY);
const int32_t IDN = -static_cast<int32_t>(Factory::IDENTIFIER_LIMIT_KEY);

const int16_t WVARCHAR = SQL_WVARCHAR;
const int16_t WCHAR = SQL_WCHAR;
const int16_t INTEGER = SQL_INTEGER;
const int16_t SMALLINT = SQL_SMALLINT;
const int16_t BIT = SQL_BIT;
const int16_t GUID = SQL_GUID;
const int16_t TIMESTAMP = SQL_TYPE_TIMESTAMP;

const TagDefinition kTags[] = {
    {DSI_CATALOG_NAME_COLUMN_TAG, NAME_RULE_A, nullptr, nullptr, nullptr, WVARCHAR, false, CAT, true},
    {DSI_SCHEMA_NAME_COLUMN_TAG, NAME_RULE_A, nullptr, nullptr, nullptr, WVARCHAR, false, SCH, true},
    {DSI_TABLE_NAME_COLUMN_TAG, NAME_PLAIN, "TABLE_NAME", nullptr, nullptr, WVARCHAR, false, TAB, false},
    {DSI_TABLE_TYPE_COLUMN_TAG, NAME_PLAIN, "TABLE_TYPE", nullptr, nullptr, WVARCHAR, false, 32, true},
    {DSI_REMARKS_COLUMN_TAG, NAME_PLAIN, "REMARKS", nullptr, "DESCRIPTION", WVARCHAR, false, 254, true},
    {DSI_PROCEDURE_NAME_COLUMN_TAG, NAME_PLAIN, "PROCEDURE_NAME", nullptr, nullptr, WVARCHAR, false, PRC, false},
    {DSI_NUM_INPUT_PARAMS_COLUMN_TAG, NAME_PLAIN, "NUM_INPUT_PARAMS", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_NUM_OUTPUT_PARAMS_COLUMN_TAG, NAME_PLAIN, "NUM_OUTPUT_PARAMS", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_NUM_RESULT_SETS_COLUMN_TAG, NAME_PLAIN, "NUM_RESULT_SETS", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_PROCEDURE_TYPE_COLUMN_TAG, NAME_PLAIN, "PROCEDURE_TYPE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_COLUMN_NAME_COLUMN_TAG, NAME_PLAIN, "COLUMN_NAME", nullptr, nullptr, WVARCHAR, false, COL, false},
    {DSI_GRANTOR_COLUMN_TAG, NAME_PLAIN, "GRANTOR", nullptr, nullptr, WVARCHAR, false, USR, true},
    {DSI_GRANTEE_COLUMN_TAG, NAME_PLAIN, "GRANTEE", nullptr, nullptr, WVARCHAR, false, USR, false},
    {DSI_PRIVILEGE_COLUMN_TAG, NAME_PLAIN, "PRIVILEGE", nullptr, "PRIVILEGE_TYPE", WVARCHAR, false, 32, false},
    {DSI_IS_GRANTABLE_COLUMN_TAG, NAME_PLAIN, "IS_GRANTABLE", nullptr, nullptr, WVARCHAR, false, 3, true},
    {DSI_DATA_TYPE_COLUMN_TAG, NAME_PLAIN, "DATA_TYPE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_TYPE_NAME_COLUMN_TAG, NAME_PLAIN, "TYPE_NAME", nullptr, nullptr, WVARCHAR, false, 128, false},
    {DSI_COLUMN_SIZE_COLUMN_TAG, NAME_PLAIN, "COLUMN_SIZE", "PRECISION", nullptr, INTEGER, false, 0, true},
    {DSI_BUFFER_LENGTH_COLUMN_TAG, NAME_PLAIN, "BUFFER_LENGTH", "LENGTH", nullptr, INTEGER, false, 0, true},
    {DSI_DECIMAL_DIGITS_COLUMN_TAG, NAME_PLAIN, "DECIMAL_DIGITS", "SCALE", nullptr, SMALLINT, false, 0, true},
    {DSI_NUM_PREC_RADIX_COLUMN_TAG, NAME_PLAIN, "NUM_PREC_RADIX", "RADIX", nullptr, INTEGER, false, 0, true},
    {DSI_NULLABLE_COLUMN_TAG, NAME_PLAIN, "NULLABLE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_COLUMN_DEF_COLUMN_TAG, NAME_PLAIN, "COLUMN_DEF", nullptr, "COLUMN_DEFAULT", WVARCHAR, false, 4000, true},
    {DSI_SQL_DATA_TYPE_COLUMN_TAG, NAME_PLAIN, "SQL_DATA_TYPE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_SQL_DATETIME_SUB_COLUMN_TAG, NAME_PLAIN, "SQL_DATETIME_SUB", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, NAME_PLAIN, "CHAR_OCTET_LENGTH", nullptr, "CHARACTER_OCTET_LENGTH", INTEGER, false, 0, true},
    {DSI_ORDINAL_POSITION_COLUMN_TAG, NAME_PLAIN, "ORDINAL_POSITION", nullptr, nullptr, INTEGER, false, 0, false},
    {DSI_IS_NULLABLE_COLUMN_TAG, NAME_PLAIN, "IS_NULLABLE", nullptr, nullptr, WVARCHAR, false, 254, true},
    {DSI_COLUMN_TYPE_COLUMN_TAG, NAME_PLAIN, "COLUMN_TYPE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_PK_CATALOG_NAME_COLUMN_TAG, NAME_RULE_B, nullptr, nullptr, nullptr, WVARCHAR, false, CAT, true},
    {DSI_PK_SCHEMA_NAME_COLUMN_TAG, NAME_RULE_B, nullptr, nullptr, nullptr, WVARCHAR, false, SCH, true},
    {DSI_PK_TABLE_NAME_COLUMN_TAG, NAME_RULE_B, nullptr, nullptr, nullptr, WVARCHAR, false, TAB, false},
    {DSI_PK_COLUMN_NAME_COLUMN_TAG, NAME_RULE_B, nullptr, nullptr, nullptr, WVARCHAR, false, COL, false},
    {DSI_PK_NAME_COLUMN_TAG, NAME_PLAIN, "PK_NAME", nullptr, nullptr, WVARCHAR, false, COL, true},
    {DSI_FK_CATALOG_NAME_COLUMN_TAG, NAME_PLAIN, "FKTABLE_CAT", "FKTABLE_QUALIFIER", "FK_TABLE_CATALOG", WVARCHAR, false, CAT, true},
    {DSI_FK_SCHEMA_NAME_COLUMN_TAG, NAME_PLAIN, "FKTABLE_SCHEM", "FKTABLE_OWNER", "FK_TABLE_SCHEMA", WVARCHAR, false, SCH, true},
    {DSI_FK_TABLE_NAME_COLUMN_TAG, NAME_PLAIN, "FKTABLE_NAME", nullptr, "FK_TABLE_NAME", WVARCHAR, false, TAB, false},
    {DSI_FK_COLUMN_NAME_COLUMN_TAG, NAME_PLAIN, "FKCOLUMN_NAME", nullptr, "FK_COLUMN_NAME", WVARCHAR, false, COL, false},
    {DSI_KEY_SEQ_COLUMN_TAG, NAME_PLAIN, "KEY_SEQ", nullptr, "ORDINAL", SMALLINT, false, 0, false},
    {DSI_UPDATE_RULE_COLUMN_TAG, NAME_PLAIN, "UPDATE_RULE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_DELETE_RULE_COLUMN_TAG, NAME_PLAIN, "DELETE_RULE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_FK_NAME_COLUMN_TAG, NAME_PLAIN, "FK_NAME", nullptr, nullptr, WVARCHAR, false, COL, true},
    {DSI_DEFERRABILITY_COLUMN_TAG, NAME_PLAIN, "DEFERRABILITY", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_NON_UNIQUE_COLUMN_TAG, NAME_PLAIN, "NON_UNIQUE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_INDEX_QUALIFIER_COLUMN_TAG, NAME_PLAIN, "INDEX_QUALIFIER", nullptr, nullptr, WVARCHAR, false, IDN, true},
    {DSI_INDEX_NAME_COLUMN_TAG, NAME_PLAIN, "INDEX_NAME", nullptr, nullptr, WVARCHAR, false, COL, true},
    {DSI_INDEX_TYPE_COLUMN_TAG, NAME_PLAIN, "TYPE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_ASC_OR_DESC_COLUMN_TAG, NAME_PLAIN, "ASC_OR_DESC", "COLLATION", nullptr, WCHAR, false, 1, true},
    {DSI_CARDINALITY_COLUMN_TAG, NAME_PLAIN, "CARDINALITY", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_PAGES_COLUMN_TAG, NAME_PLAIN, "PAGES", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_FILTER_CONDITION_COLUMN_TAG, NAME_PLAIN, "FILTER_CONDITION", nullptr, nullptr, WVARCHAR, false, COL, true},
    {DSI_LITERAL_PREFIX_COLUMN_TAG, NAME_PLAIN, "LITERAL_PREFIX", nullptr, nullptr, WVARCHAR, false, 32, true},
    {DSI_LITERAL_SUFFIX_COLUMN_TAG, NAME_PLAIN, "LITERAL_SUFFIX", nullptr, nullptr, WVARCHAR, false, 32, true},
    {DSI_CREATE_PARAMS_COLUMN_TAG, NAME_PLAIN, "CREATE_PARAMS", nullptr, nullptr, WVARCHAR, false, 32, true},
    {DSI_CASE_SENSITIVE_COLUMN_TAG, NAME_PLAIN, "CASE_SENSITIVE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_SEARCHABLE_COLUMN_TAG, NAME_PLAIN, "SEARCHABLE", nullptr, nullptr, SMALLINT, false, 0, false},
    {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, NAME_PLAIN, "UNSIGNED_ATTRIBUTE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_FIXED_PREC_SCALE_COLUMN_TAG, NAME_PLAIN, "FIXED_PREC_SCALE", "MONEY", nullptr, SMALLINT, false, 0, false},
    {DSI_AUTO_UNIQUE_VALUE_COLUMN_TAG, NAME_PLAIN, "AUTO_UNIQUE_VALUE", "AUTO_INCREMENT", nullptr, SMALLINT, false, 0, true},
    {DSI_LOCAL_TYPE_NAME_COLUMN_TAG, NAME_PLAIN, "LOCAL_TYPE_NAME", nullptr, nullptr, WVARCHAR, false, 128, true},
    {DSI_MINIMUM_SCALE_COLUMN_TAG, NAME_PLAIN, "MINIMUM_SCALE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_MAXIMUM_SCALE_COLUMN_TAG, NAME_PLAIN, "MAXIMUM_SCALE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_INTERVAL_PRECISION_COLUMN_TAG, NAME_PLAIN, "INTERVAL_PRECISION", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_SCOPE_COLUMN_TAG, NAME_PLAIN, "SCOPE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_PSEUDO_COLUMN_COLUMN_TAG, NAME_PLAIN, "PSEUDO_COLUMN", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_IS_RESULT_SET_COLUMN_COLUMN_TAG, NAME_PLAIN, "IS RESULT SET COLUMN", nullptr, nullptr, SMALLINT, true, 0, false},
    {DSI_USER_DATA_TYPE_COLUMN_TAG, NAME_PLAIN, "USER_DATA_TYPE", nullptr, nullptr, SMALLINT, true, 0, false},
    {DSI_SPECIFIC_NAME_COLUMN_TAG, NAME_PLAIN, "SPECIFIC_NAME", nullptr, nullptr, WVARCHAR, false, PRC, true},
    {DSI_DATE_CREATED_COLUMN_TAG, NAME_PLAIN, "DATE_CREATED", nullptr, nullptr, TIMESTAMP, false, 0, true},
    {DSI_DATE_MODIFIED_COLUMN_TAG, NAME_PLAIN, "DATE_MODIFIED", nullptr, nullptr, TIMESTAMP, false, 0, true},
    {DSI_COLUMN_HASDEFAULT_COLUMN_TAG, NAME_PLAIN, "COLUMN_HASDEFAULT", nullptr, nullptr, BIT, false, 0, false},
    {DSI_COLUMN_FLAGS_COLUMN_TAG, NAME_PLAIN, "COLUMN_FLAGS", nullptr, nullptr, INTEGER, true, 0, false},
    {DSI_NUMERIC_PRECISION_COLUMN_TAG, NAME_PLAIN, "NUMERIC_PRECISION", nullptr, nullptr, INTEGER, false, 0, true},
    {DSI_NUMERIC_SCALE_COLUMN_TAG, NAME_PLAIN, "NUMERIC_SCALE", nullptr, nullptr, SMALLINT, false, 0, true},
    {DSI_DATETIME_PRECISION_COLUMN_TAG, NAME_PLAIN, "DATETIME_PRECISION", nullptr, nullptr, INTEGER, true, 0, true},
    {DSI_CHARACTER_SET_CATALOG_COLUMN_TAG, NAME_PLAIN, "CHARACTER_SET_CATALOG", nullptr, nullptr, WVARCHAR, false, CAT, true},
    {DSI_CHARACTER_SET_SCHEMA_COLUMN_TAG, NAME_PLAIN, "CHARACTER_SET_SCHEMA", nullptr, nullptr, WVARCHAR, false, SCH, true},
    {DSI_COLLATION_CATALOG_COLUMN_TAG, NAME_PLAIN, "COLLATION_CATALOG", nullptr, nullptr, WVARCHAR, false, CAT, true},
    {DSI_COLLATION_SCHEMA_COLUMN_TAG, NAME_PLAIN, "COLLATION_SCHEMA", nullptr, nullptr, WVARCHAR, false, SCH, true},
    {DSI_COLLATION_NAME_COLUMN_TAG, NAME_PLAIN, "COLLATION_NAME", nullptr, nullptr, WVARCHAR, false, 128, true},
    {DSI_DOMAIN_CATALOG_COLUMN_TAG, NAME_PLAIN, "DOMAIN_CATALOG", nullptr, nullptr, WVARCHAR, false, CAT, true},
    {DSI_DOMAIN_SCHEMA_COLUMN_TAG, NAME_PLAIN, "DOMAIN_SCHEMA", nullptr, nullptr, WVARCHAR, false, SCH, true},
    {DSI_DOMAIN_NAME_COLUMN_TAG, NAME_PLAIN, "DOMAIN_NAME", nullptr, nullptr, WVARCHAR, false, 128, true},
    {DSI_CHARACTER_SET_NAME_COLUMN_TAG, NAME_PLAIN, "CHARACTER_SET_NAME", nullptr, nullptr, WVARCHAR, false, 128, true},
    {DSI_PROCEDURE_DEFINITION_COLUMN_TAG, NAME_PLAIN, "PROCEDURE_DEFINITION", nullptr, nullptr, WVARCHAR, false, 4000, false},
    {DSI_SCHEMA_OWNER_COLUMN_TAG, NAME_PLAIN, "SCHEMA_OWNER", nullptr, nullptr, WVARCHAR, false, USR, false},
    {DSI_IS_LONG_COLUMN_TAG, NAME_PLAIN, "IS_LONG", nullptr, nullptr, BIT, false, 0, false},
    {DSI_BEST_MATCH_COLUMN_TAG, NAME_PLAIN, "BEST_MATCH", nullptr, nullptr, BIT, false, 0, false},
    {DSI_IS_FIXEDLENGTH_COLUMN_TAG, NAME_PLAIN, "IS_FIXEDLENGTH", nullptr, nullptr, BIT, false, 0, false},
    {DSI_PK_COLUMN_GUID_COLUMN_TAG, NAME_PLAIN, "PK_COLUMN_GUID", nullptr, nullptr, GUID, false, 0, false},
    {DSI_FK_COLUMN_GUID_COLUMN_TAG, NAME_PLAIN, "FK_COLUMN_GUID", nullptr, nullptr, GUID, false, 0, false},
    {DSI_GUID_COLUMN_TAG, NAME_PLAIN, "TABLE_GUID", nullptr, nullptr, GUID, false, 0, false},
    {DSI_TYPE_GUID_COLUMN_TAG, NAME_PLAIN, "TYPE_GUID", nullptr, nullptr, GUID, false, 0, false},
    {DSI_PROPID_COLUMN_TAG, NAME_PROPID, nullptr, nullptr, nullptr, INTEGER, true, 0, false},
    {DSI_ROWSET_NUMBER_COLUMN_TAG, NAME_PLAIN, "ROWSET_NUMBER", nullptr, nullptr, INTEGER, true, 0, false},
    {DSI_TYPELIB_COLUMN_TAG, NAME_PLAIN, "TYPELIB", nullptr, nullptr, WCHAR, false, 128, false},
    {DSI_VERSION_COLUMN_TAG, NAME_PLAIN, "VERSION", nullptr, nullptr, WCHAR, false, 128, false},
    {DSI_DEFAULT_CHARACTER_SET_CATALOG_COLUMN_TAG, NAME_PLAIN, "DEFAULT_CHARACTER_SET_CATALOG", nullptr, nullptr, WCHAR, false, CAT, false},
    {DSI_DEFAULT_CHARACTER_SET_SCHEMA_COLUMN_TAG, NAME_PLAIN, "DEFAULT_CHARACTER_SET_SCHEMA", nullptr, nullptr, WCHAR, false, SCH, false},
    {DSI_DEFAULT_CHARACTER_SET_NAME_COLUMN_TAG, NAME_PLAIN, "DEFAULT_CHARACTER_SET_NAME", nullptr, nullptr, WCHAR, false, 128, false},
    {DSI_CHARACTER_MAXIMUM_LENGTH_COLUMN_TAG, NAME_PLAIN, "CHARACTER_MAXIMUM_LENGTH", nullptr, nullptr, INTEGER, true, 0, true},
    {DSI_PK_COLUMN_PROPID_COLUMN_TAG, NAME_PLAIN, "PK_COLUMN_PROPID", nullptr, nullptr, INTEGER, true, 0, false},
    {DSI_FK_COLUMN_PROPID_COLUMN_TAG, NAME_PLAIN, "FK_COLUMN_PROPID", nullptr, nullptr, INTEGER, true, 0, false},
    {DSI_PARAMETER_IS_NULLABLE_COLUMN_TAG, NAME_PLAIN, "IS_NULLABLE", nullptr, nullptr, BIT, false, 0, true},
    {DSI_COLUMN_USAGE_COLUMN_TAG, NAME_PLAIN, "COLUMN_USAGE", nullptr, nullptr, WVARCHAR, false, 254, false},
};

// Where ODBC documents a column of one result set otherwise than its tag's
// definition says: SQLColumns and SQLProcedureColumns have a SMALLINT
// NUM_PREC_RADIX (SQLGetTypeInfo an INTEGER one, which ODBC 2 did not have);
// SQLStatistics has a SMALLINT, nullable ORDINAL_POSITION (ODBC 2's SEQ_IN_INDEX,
// a name that SQLColumns' column of ODBC 3 never had) and a nullable COLUMN_NAME
// (both NULL on its row of table statistics).
const int8_t KEEP = -1;

struct KindException
{
    DSIMetadataTableID kind;
    DSIOutputMetadataColumnTag tag;
    int16_t sqlType;   // 0: the tag's
    int8_t nullable;   // KEEP: the tag's
    const char* odbc2; // null: the tag's; "": the ODBC 3 name
};

const KindException kKindExceptions[] = {
    {DSI_COLUMNS_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, SMALLINT, KEEP, nullptr},
    {DSI_PROCEDURE_COLUMNS_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, SMALLINT, KEEP, nullptr},
    {DSI_TYPE_INFO_METADATA, DSI_NUM_PREC_RADIX_COLUMN_TAG, 0, KEEP, ""},
    {DSI_STATISTICS_METADATA, DSI_ORDINAL_POSITION_COLUMN_TAG, SMALLINT, 1, "SEQ_IN_INDEX"},
    {DSI_STATISTICS_METADATA, DSI_COLUMN_NAME_COLUMN_TAG, 0, 1, nullptr},
};

// The definition of the tag in the result kind.
TagDefinition DefinitionIn(const TagDefinition& definition, DSIMetadataTableID tableId)
{
    TagDefinition result = definition;
    for (const KindException& exception : kKindExceptions)
    {
        if (exception.kind != tableId || exception.tag != definition.tag)
        {
            continue;
        }
        if (exception.sqlType != 0)
        {
            result.sqlType = exception.sqlType;
        }
        if (exception.nullable != KEEP)
        {
            result.nullable = exception.nullable == 1;
        }
        if (exception.odbc2 != nullptr)
        {
            result.odbc2 = *exception.odbc2 == 0 ? nullptr : exception.odbc2;
        }
    }
    // TABLE_NAME may be NULL in every result set of SQLTables (its lists of
    // catalogs, schemas and table types hold no table), and nowhere else.
    if (definition.tag == DSI_TABLE_NAME_COLUMN_TAG)
    {
        result.nullable = tableId == DSI_TABLES_METADATA || tableId == DSI_CATALOGONLY_METADATA ||
                          tableId == DSI_SCHEMAONLY_METADATA || tableId == DSI_TABLETYPEONLY_METADATA ||
                          tableId == DSI_CATALOGSCHEMAONLY_METADATA;
    }
    return result;
}

const TagDefinition* FindTag(DSIOutputMetadataColumnTag tag)
{
    for (const TagDefinition& definition : kTags)
    {
        if (definition.tag == tag)
        {
            return &definition;
        }
    }
    DSIErrorThrower::Throw("InvalidColumnTag", static_cast<int64_t>(tag));
}

const char* PickName(bool isOLEDB, bool isODBC3, const char* oledb, const char* odbc3, const char* odbc2)
{
    if (isOLEDB)
    {
        return oledb;
    }
    return isODBC3 ? odbc3 : odbc2;
}

const char* RuleAName(DSIMetadataTableID tableId, DSIOutputMetadataColumnTag tag, bool isOLEDB, bool isODBC3)
{
    const bool procedures = tableId == DSI_PROCEDURES_METADATA || tableId == DSI_PROCEDURE_COLUMNS_METADATA;
    if (tag == DSI_CATALOG_NAME_COLUMN_TAG)
    {
        if (procedures)
        {
            return PickName(isOLEDB, isODBC3, "PROCEDURE_CATALOG", "PROCEDURE_CAT", "PROCEDURE_QUALIFIER");
        }
        if (tableId == DSI_CATALOGONLY_METADATA || tableId == DSI_CATALOGSCHEMAONLY_METADATA)
        {
            return PickName(isOLEDB, isODBC3, "CATALOG_NAME", "TABLE_CAT", "TABLE_QUALIFIER");
        }
        return PickName(isOLEDB, isODBC3, "TABLE_CATALOG", "TABLE_CAT", "TABLE_QUALIFIER");
    }
    if (procedures)
    {
        return PickName(isOLEDB, isODBC3, "PROCEDURE_SCHEMA", "PROCEDURE_SCHEM", "PROCEDURE_OWNER");
    }
    if (tableId == DSI_CATALOGSCHEMAONLY_METADATA)
    {
        return PickName(isOLEDB, isODBC3, "SCHEMA_NAME", "TABLE_SCHEM", "TABLE_OWNER");
    }
    return PickName(isOLEDB, isODBC3, "TABLE_SCHEMA", "TABLE_SCHEM", "TABLE_OWNER");
}

const char* RuleBName(DSIMetadataTableID tableId, DSIOutputMetadataColumnTag tag, bool isOLEDB, bool isODBC3)
{
    const bool foreignKeys = tableId == DSI_FOREIGN_KEYS_METADATA;
    switch (tag)
    {
    case DSI_PK_CATALOG_NAME_COLUMN_TAG:
        return foreignKeys ? PickName(isOLEDB, isODBC3, "PK_TABLE_CATALOG", "PKTABLE_CAT", "PKTABLE_QUALIFIER")
                           : PickName(isOLEDB, isODBC3, "TABLE_CATALOG", "TABLE_CAT", "TABLE_QUALIFIER");
    case DSI_PK_SCHEMA_NAME_COLUMN_TAG:
        return foreignKeys ? PickName(isOLEDB, isODBC3, "PK_TABLE_SCHEMA", "PKTABLE_SCHEM", "PKTABLE_OWNER")
                           : PickName(isOLEDB, isODBC3, "TABLE_SCHEMA", "TABLE_SCHEM", "TABLE_OWNER");
    case DSI_PK_TABLE_NAME_COLUMN_TAG:
        return foreignKeys ? PickName(isOLEDB, isODBC3, "PK_TABLE_NAME", "PKTABLE_NAME", "PKTABLE_NAME")
                           : "TABLE_NAME";
    default:
        return foreignKeys ? PickName(isOLEDB, isODBC3, "PK_COLUMN_NAME", "PKCOLUMN_NAME", "PKCOLUMN_NAME")
                           : "COLUMN_NAME";
    }
}

const char* NameOf(const TagDefinition& definition, DSIMetadataTableID tableId, bool isOLEDB, bool isODBC3)
{
    switch (definition.rule)
    {
    case NAME_RULE_A:
        return RuleAName(tableId, definition.tag, isOLEDB, isODBC3);
    case NAME_RULE_B:
        return RuleBName(tableId, definition.tag, isOLEDB, isODBC3);
    case NAME_PROPID:
        return tableId == DSI_TABLES_METADATA ? "TABLE_PROPID" : "COLUMN_PROPID";
    default:
        break;
    }
    // Tags without an OLE DB name of their own (the ODBC 2 renamings among them)
    // follow the ODBC version alone.
    if (isOLEDB && definition.oledb != nullptr)
    {
        return definition.oledb;
    }
    if (!isODBC3 && definition.odbc2 != nullptr)
    {
        return definition.odbc2;
    }
    return definition.odbc3;
}

AutoPtr<DSIOutputMetadataColumn> CreateStringColumn(SqlTypeMetadataFactory& factory, DSIOutputMetadataColumnTag tag,
                                                    DSIDerivedMetadataColumnID derivedId, uint16_t length,
                                                    const kelvra_wstring& name, bool isNullable,
                                                    bool isVariableLength)
{
    AutoPtr<DSIColumnMetadata> columnMetadata(new DSIColumnMetadata());
    columnMetadata->autoUnique = false;
    columnMetadata->caseSensitive = false;
    columnMetadata->label = name;
    columnMetadata->name = name;
    columnMetadata->unnamed = false;
    columnMetadata->columnLength = length;
    columnMetadata->nullable = isNullable ? SQL_NULLABLE : SQL_NO_NULLS;
    columnMetadata->searchable = SQL_PRED_NONE;
    columnMetadata->updatable = SQL_ATTR_READONLY;
    AutoPtr<SqlTypeMetadata> type(factory.CreateNewSqlTypeMetadata(
        isVariableLength ? SQL_WVARCHAR : SQL_WCHAR, false, TDW_BUFFER_OWNED));
    type->SetLengthOrIntervalPrecision(length);
    // The column takes both only once it is built.
    AutoPtr<DSIOutputMetadataColumn> column(
        new DSIOutputMetadataColumn(type.Get(), columnMetadata.Get(), tag, derivedId));
    type.Detach();
    columnMetadata.Detach();
    return column;
}

} // namespace

DSIOutputMetadataColumnFactory::LimitReader DSIOutputMetadataColumnFactory::ConnectionLimits(IStatement* statement)
{
    IConnection* connection = statement->GetParentConnection();
    return [connection](uint32_t key) {
        return connection->GetProperty(static_cast<DSIConnPropertyKey>(key))->GetUInt16Value();
    };
}

AutoPtr<DSIOutputMetadataColumn> DSIOutputMetadataColumnFactory::CreateDSIMetadataColumn(
    IStatement* statement, DSIMetadataTableID tableId, DSIOutputMetadataColumnTag tag,
    DSIDerivedMetadataColumnID derivedId, bool isOLEDB, bool isODBC3)
{
    return CreateDSIMetadataColumn(DSIConnectionFactories::GetSqlTypeMetadataFactory(statement->GetParentConnection()),
                                   ConnectionLimits(statement), tableId, tag, derivedId, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(IStatement* statement,
                                                                         DSIMetadataTableID tableId, bool isOLEDB,
                                                                         bool isODBC3,
                                                                         std::vector<DSIOutputMetadataColumn*>& columns,
                                                                         const DSIMetadataSource* source)
{
    PopulateDSIOutputMetadataColumnList(
        DSIConnectionFactories::GetSqlTypeMetadataFactory(statement->GetParentConnection()),
        ConnectionLimits(statement), tableId, isOLEDB, isODBC3, columns, source);
}

kelvra_wstring DSIOutputMetadataColumnFactory::GetColumnName(DSIMetadataTableID tableId,
                                                             DSIOutputMetadataColumnTag tag, bool isOLEDB,
                                                             bool isODBC3)
{
    return kelvra_wstring(NameOf(DefinitionIn(*FindTag(tag), tableId), tableId, isOLEDB, isODBC3));
}

AutoPtr<DSIOutputMetadataColumn> DSIOutputMetadataColumnFactory::CreateDSIMetadataColumn(
    SqlTypeMetadataFactory& factory, const LimitReader& readLimit, DSIMetadataTableID tableId,
    DSIOutputMetadataColumnTag tag, DSIDerivedMetadataColumnID derivedId, bool isOLEDB, bool isODBC3)
{
    const TagDefinition definition = DefinitionIn(*FindTag(tag), tableId);
    const kelvra_wstring name(NameOf(definition, tableId, isOLEDB, isODBC3));

    if (definition.sqlType == SQL_WVARCHAR || definition.sqlType == SQL_WCHAR)
    {
        uint16_t length;
        if (definition.size < 0)
        {
            length = readLimit(static_cast<uint32_t>(-definition.size));
            if (length == 0)
            {
                length = 1024;
            }
        }
        else
        {
            length = static_cast<uint16_t>(definition.size);
        }
        return CreateStringColumn(factory, tag, derivedId, length, name, definition.nullable,
                                  definition.sqlType == SQL_WVARCHAR);
    }

    AutoPtr<DSIColumnMetadata> columnMetadata(new DSIColumnMetadata());
    columnMetadata->autoUnique = false;
    columnMetadata->caseSensitive = false;
    columnMetadata->label = name;
    columnMetadata->name = name;
    columnMetadata->unnamed = false;
    columnMetadata->nullable = definition.nullable ? SQL_NULLABLE : SQL_NO_NULLS;
    columnMetadata->searchable = SQL_PRED_NONE;
    columnMetadata->updatable = SQL_ATTR_READONLY;
    AutoPtr<SqlTypeMetadata> type(
        factory.CreateNewSqlTypeMetadata(definition.sqlType, definition.isUnsigned, TDW_BUFFER_OWNED));
    AutoPtr<DSIOutputMetadataColumn> column(
        new DSIOutputMetadataColumn(type.Get(), columnMetadata.Get(), tag, derivedId));
    type.Detach();
    columnMetadata.Detach();
    return column;
}

namespace {

// One entry of a column list: the tag, and whether every cell is NULL.
struct ListEntry
{
    DSIOutputMetadataColumnTag tag;
    bool isNull;
};

// Which flags a list's columns are built with.
enum ListNaming
{
    // ODBC names per the caller's ODBC flag; for an OLE DB caller the kind's OLE DB
    // list with OLE DB and ODBC 3 naming both on.
    LIST_ODBC,
    // The one list of its kind: both flags as the caller gives them.
    LIST_BOTH,
    // OLE DB naming off, ODBC 3 naming on.
    LIST_JDBC
};

struct ColumnList
{
    const ListEntry* entries;
    size_t count;
};

#define KL_LIST(name, ...)                      \
    const ListEntry name##_entries[] = {__VA_ARGS__}; \
    const ColumnList name = {name##_entries, sizeof(name##_entries) / sizeof(ListEntry)}

const bool N = true;
const bool S = false;

KL_LIST(kTablesOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_TABLE_TYPE_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S});
KL_LIST(kTablesOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_TABLE_TYPE_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N},
        {DSI_REMARKS_COLUMN_TAG, S}, {DSI_PROPID_COLUMN_TAG, N}, {DSI_DATE_CREATED_COLUMN_TAG, N},
        {DSI_DATE_MODIFIED_COLUMN_TAG, N});
KL_LIST(kCatalogsOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, N},
        {DSI_TABLE_NAME_COLUMN_TAG, N}, {DSI_TABLE_TYPE_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, N});
KL_LIST(kCatalogsOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S});
KL_LIST(kSchemasOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, N}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, N}, {DSI_TABLE_TYPE_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, N});
KL_LIST(kSchemasOledb, {DSI_CATALOG_NAME_COLUMN_TAG, N}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_SCHEMA_OWNER_COLUMN_TAG, N}, {DSI_DEFAULT_CHARACTER_SET_CATALOG_COLUMN_TAG, N},
        {DSI_DEFAULT_CHARACTER_SET_SCHEMA_COLUMN_TAG, N}, {DSI_DEFAULT_CHARACTER_SET_NAME_COLUMN_TAG, N});
KL_LIST(kTableTypes, {DSI_CATALOG_NAME_COLUMN_TAG, N}, {DSI_SCHEMA_NAME_COLUMN_TAG, N},
        {DSI_TABLE_NAME_COLUMN_TAG, N}, {DSI_TABLE_TYPE_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, N});
KL_LIST(kTablePrivilegesOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_GRANTOR_COLUMN_TAG, S}, {DSI_GRANTEE_COLUMN_TAG, S},
        {DSI_PRIVILEGE_COLUMN_TAG, S}, {DSI_IS_GRANTABLE_COLUMN_TAG, S});
KL_LIST(kTablePrivilegesOledb, {DSI_GRANTOR_COLUMN_TAG, S}, {DSI_GRANTEE_COLUMN_TAG, S},
        {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S}, {DSI_TABLE_NAME_COLUMN_TAG, S},
        {DSI_PRIVILEGE_COLUMN_TAG, S}, {DSI_IS_GRANTABLE_COLUMN_TAG, S});
KL_LIST(kColumnsOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S},
        {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_SIZE_COLUMN_TAG, S}, {DSI_BUFFER_LENGTH_COLUMN_TAG, S},
        {DSI_DECIMAL_DIGITS_COLUMN_TAG, S}, {DSI_NUM_PREC_RADIX_COLUMN_TAG, S}, {DSI_NULLABLE_COLUMN_TAG, S},
        {DSI_REMARKS_COLUMN_TAG, S}, {DSI_COLUMN_DEF_COLUMN_TAG, S}, {DSI_SQL_DATA_TYPE_COLUMN_TAG, S},
        {DSI_SQL_DATETIME_SUB_COLUMN_TAG, S}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S},
        {DSI_ORDINAL_POSITION_COLUMN_TAG, S}, {DSI_IS_NULLABLE_COLUMN_TAG, S}, {DSI_USER_DATA_TYPE_COLUMN_TAG, S});
KL_LIST(kColumnsOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N},
        {DSI_PROPID_COLUMN_TAG, N}, {DSI_ORDINAL_POSITION_COLUMN_TAG, S}, {DSI_COLUMN_HASDEFAULT_COLUMN_TAG, N},
        {DSI_COLUMN_DEF_COLUMN_TAG, S}, {DSI_COLUMN_FLAGS_COLUMN_TAG, N}, {DSI_IS_NULLABLE_COLUMN_TAG, S},
        {DSI_DATA_TYPE_COLUMN_TAG, S}, {DSI_TYPE_GUID_COLUMN_TAG, N}, {DSI_CHARACTER_MAXIMUM_LENGTH_COLUMN_TAG, N},
        {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S}, {DSI_NUMERIC_PRECISION_COLUMN_TAG, N},
        {DSI_NUMERIC_SCALE_COLUMN_TAG, N}, {DSI_DATETIME_PRECISION_COLUMN_TAG, N},
        {DSI_CHARACTER_SET_CATALOG_COLUMN_TAG, N}, {DSI_CHARACTER_SET_SCHEMA_COLUMN_TAG, N},
        {DSI_CHARACTER_SET_NAME_COLUMN_TAG, N}, {DSI_COLLATION_CATALOG_COLUMN_TAG, N},
        {DSI_COLLATION_SCHEMA_COLUMN_TAG, N}, {DSI_COLLATION_NAME_COLUMN_TAG, N}, {DSI_DOMAIN_CATALOG_COLUMN_TAG, N},
        {DSI_DOMAIN_SCHEMA_COLUMN_TAG, N}, {DSI_DOMAIN_NAME_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, S},
        {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, S});
KL_LIST(kColumnPrivilegesOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_GRANTOR_COLUMN_TAG, S},
        {DSI_GRANTEE_COLUMN_TAG, S}, {DSI_PRIVILEGE_COLUMN_TAG, S}, {DSI_IS_GRANTABLE_COLUMN_TAG, S});
KL_LIST(kColumnPrivilegesOledb, {DSI_GRANTOR_COLUMN_TAG, S}, {DSI_GRANTEE_COLUMN_TAG, S},
        {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S}, {DSI_TABLE_NAME_COLUMN_TAG, S},
        {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N}, {DSI_PROPID_COLUMN_TAG, N},
        {DSI_PRIVILEGE_COLUMN_TAG, S}, {DSI_IS_GRANTABLE_COLUMN_TAG, S});
KL_LIST(kForeignKeysOdbc, {DSI_PK_CATALOG_NAME_COLUMN_TAG, S}, {DSI_PK_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PK_TABLE_NAME_COLUMN_TAG, S}, {DSI_PK_COLUMN_NAME_COLUMN_TAG, S}, {DSI_FK_CATALOG_NAME_COLUMN_TAG, S},
        {DSI_FK_SCHEMA_NAME_COLUMN_TAG, S}, {DSI_FK_TABLE_NAME_COLUMN_TAG, S}, {DSI_FK_COLUMN_NAME_COLUMN_TAG, S},
        {DSI_KEY_SEQ_COLUMN_TAG, S}, {DSI_UPDATE_RULE_COLUMN_TAG, S}, {DSI_DELETE_RULE_COLUMN_TAG, S},
        {DSI_FK_NAME_COLUMN_TAG, S}, {DSI_PK_NAME_COLUMN_TAG, S}, {DSI_DEFERRABILITY_COLUMN_TAG, S});
KL_LIST(kForeignKeysOledb, {DSI_PK_CATALOG_NAME_COLUMN_TAG, S}, {DSI_PK_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PK_TABLE_NAME_COLUMN_TAG, S}, {DSI_PK_COLUMN_NAME_COLUMN_TAG, S}, {DSI_PK_COLUMN_GUID_COLUMN_TAG, N},
        {DSI_PK_COLUMN_PROPID_COLUMN_TAG, N}, {DSI_FK_CATALOG_NAME_COLUMN_TAG, S},
        {DSI_FK_SCHEMA_NAME_COLUMN_TAG, S}, {DSI_FK_TABLE_NAME_COLUMN_TAG, S}, {DSI_FK_COLUMN_NAME_COLUMN_TAG, S},
        {DSI_FK_COLUMN_GUID_COLUMN_TAG, N}, {DSI_FK_COLUMN_PROPID_COLUMN_TAG, N}, {DSI_KEY_SEQ_COLUMN_TAG, S},
        {DSI_UPDATE_RULE_COLUMN_TAG, S}, {DSI_DELETE_RULE_COLUMN_TAG, S}, {DSI_PK_NAME_COLUMN_TAG, S},
        {DSI_FK_NAME_COLUMN_TAG, S}, {DSI_DEFERRABILITY_COLUMN_TAG, S});
KL_LIST(kPrimaryKeysOdbc, {DSI_PK_CATALOG_NAME_COLUMN_TAG, S}, {DSI_PK_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PK_TABLE_NAME_COLUMN_TAG, S}, {DSI_PK_COLUMN_NAME_COLUMN_TAG, S}, {DSI_KEY_SEQ_COLUMN_TAG, S},
        {DSI_PK_NAME_COLUMN_TAG, S});
KL_LIST(kPrimaryKeysOledb, {DSI_PK_CATALOG_NAME_COLUMN_TAG, S}, {DSI_PK_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PK_TABLE_NAME_COLUMN_TAG, S}, {DSI_PK_COLUMN_NAME_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N},
        {DSI_PROPID_COLUMN_TAG, N}, {DSI_KEY_SEQ_COLUMN_TAG, S}, {DSI_PK_NAME_COLUMN_TAG, S});
KL_LIST(kSpecialColumns, {DSI_SCOPE_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S},
        {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_SIZE_COLUMN_TAG, S}, {DSI_BUFFER_LENGTH_COLUMN_TAG, S},
        {DSI_DECIMAL_DIGITS_COLUMN_TAG, S}, {DSI_PSEUDO_COLUMN_COLUMN_TAG, S});
KL_LIST(kStatistics, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_NON_UNIQUE_COLUMN_TAG, S}, {DSI_INDEX_QUALIFIER_COLUMN_TAG, S},
        {DSI_INDEX_NAME_COLUMN_TAG, S}, {DSI_INDEX_TYPE_COLUMN_TAG, S}, {DSI_ORDINAL_POSITION_COLUMN_TAG, S},
        {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_ASC_OR_DESC_COLUMN_TAG, S}, {DSI_CARDINALITY_COLUMN_TAG, S},
        {DSI_PAGES_COLUMN_TAG, S}, {DSI_FILTER_CONDITION_COLUMN_TAG, S});
KL_LIST(kProceduresOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_NUM_INPUT_PARAMS_COLUMN_TAG, S},
        {DSI_NUM_OUTPUT_PARAMS_COLUMN_TAG, S}, {DSI_NUM_RESULT_SETS_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S},
        {DSI_PROCEDURE_TYPE_COLUMN_TAG, S});
KL_LIST(kProceduresOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_PROCEDURE_TYPE_COLUMN_TAG, S},
        {DSI_PROCEDURE_DEFINITION_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, S}, {DSI_DATE_CREATED_COLUMN_TAG, N},
        {DSI_DATE_MODIFIED_COLUMN_TAG, N});
KL_LIST(kProcedureColumnsOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_COLUMN_TYPE_COLUMN_TAG, S},
        {DSI_DATA_TYPE_COLUMN_TAG, S}, {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_SIZE_COLUMN_TAG, S},
        {DSI_BUFFER_LENGTH_COLUMN_TAG, S}, {DSI_DECIMAL_DIGITS_COLUMN_TAG, S}, {DSI_NUM_PREC_RADIX_COLUMN_TAG, S},
        {DSI_NULLABLE_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S}, {DSI_COLUMN_DEF_COLUMN_TAG, S},
        {DSI_SQL_DATA_TYPE_COLUMN_TAG, S}, {DSI_SQL_DATETIME_SUB_COLUMN_TAG, S},
        {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S}, {DSI_ORDINAL_POSITION_COLUMN_TAG, S}, {DSI_IS_NULLABLE_COLUMN_TAG, S},
        {DSI_IS_RESULT_SET_COLUMN_COLUMN_TAG, S}, {DSI_USER_DATA_TYPE_COLUMN_TAG, S});
KL_LIST(kProcedureColumnsOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N},
        {DSI_PROPID_COLUMN_TAG, N}, {DSI_ROWSET_NUMBER_COLUMN_TAG, N}, {DSI_ORDINAL_POSITION_COLUMN_TAG, S},
        {DSI_PARAMETER_IS_NULLABLE_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S}, {DSI_TYPE_GUID_COLUMN_TAG, N},
        {DSI_CHARACTER_MAXIMUM_LENGTH_COLUMN_TAG, N}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S},
        {DSI_NUMERIC_PRECISION_COLUMN_TAG, N}, {DSI_NUMERIC_SCALE_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, S},
        {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, S});
KL_LIST(kTypeInfoOdbc, {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S}, {DSI_COLUMN_SIZE_COLUMN_TAG, S},
        {DSI_LITERAL_PREFIX_COLUMN_TAG, S}, {DSI_LITERAL_SUFFIX_COLUMN_TAG, S}, {DSI_CREATE_PARAMS_COLUMN_TAG, S},
        {DSI_NULLABLE_COLUMN_TAG, S}, {DSI_CASE_SENSITIVE_COLUMN_TAG, S}, {DSI_SEARCHABLE_COLUMN_TAG, S},
        {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, S}, {DSI_FIXED_PREC_SCALE_COLUMN_TAG, S},
        {DSI_AUTO_UNIQUE_VALUE_COLUMN_TAG, S}, {DSI_LOCAL_TYPE_NAME_COLUMN_TAG, S},
        {DSI_MINIMUM_SCALE_COLUMN_TAG, S}, {DSI_MAXIMUM_SCALE_COLUMN_TAG, S}, {DSI_SQL_DATA_TYPE_COLUMN_TAG, S},
        {DSI_SQL_DATETIME_SUB_COLUMN_TAG, S}, {DSI_NUM_PREC_RADIX_COLUMN_TAG, S},
        {DSI_INTERVAL_PRECISION_COLUMN_TAG, S}, {DSI_USER_DATA_TYPE_COLUMN_TAG, S});
KL_LIST(kTypeInfoOledb, {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S},
        {DSI_COLUMN_SIZE_COLUMN_TAG, S}, {DSI_LITERAL_PREFIX_COLUMN_TAG, S}, {DSI_LITERAL_SUFFIX_COLUMN_TAG, S},
        {DSI_CREATE_PARAMS_COLUMN_TAG, S}, {DSI_NULLABLE_COLUMN_TAG, S}, {DSI_CASE_SENSITIVE_COLUMN_TAG, S},
        {DSI_SEARCHABLE_COLUMN_TAG, S}, {DSI_UNSIGNED_ATTRIBUTE_COLUMN_TAG, S}, {DSI_FIXED_PREC_SCALE_COLUMN_TAG, S},
        {DSI_AUTO_UNIQUE_VALUE_COLUMN_TAG, S}, {DSI_LOCAL_TYPE_NAME_COLUMN_TAG, S},
        {DSI_MINIMUM_SCALE_COLUMN_TAG, S}, {DSI_MAXIMUM_SCALE_COLUMN_TAG, S}, {DSI_GUID_COLUMN_TAG, N},
        {DSI_TYPELIB_COLUMN_TAG, N}, {DSI_VERSION_COLUMN_TAG, N}, {DSI_IS_LONG_COLUMN_TAG, S},
        {DSI_BEST_MATCH_COLUMN_TAG, S}, {DSI_IS_FIXEDLENGTH_COLUMN_TAG, S});
KL_LIST(kCatalogSchemasOdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, N}, {DSI_TABLE_TYPE_COLUMN_TAG, N}, {DSI_REMARKS_COLUMN_TAG, N});
KL_LIST(kCatalogSchemasOledb, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_SCHEMA_OWNER_COLUMN_TAG, N}, {DSI_DEFAULT_CHARACTER_SET_CATALOG_COLUMN_TAG, N},
        {DSI_DEFAULT_CHARACTER_SET_SCHEMA_COLUMN_TAG, N}, {DSI_DEFAULT_CHARACTER_SET_NAME_COLUMN_TAG, N});
KL_LIST(kFunctionsJdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S}, {DSI_PROCEDURE_TYPE_COLUMN_TAG, S},
        {DSI_SPECIFIC_NAME_COLUMN_TAG, S});
KL_LIST(kFunctionColumnsJdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_PROCEDURE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_COLUMN_TYPE_COLUMN_TAG, S},
        {DSI_DATA_TYPE_COLUMN_TAG, S}, {DSI_TYPE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_SIZE_COLUMN_TAG, S},
        {DSI_BUFFER_LENGTH_COLUMN_TAG, S}, {DSI_DECIMAL_DIGITS_COLUMN_TAG, S}, {DSI_NUM_PREC_RADIX_COLUMN_TAG, S},
        {DSI_NULLABLE_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S},
        {DSI_ORDINAL_POSITION_COLUMN_TAG, S}, {DSI_IS_NULLABLE_COLUMN_TAG, S}, {DSI_SPECIFIC_NAME_COLUMN_TAG, S},
        {DSI_USER_DATA_TYPE_COLUMN_TAG, S});
KL_LIST(kPseudoColumnsJdbc, {DSI_CATALOG_NAME_COLUMN_TAG, S}, {DSI_SCHEMA_NAME_COLUMN_TAG, S},
        {DSI_TABLE_NAME_COLUMN_TAG, S}, {DSI_COLUMN_NAME_COLUMN_TAG, S}, {DSI_DATA_TYPE_COLUMN_TAG, S},
        {DSI_COLUMN_SIZE_COLUMN_TAG, S}, {DSI_DECIMAL_DIGITS_COLUMN_TAG, S}, {DSI_NUM_PREC_RADIX_COLUMN_TAG, S},
        {DSI_COLUMN_USAGE_COLUMN_TAG, S}, {DSI_REMARKS_COLUMN_TAG, S}, {DSI_CHAR_OCTET_LENGTH_COLUMN_TAG, S},
        {DSI_IS_NULLABLE_COLUMN_TAG, S});

#undef KL_LIST

// The lists of each result kind: ODBC (or the single list) and OLE DB.
struct KindLists
{
    ListNaming naming;
    const ColumnList* odbc;
    const ColumnList* oledb;
};

const KindLists kKinds[] = {
    {LIST_ODBC, &kTablesOdbc, &kTablesOledb},
    {LIST_ODBC, &kCatalogsOdbc, &kCatalogsOledb},
    {LIST_ODBC, &kSchemasOdbc, &kSchemasOledb},
    {LIST_BOTH, &kTableTypes, nullptr},
    {LIST_ODBC, &kTablePrivilegesOdbc, &kTablePrivilegesOledb},
    {LIST_ODBC, &kColumnsOdbc, &kColumnsOledb},
    {LIST_ODBC, &kColumnPrivilegesOdbc, &kColumnPrivilegesOledb},
    {LIST_ODBC, &kForeignKeysOdbc, &kForeignKeysOledb},
    {LIST_ODBC, &kPrimaryKeysOdbc, &kPrimaryKeysOledb},
    {LIST_BOTH, &kSpecialColumns, nullptr},
    {LIST_BOTH, &kStatistics, nullptr},
    {LIST_ODBC, &kProceduresOdbc, &kProceduresOledb},
    {LIST_ODBC, &kProcedureColumnsOdbc, &kProcedureColumnsOledb},
    {LIST_ODBC, &kTypeInfoOdbc, &kTypeInfoOledb},
    {LIST_ODBC, &kCatalogSchemasOdbc, &kCatalogSchemasOledb},
    {LIST_JDBC, &kFunctionsJdbc, nullptr},
    {LIST_JDBC, &kFunctionColumnsJdbc, nullptr},
    {LIST_JDBC, &kPseudoColumnsJdbc, nullptr},
};

} // namespace

void DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
    SqlTypeMetadataFactory& factory, const LimitReader& readLimit, DSIMetadataTableID tableId, bool isOLEDB,
    bool isODBC3, std::vector<DSIOutputMetadataColumn*>& columns, const DSIMetadataSource* source)
{
    switch (tableId)
    {
    case DSI_TABLES_METADATA:
        PopulateDSITableMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_CATALOGONLY_METADATA:
        PopulateDSICatalogMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_SCHEMAONLY_METADATA:
        PopulateDSISchemaMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_TABLETYPEONLY_METADATA:
        PopulateDSITableTypeMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_TABLE_PRIVILEGES_METADATA:
        PopulateDSITablePrivilegesMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_COLUMNS_METADATA:
        PopulateDSIColumnsMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_COLUMN_PRIVILEGES_METADATA:
        PopulateDSIColumnPrivilegesMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_FOREIGN_KEYS_METADATA:
        PopulateDSIForeignKeysMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_PRIMARY_KEYS_METADATA:
        PopulateDSIPrimaryKeysMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_SPECIAL_COLUMNS_METADATA:
        PopulateDSISpecialColumnsMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_STATISTICS_METADATA:
        PopulateDSIStatisticsMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_PROCEDURES_METADATA:
        PopulateDSIProceduresMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_PROCEDURE_COLUMNS_METADATA:
        PopulateDSIProcedureColumnsMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_TYPE_INFO_METADATA:
        PopulateDSITypeInfoMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_CATALOGSCHEMAONLY_METADATA:
        PopulateDSICatalogSchemaMetadataOutputColumnList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
        break;
    case DSI_FUNCTIONS_JDBC4_METADATA:
        PopulateDSIFunctionsJdbc4MetadataOutputColumnList(factory, readLimit, columns);
        break;
    case DSI_FUNCTION_COLUMNS_JDBC4_METADATA:
        PopulateDSIFunctionColumnsJdbc4MetadataOutputColumnList(factory, readLimit, columns);
        break;
    case DSI_PSEUDO_COLUMNS_JDBC41_METADATA:
        PopulateDSIPseudoColumnsJdbc41MetadataOutputColumnList(factory, readLimit, columns);
        break;
    default:
        DSIErrorThrower::Throw("InvalidMetadataTableID", static_cast<int64_t>(tableId));
    }

    if (source != nullptr)
    {
        ApplyReplacements(columns, *source);
    }
}

void DSIOutputMetadataColumnFactory::PopulateDSITableMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSICatalogMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSISchemaMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSITableTypeMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSITablePrivilegesMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIColumnsMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIColumnPrivilegesMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIForeignKeysMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIPrimaryKeysMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSISpecialColumnsMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIStatisticsMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIProceduresMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIProcedureColumnsMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSITypeInfoMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSICatalogSchemaMetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
    bool isOLEDB, bool isODBC3)
{
    AppendKindList(factory, readLimit, tableId, columns, isOLEDB, isODBC3);
}

void DSIOutputMetadataColumnFactory::PopulateDSIFunctionsJdbc4MetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendKindList(factory, readLimit, DSI_FUNCTIONS_JDBC4_METADATA, columns, false, true);
}

void DSIOutputMetadataColumnFactory::PopulateDSIFunctionColumnsJdbc4MetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendKindList(factory, readLimit, DSI_FUNCTION_COLUMNS_JDBC4_METADATA, columns, false, true);
}

void DSIOutputMetadataColumnFactory::PopulateDSIPseudoColumnsJdbc41MetadataOutputColumnList(SqlTypeMetadataFactory& factory,
    const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns)
{
    AppendKindList(factory, readLimit, DSI_PSEUDO_COLUMNS_JDBC41_METADATA, columns, false, true);
}

void DSIOutputMetadataColumnFactory::AppendKindList(SqlTypeMetadataFactory& factory, const LimitReader& readLimit,
                                                    DSIMetadataTableID tableId,
                                                    std::vector<DSIOutputMetadataColumn*>& columns, bool isOLEDB,
                                                    bool isODBC3)
{
    const KindLists& kind = kKinds[tableId];
    const ColumnList* list = kind.odbc;
    bool oledbNaming = false;
    bool odbc3Naming = isODBC3;
    switch (kind.naming)
    {
    case LIST_ODBC:
        if (isOLEDB)
        {
            list = kind.oledb;
            oledbNaming = true;
            odbc3Naming = true;
        }
        break;
    case LIST_BOTH:
        oledbNaming = isOLEDB;
        break;
    case LIST_JDBC:
        odbc3Naming = true;
        break;
    }

    for (size_t i = 0; i < list->count; ++i)
    {
        const ListEntry& entry = list->entries[i];
        AutoPtr<DSIOutputMetadataColumn> column =
            CreateDSIMetadataColumn(factory, readLimit, tableId, entry.tag,
                                    entry.isNull ? DSI_DERIVED_NULL : DSI_DERIVED_NONE, oledbNaming, odbc3Naming);
        columns.push_back(column.Get());
        column.Detach();
    }
}

void DSIOutputMetadataColumnFactory::ApplyReplacements(std::vector<DSIOutputMetadataColumn*>& columns,
                                                       const DSIMetadataSource& source)
{
    AutoValueMap<DSIOutputMetadataColumnTag, SqlTypeMetadata> types;
    AutoValueMap<DSIOutputMetadataColumnTag, DSIColumnMetadata> columnMetadata;
    source.GetOverriddenColumnMetadata(types, columnMetadata);
    if (types.empty() && columnMetadata.empty())
    {
        return;
    }
    // An entry leaves its map when used, so a tag listed twice is replaced at its
    // first column only; replacements for absent tags die with the maps.
    for (DSIOutputMetadataColumn* column : columns)
    {
        AutoPtr<SqlTypeMetadata> type = types.Remove(column->GetColumnTag());
        AutoPtr<DSIColumnMetadata> metadata = columnMetadata.Remove(column->GetColumnTag());
        if (!type.IsNull() || !metadata.IsNull())
        {
            column->ReplaceMetadata(std::move(type), std::move(metadata));
        }
    }
}

} // namespace DSI
} // namespace Kelvra
