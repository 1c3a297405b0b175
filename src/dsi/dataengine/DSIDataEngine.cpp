#include "dsi/dataengine/DSIDataEngine.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/core/IStatement.h"
#include "dsi/dataengine/adapters/SchemaResultAdapter.h"
#include "dsi/dataengine/adapters/SchemaResultAdapterFactory.h"
#include "dsi/metadata/DSIConnectionFactories.h"
#include "dsi/metadata/DSIEmptyMetadataSource.h"
#include "dsi/metadata/DSIMetadataFilter.h"
#include "dsi/metadata/DSIMetadataFilterFactory.h"
#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"
#include "dsi/metadata/DSIOutputMetadataColumn.h"
#include "dsi/metadata/DSIOutputMetadataColumnFactory.h"
#include "dsi/metadata/FilteredMetadataResult.h"
#include "dsi/results/DSIErrorThrower.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

// What one catalog call has built and not yet handed on; freed on failure.
struct PipelineParts
{
    ~PipelineParts()
    {
        for (DSIMetadataFilter* filter : filters)
        {
            delete filter;
        }
        for (DSIOutputMetadataColumn* column : columns)
        {
            delete column;
        }
    }
    std::vector<DSIMetadataFilter*> filters;
    std::vector<DSIOutputMetadataColumn*> columns;
    AutoPtr<DSIMetadataSource> source;
};

} // namespace

namespace {

IEnvironment* EnvironmentOf(IStatement* statement)
{
    return statement->GetParentConnection()->GetParentEnvironment();
}

} // namespace

DSIDataEngine::DSIDataEngine(IStatement* statement)
    : m_statement(statement),
      m_isDirectExecute(false),
      m_apiKind(EnvironmentOf(statement)->GetProperty(DSI_ENV_API_KIND)->GetInt32Value()),
      m_isODBC3(EnvironmentOf(statement)->GetProperty(DSI_ENV_ODBC_VERSION)->GetInt32Value() != 2)
{
}

void DSIDataEngine::DetermineODBCVer()
{
    m_isODBC3 = EnvironmentOf(m_statement)->GetProperty(DSI_ENV_ODBC_VERSION)->GetInt32Value() != 2;
}

ILogger* DSIDataEngine::GetLog()
{
    return m_statement != nullptr ? m_statement->GetLog() : nullptr;
}

IConnection* DSIDataEngine::GetParentConnection() const
{
    return m_statement != nullptr ? m_statement->GetParentConnection() : nullptr;
}

IMetadataFilterFactory& DSIDataEngine::GetMetadataFilterFactory()
{
    return *GetParentConnection()->GetMetadataFilterFactory();
}

uint32_t DSIDataEngine::GetFilteringProperty()
{
    return GetParentConnection()
        ->GetParentEnvironment()
        ->GetParentDriver()
        ->GetProperty(DSI_DRIVER_FILTER_CATALOG_ROWS)
        ->GetUInt32Value();
}

SqlTypeMetadataFactory& DSIDataEngine::GetSqlTypeMetadataFactory()
{
    return DSIConnectionFactories::GetSqlTypeMetadataFactory(GetParentConnection());
}

uint16_t DSIDataEngine::GetNameLimit(uint32_t connectionPropertyKey)
{
    return GetParentConnection()->GetProperty(static_cast<DSIConnPropertyKey>(connectionPropertyKey))->GetUInt16Value();
}

DSIDataEngine::DSIDataEngine(IStatement* statement, int32_t apiKind, bool isODBC3)
    : m_statement(statement), m_isDirectExecute(false), m_apiKind(apiKind), m_isODBC3(isODBC3)
{
}

DSIDataEngine::~DSIDataEngine()
{
}

void DSIDataEngine::SetDirectExecute()
{
    m_isDirectExecute = true;
}

bool DSIDataEngine::IsODBCVersion3() const
{
    return m_isODBC3;
}

bool DSIDataEngine::ShouldPerformFiltering()
{
    return GetFilteringProperty() == 1;
}

int16_t DSIDataEngine::ProcessFilterValue(int16_t value) const
{
    if (IsODBCVersion3() && value >= 9 && value <= 11)
    {
        return static_cast<int16_t>(value + 82);
    }
    if (!IsODBCVersion3() && value >= 91 && value <= 93)
    {
        return static_cast<int16_t>(value - 82);
    }
    return value;
}

std::vector<Variant> DSIDataEngine::MapTypeValuesIfNecessary(const std::vector<Variant>& arguments,
                                                             int32_t apiKind) const
{
    std::vector<Variant> mapped;
    if (apiKind == 3)
    {
        mapped.push_back(Variant(static_cast<short>(0)));
        return mapped;
    }
    for (const Variant& argument : arguments)
    {
        // An absent data type asks for every type, as 0 does.
        if (argument.GetValueType() == VARIANT_NULL)
        {
            mapped.push_back(argument);
            continue;
        }
        mapped.push_back(Variant(static_cast<short>(ProcessFilterValue(argument.GetInt16Value()))));
    }
    return mapped;
}

IResult* DSIDataEngine::AdaptResultForAPI(uint32_t apiKind, DSIMetadataTableID tableId,
                                          const std::vector<Variant>& arguments, AutoPtr<IResult> result)
{
    AutoPtr<SchemaResultAdapter> adapter(apiKind == 3 ? SchemaResultAdapterFactory::Create(tableId, arguments)
                                                      : nullptr);
    if (adapter.IsNull())
    {
        return result.Detach();
    }
    adapter->TakeResult(std::move(result));
    return adapter.Detach();
}

IResult* DSIDataEngine::MakeNewMetadataResult(DSIMetadataTableID tableId, const std::vector<Variant>& arguments,
                                              const kelvra_wstring& escapeChar, const kelvra_wstring& identifierQuote,
                                              bool metadataId)
{
    const int32_t apiKind = metadataId ? m_apiKind : 0;
    const std::vector<Variant> effective =
        tableId == DSI_TYPE_INFO_METADATA ? MapTypeValuesIfNecessary(arguments, apiKind) : arguments;

    PipelineParts parts;
    try
    {
        DSIMetadataFilterFactory::PopulateDSIMetadataFilterList(effective, tableId, escapeChar, identifierQuote,
                                                                metadataId, IsODBCVersion3(), parts.filters,
                                                                GetMetadataFilterFactory());
        DSIMetadataRestrictions restrictions;
        DSIMetadataRestrictionGenerator(restrictions, ShouldPerformFiltering())
            .PopulateDSIInputFilterMap(tableId, effective, parts.filters);
        parts.source.Attach(MakeNewMetadataTable(tableId, restrictions, escapeChar, identifierQuote, metadataId));
        DSIOutputMetadataColumnFactory::PopulateDSIOutputMetadataColumnList(
            GetSqlTypeMetadataFactory(), [this](uint32_t key) { return GetNameLimit(key); }, tableId, IsOLEDB(),
            IsODBCVersion3(), parts.columns, parts.source.Get());
        AutoPtr<IResult> result(GetMetadataResultImplementation(tableId, restrictions, parts.source.Detach(),
                                                                parts.columns, parts.filters));
        return AdaptResultForAPI(static_cast<uint32_t>(apiKind), tableId, arguments, std::move(result));
    }
    catch (...)
    {
        ILogger* log = GetLog();
        if (log != nullptr)
        {
            ErrorException::LogCurrentException(*log, "Kelvra::DSI", "DSIDataEngine", "MakeNewMetadataResult");
        }
        throw;
    }
}

IResult* DSIDataEngine::GetMetadataResultImplementation(DSIMetadataTableID tableId,
                                                        DSIMetadataRestrictions& restrictions,
                                                        DSIMetadataSource* source,
                                                        std::vector<DSIOutputMetadataColumn*>& columns,
                                                        std::vector<DSIMetadataFilter*>& filters)
{
    if (source == nullptr)
    {
        // The stand-in has no rows; it is filtered by the framework in any case.
        return new FilteredMetadataResult(new DSIEmptyMetadataSource(restrictions), columns, filters, GetLog(),
                                          true);
    }
    if (tableId < 0 || tableId > DSI_MAX_METADATA_TABLE_ID)
    {
        delete source;
        DSIErrorThrower::Throw("InvalidMetadataTableID", static_cast<int64_t>(tableId));
    }
    return new FilteredMetadataResult(source, columns, filters, GetLog(), ShouldPerformFiltering());
}

} // namespace DSI
} // namespace Kelvra
