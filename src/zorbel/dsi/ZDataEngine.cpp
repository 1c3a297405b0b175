/*
 * Turns statement text into a query executor, and catalog requests into metadata sources, over the
 * engine interface and catalog metadata that the connection owns. Prepare puts the connection's
 * catalog and schema into the text, finds the parameter markers and, for a query that is not
 * executed directly, sends a probe so that the columns are known before execution. The column
 * store, the query runner and the result are built in that order and end up with the returned
 * executor. Metadata requests bypass this path: the table id alone picks the source. Both entry
 * points open a call scope before anything reaches the service, each with its own kind of time
 * limit.
 */
#include "zorbel/dsi/ZDataEngine.h"

#include "dsi/metadata/DSIEmptyMetadataSource.h"
#include "dsi/metadata/DSITableTypeOnlyMetadataSource.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/text/StringUtilities.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dialect/ZSqlScanner.h"
#include "zorbel/dsi/ZQueryExecutor.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/dsi/ZStatement.h"
#include "zorbel/metadata/ZCatalogOnlyMetadataSource.h"
#include "zorbel/metadata/ZColumnsMetadataSource.h"
#include "zorbel/metadata/ZSchemaOnlyMetadataSource.h"
#include "zorbel/metadata/ZTablesMetadataSource.h"
#include "zorbel/metadata/ZTypeInfoMetadataSource.h"
#include "zorbel/query/ZQuery.h"
#include "zorbel/rest/Interface.h"
#include "zorbel/results/ResultSet.h"

#include <memory>

namespace ZorbelODBC {

// Keeps the three pointers without owning them. The interface is used at once, so it must not be
// null; it is told here which ODBC version's behaviour applies.
ZDataEngine::ZDataEngine(ZStatement* statement, zorbel::Interface* engineInterface,
                         zorbel::CatalogMetadata* catalogMetadata) :
    Kelvra::DSI::DSIDataEngine(statement),
    m_zStatement(statement),
    m_interface(engineInterface),
    m_catalogMetadata(catalogMetadata)
{
    m_interface->SetOdbc3(IsODBCVersion3());
}

ZDataEngine::~ZDataEngine()
{
}

// Falls back to the interface's logger when the engine has none of its own. Callers use the result
// without a null check.
Kelvra::Support::ILogger* ZDataEngine::Log()
{
    Kelvra::Support::ILogger* log = GetLog();
    return log != nullptr ? log : m_interface->GetLogger();
}

// Builds the text that is really submitted. With catalog c and schema s, "show schemas;" becomes
// "USE c.s;", a line break, then "show schemas FROM c;", where c and s stand for the names quoted
// for the engine family. With both settings empty the text comes back unchanged.
std::string ZDataEngine::PrefixStatement(const std::string& sql) const
{
    const zorbel::ZSqlScanner::Family family = zorbel::ZSqlScanner::FamilyOf(m_interface->GetDataSourceType());
    const std::string& catalog = m_interface->GetCatalog();
    const std::string& schema = m_interface->GetSchemaName();
    std::string statement = sql;
    if (!catalog.empty())
    {
        // The semicolons come off a copy, so that FROM lands before the terminator while any other
        // statement keeps its own ending.
        std::string rest = sql;
        while (!rest.empty() && rest.back() == ';')
        {
            rest.pop_back();
        }
        // 12 is the length of "show schemas"; the two must change together.
        if (Kelvra::Support::IsEqualCI(rest, "show schemas", 12))
        {
            statement = rest + " FROM " + zorbel::ZSqlScanner::QuoteIdentifier(catalog, family) + ";";
        }
    }
    if (!schema.empty())
    {
        std::string use = "USE ";
        if (!catalog.empty())
        {
            use += zorbel::ZSqlScanner::QuoteIdentifier(catalog, family) + ".";
        }
        // Runs after the rewrite above, so the USE line goes ahead of the rewritten statement and
        // not of the original.
        statement = use + zorbel::ZSqlScanner::QuoteIdentifier(schema, family) + ";\n" + statement;
    }
    return statement;
}

std::string ZDataEngine::ProbeText(const std::string& nullFilled, bool hasMarkers, bool& limitAppended) const
{
    // Set on every path, so the caller never reads a stale value. It also becomes true when an
    // existing limit is replaced and not only when one is added.
    limitAppended = false;
    const zorbel::ZSqlScanner::Family family = zorbel::ZSqlScanner::FamilyOf(m_interface->GetDataSourceType());
    const bool endsInComment = zorbel::ZSqlScanner::EndsInLineComment(nullFilled, family);
    // With markers the command only describes the columns (the execution
    // submits the values): it need return no rows, whatever APPEND_LIMIT says.
    if (!hasMarkers && (!m_interface->IsAppendLimit() ||
                        (nullFilled.compare(0, 6, "SELECT") != 0 && nullFilled.compare(0, 6, "select") != 0) ||
                        endsInComment))
    {
        return nullFilled;
    }
    limitAppended = true;
    std::string text = nullFilled;
    // Reached only with markers: without them, a text ending in a line comment has already been
    // returned as it was.
    if (endsInComment)
    {
        // The comment would swallow the limit: it goes on the next line.
        return text + "\nLIMIT 0";
    }
    if (!text.empty() && text.back() == ';')
    {
        text.pop_back();
    }
    // A closing "LIMIT n" becomes "LIMIT 0"; the words are read in the text
    // whose markers are NULL, so no marker reaches the service.
    const size_t last = text.rfind(' ');
    // The test for a position above 0 keeps last - 1 from wrapping round to the largest size_t,
    // which would search the whole text again.
    if (last != std::string::npos && last > 0)
    {
        const size_t before = text.rfind(' ', last - 1);
        if (before != std::string::npos)
        {
            // The word between the last two spaces, upper-cased in a copy so that "limit" matches
            // too while the statement keeps its spelling.
            std::string word = text.substr(before + 1, last - before - 1);
            Kelvra::Support::StrToUpper(word);
            if (word == "LIMIT")
            {
                // "SELECT a FROM t LIMIT 10;" has lost its semicolon by now; the cut at the last
                // space leaves "SELECT a FROM t LIMIT", and " 0" completes it. For "SELECT a FROM
                // t" the word is FROM, so the whole limit is added below.
                return text.substr(0, last) + " 0";
            }
        }
    }
    return text + " LIMIT 0";
}

Kelvra::DSI::IQueryExecutor* ZDataEngine::Prepare(const Kelvra::Support::kelvra_wstring& sql)
{
    Kelvra::Support::ILogger* log = Log();
    log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "Prepare");
    // Lives until Prepare returns, so the probe below runs under the query limits.
    const zorbel::CallScope limits(m_zStatement->CallLimitsOf(zorbel::TimeLimit::QUERY));
    const std::string prefixed = PrefixStatement(zorbel::ZErrors::ToUtf8(sql));
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare", "Executing Query: %s", prefixed.c_str());

    const zorbel::ZSqlScanner::Family family = zorbel::ZSqlScanner::FamilyOf(m_interface->GetDataSourceType());
    std::unique_ptr<zorbel::ZQuery> runner(new zorbel::ZQuery(m_interface, log));
    std::unique_ptr<zorbel::ResultSet> store(new zorbel::ResultSet());
    store->SetDelimiter('\t');

    // One pass finds the markers: the same scan substitutes the values later.
    const std::vector<size_t> markers = zorbel::ZSqlScanner::FindMarkers(prefixed, family);
    // Copies the stretches between markers and puts NULL for each one. In "a = ? AND b = ?" the
    // markers are at 4 and 14: the first round copies 0 to 3 and moves on to 5, the second copies
    // 5 to 13 and moves on to 15. This relies on the positions being in ascending order.
    std::string nullFilled;
    size_t from = 0;
    for (size_t marker : markers)
    {
        nullFilled.append(prefixed, from, marker - from);
        nullFilled += "NULL";
        from = marker + 1;
    }
    // After a marker that ends the text, the start equals the length, which append accepts and
    // adds nothing.
    nullFilled.append(prefixed, from, std::string::npos);

    if (IsDirectExecute())
    {
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare", "SQLExecDirect");
        runner->SetDirectExecution(true);
    }
    else if (!zorbel::ZSqlScanner::IsQuery(prefixed, family))
    {
        // Only queries are submitted to learn their columns: any other
        // statement runs at execution, never before.
        runner->SetDirectExecution(true);
    }
    else
    {
        const bool hasMarkers = !markers.empty();
        // With markers the probe carries NULLs and not the values, so the statement does not count
        // as prepared.
        runner->SetStatementPrepared(!hasMarkers);
        bool limitAppended = false;
        const std::string probe = ProbeText(nullFilled, hasMarkers, limitAppended);
        runner->SetLimitAppended(limitAppended);
        try
        {
            runner->GetQueryMetadata(probe, store.get());
            log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare", "Total number of columns: %u",
                          static_cast<unsigned>(store->GetColumnCount()));
            runner->SetDirectExecution(false);
        }
        catch (const Kelvra::Support::ErrorException& error)
        {
            // The service refused the probe. With markers that may be for the
            // NULLs in their place alone (LIMIT NULL, OFFSET NULL): the
            // statement is then described by its execution, which fails in
            // its turn if the statement itself is wrong.
            if (!hasMarkers || error.GetMessageKeyOrText() != Kelvra::Support::kelvra_wstring("ZUnknownError"))
            {
                // Without markers the refused text held no substituted NULLs, so the error is the
                // statement's own and goes to the caller. Any other error key is passed on as
                // well, markers or not.
                throw;
            }
            log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "Prepare",
                          "The statement with NULL markers failed: its columns come with its execution");
            // Both objects start afresh: the old runner still carries the limit flag set for the
            // probe, and the new store needs its delimiter again.
            runner.reset(new zorbel::ZQuery(m_interface, log));
            runner->SetDirectExecution(true);
            store.reset(new zorbel::ResultSet());
            store->SetDelimiter('\t');
        }
    }
    const bool isOdbc3 = IsODBCVersion3();
    // Must come after the branches above, which settle whether the runner executes directly.
    std::unique_ptr<ZResult> result(
        new ZResult(store.release(), log, isOdbc3, m_interface, runner->IsDirectExecution()));
    // The executor gets the prefixed text with its markers, not the NULL-filled one, and their
    // number. The smart pointers let go only once it exists, so an exception from its construction
    // still frees the runner and the result.
    ZQueryExecutor* executor = new ZQueryExecutor(runner.get(), prefixed, result.get(), m_interface, isOdbc3,
                                                  static_cast<int32_t>(markers.size()), log, m_zStatement);
    runner.release();
    result.release();
    return executor;
}

// Logs the table id and each restriction, then returns a newly allocated source for the caller to
// own. Tables, catalogs, schemas and columns are answered through the connection's shared catalog
// metadata; table types and type information do without it.
Kelvra::DSI::DSIMetadataSource* ZDataEngine::MakeNewMetadataTable(Kelvra::DSI::DSIMetadataTableID tableId,
                                                                 Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                                 const Kelvra::Support::kelvra_wstring&,
                                                                 const Kelvra::Support::kelvra_wstring&, bool)
{
    Kelvra::Support::ILogger* log = Log();
    log->LogFunctionEntrance(LOG_NAMESPACE, LOG_CLASS, "MakeNewMetadataTable");
    // The sources read the service as they are made.
    const zorbel::CallScope limits(m_zStatement->CallLimitsOf(zorbel::TimeLimit::CONNECTION));
    log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "MakeNewMetadataTable", "%d", static_cast<int>(tableId));
    for (const auto& restriction : restrictions)
    {
        log->LogDebug(LOG_NAMESPACE, LOG_CLASS, "MakeNewMetadataTable", "%d %s", static_cast<int>(restriction.first),
                      zorbel::ZErrors::ToUtf8(restriction.second).c_str());
    }
    switch (tableId)
    {
    case Kelvra::DSI::DSI_TABLES_METADATA:
        // A missing catalog argument restricts nothing: without a "CATALOG"
        // setting the tables of every catalog are listed.
        return new ZTablesMetadataSource(restrictions, m_catalogMetadata);
    case Kelvra::DSI::DSI_CATALOGONLY_METADATA:
        return new ZCatalogOnlyMetadataSource(restrictions, m_catalogMetadata);
    case Kelvra::DSI::DSI_SCHEMAONLY_METADATA:
        return new ZSchemaOnlyMetadataSource(restrictions, m_catalogMetadata);
    case Kelvra::DSI::DSI_TABLETYPEONLY_METADATA:
        return new Kelvra::DSI::DSITableTypeOnlyMetadataSource(restrictions);
    case Kelvra::DSI::DSI_COLUMNS_METADATA:
        return new ZColumnsMetadataSource(restrictions, m_catalogMetadata, IsODBCVersion3());
    case Kelvra::DSI::DSI_TYPE_INFO_METADATA:
        return new ZTypeInfoMetadataSource(restrictions, static_cast<InterfaceType>(m_interface->GetDataSourceType()),
                                           IsODBCVersion3(), m_interface->getMaxCharColLength());
    default:
        break;
    }
    // A table id without a case above gets an empty source and not an error.
    return new Kelvra::DSI::DSIEmptyMetadataSource(restrictions);
}

} // namespace ZorbelODBC
