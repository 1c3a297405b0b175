#include "dsi/metadata/DSIMetadataFilterFactory.h"

#include "dsi/core/IConnection.h"
#include "dsi/metadata/DSIMetadataFilter.h"
#include "dsi/metadata/IMetadataFilterFactory.h"
#include "dsi/results/DSIErrorThrower.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

// The filter kind of an argument with metadata id off.
enum ArgumentKind
{
    ORDINARY,
    PATTERN,
    // The SQLTables catalog: a pattern for ODBC 3 applications, else ordinary.
    PATTERN_IF_ODBC3,
    VALUE_LIST,
    SMALL_INT,
    // The SQLGetTypeInfo data type: no filter for 0 (all types).
    SMALL_INT_UNLESS_ZERO
};

struct ArgumentFilter
{
    size_t argument;
    DSIOutputMetadataColumnTag tag;
    ArgumentKind kind;
};

struct KindFilters
{
    DSIMetadataTableID kind;
    std::vector<ArgumentFilter> filters;
};

const std::vector<KindFilters>& GetKindFilters()
{
    static const std::vector<KindFilters> s_kinds = {
        {DSI_TABLES_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, PATTERN_IF_ODBC3},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN},
          {2, DSI_TABLE_NAME_COLUMN_TAG, PATTERN},
          {3, DSI_TABLE_TYPE_COLUMN_TAG, VALUE_LIST}}},
        {DSI_CATALOGONLY_METADATA, {{0, DSI_CATALOG_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_SCHEMAONLY_METADATA, {}},
        {DSI_TABLETYPEONLY_METADATA, {}},
        {DSI_TABLE_PRIVILEGES_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN},
          {2, DSI_TABLE_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_COLUMNS_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN},
          {2, DSI_TABLE_NAME_COLUMN_TAG, PATTERN},
          {3, DSI_COLUMN_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_COLUMN_PRIVILEGES_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {2, DSI_TABLE_NAME_COLUMN_TAG, ORDINARY},
          {3, DSI_COLUMN_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_FOREIGN_KEYS_METADATA,
         {{0, DSI_PK_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_PK_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {2, DSI_PK_TABLE_NAME_COLUMN_TAG, ORDINARY},
          {3, DSI_FK_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {4, DSI_FK_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {5, DSI_FK_TABLE_NAME_COLUMN_TAG, ORDINARY}}},
        {DSI_PRIMARY_KEYS_METADATA,
         {{0, DSI_PK_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_PK_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {2, DSI_PK_TABLE_NAME_COLUMN_TAG, ORDINARY}}},
        {DSI_SPECIAL_COLUMNS_METADATA,
         {{1, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {2, DSI_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {3, DSI_TABLE_NAME_COLUMN_TAG, ORDINARY},
          {4, DSI_SCOPE_COLUMN_TAG, SMALL_INT}}},
        {DSI_STATISTICS_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, ORDINARY},
          {2, DSI_TABLE_NAME_COLUMN_TAG, ORDINARY}}},
        {DSI_PROCEDURES_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN},
          {2, DSI_PROCEDURE_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_PROCEDURE_COLUMNS_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, ORDINARY},
          {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN},
          {2, DSI_PROCEDURE_NAME_COLUMN_TAG, PATTERN},
          {3, DSI_COLUMN_NAME_COLUMN_TAG, PATTERN}}},
        {DSI_TYPE_INFO_METADATA, {{0, DSI_DATA_TYPE_COLUMN_TAG, SMALL_INT_UNLESS_ZERO}}},
        {DSI_CATALOGSCHEMAONLY_METADATA,
         {{0, DSI_CATALOG_NAME_COLUMN_TAG, PATTERN}, {1, DSI_SCHEMA_NAME_COLUMN_TAG, PATTERN}}},
    };
    return s_kinds;
}

} // namespace

void DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(const std::vector<Variant>& arguments,
                                                             DSIMetadataTableID tableId, const kelvra_wstring& escape,
                                                             const kelvra_wstring& quote, bool metadataId,
                                                             bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
                                                             IConnection* connection)
{
    PopulateDSIMetadataFilterList(arguments, tableId, escape, quote, metadataId, isODBC3, filters,
                                  *connection->GetMetadataFilterFactory());
}

void DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(const std::vector<Variant>& arguments,
                                                             DSIMetadataTableID tableId, const kelvra_wstring& escape,
                                                             const kelvra_wstring& quote, bool metadataId,
                                                             bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
                                                             IMetadataFilterFactory& factory)
{
    if (tableId < 0 || tableId > DSI_MAX_METADATA_TABLE_ID)
    {
        DSIErrorThrower::Throw("InvalidMetadataTableID", static_cast<int64_t>(tableId));
    }
    switch (tableId)
    {
    case DSI_TABLES_METADATA:
        MakeFiltersForTablesMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_CATALOGONLY_METADATA:
        MakeFiltersForCatalogOnlyMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_TABLE_PRIVILEGES_METADATA:
        MakeFiltersForTablePrivilegesMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_COLUMNS_METADATA:
        MakeFiltersForColumnsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_COLUMN_PRIVILEGES_METADATA:
        MakeFiltersForColumnPrivilegesMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_FOREIGN_KEYS_METADATA:
        MakeFiltersForForeignKeysMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_PRIMARY_KEYS_METADATA:
        MakeFiltersForPrimaryKeysMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_SPECIAL_COLUMNS_METADATA:
        MakeFiltersForSpecialColumnsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_STATISTICS_METADATA:
        MakeFiltersForStatisticsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_PROCEDURES_METADATA:
        MakeFiltersForProceduresMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_PROCEDURE_COLUMNS_METADATA:
        MakeFiltersForProcedureColumnsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_TYPE_INFO_METADATA:
        MakeFiltersForTypeInfoMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_CATALOGSCHEMAONLY_METADATA:
        MakeFiltersForCatalogSchemaOnlyMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_FUNCTIONS_JDBC4_METADATA:
        MakeFiltersForProceduresMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_FUNCTION_COLUMNS_JDBC4_METADATA:
        MakeFiltersForProcedureColumnsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    case DSI_PSEUDO_COLUMNS_JDBC41_METADATA:
        MakeFiltersForColumnsMetadata(arguments, escape, quote, metadataId, isODBC3, filters, factory);
        break;
    default:
        // The schema and table-type lists take no filters.
        break;
    }
}

void DSIMetadataFilterFactory::MakeFiltersForTablesMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_TABLES_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForCatalogOnlyMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_CATALOGONLY_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForTablePrivilegesMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_TABLE_PRIVILEGES_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForColumnsMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_COLUMNS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForColumnPrivilegesMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_COLUMN_PRIVILEGES_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForForeignKeysMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_FOREIGN_KEYS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForPrimaryKeysMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_PRIMARY_KEYS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForSpecialColumnsMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_SPECIAL_COLUMNS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForStatisticsMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_STATISTICS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForProceduresMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_PROCEDURES_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForProcedureColumnsMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_PROCEDURE_COLUMNS_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForTypeInfoMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_TYPE_INFO_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFiltersForCatalogSchemaOnlyMetadata(const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    MakeFilters(DSI_CATALOGSCHEMAONLY_METADATA, arguments, escape, quote, metadataId, isODBC3, filters, factory);
}

void DSIMetadataFilterFactory::MakeFilters(DSIMetadataTableID kind, const std::vector<Variant>& arguments, const kelvra_wstring& escape,
    const kelvra_wstring& quote, bool metadataId, bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
    IMetadataFilterFactory& factory)
{
    const KindFilters& kindFilters = GetKindFilters()[kind];

    for (const ArgumentFilter& entry : kindFilters.filters)
    {
        // An argument the caller did not pass at all counts as absent (null).
        const Variant absent;
        const Variant& argument = entry.argument < arguments.size() ? arguments[entry.argument] : absent;
        const bool isNull = argument.GetValueType() == VARIANT_NULL;
        AutoPtr<DSIMetadataFilter> filter;
        if (entry.kind == SMALL_INT || entry.kind == SMALL_INT_UNLESS_ZERO)
        {
            if (isNull)
            {
                continue;
            }
            const int16_t value = argument.GetInt16Value();
            if (entry.kind == SMALL_INT_UNLESS_ZERO && value == 0)
            {
                continue;
            }
            filter = factory.CreateSmallIntFilter(kind, entry.tag, value);
        }
        else
        {
            const kelvra_wstring value = isNull ? kelvra_wstring() : argument.GetWStringValue();
            if (entry.kind == VALUE_LIST)
            {
                filter = factory.CreateValueListFilter(value, escape, quote, kind, entry.tag, true);
            }
            else if (metadataId)
            {
                filter = factory.CreateIdentifierFilter(value, escape, quote, kind, entry.tag, true);
            }
            else if (entry.kind == PATTERN || (entry.kind == PATTERN_IF_ODBC3 && isODBC3))
            {
                filter = factory.CreatePatternValueFilter(value, escape, quote, kind, entry.tag, true);
            }
            else
            {
                filter = factory.CreateOrdinaryFilter(value, escape, quote, kind, entry.tag, true);
            }
        }
        filters.push_back(filter.Get());
        filter.Detach();
    }
}

} // namespace DSI
} // namespace Kelvra
