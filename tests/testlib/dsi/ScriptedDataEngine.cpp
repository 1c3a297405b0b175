/*
 * Connects the data engine interface to test scripts: SQL text goes to the ScriptedQueries, and
 * catalog requests go to rows looked up by table kind. The queries and the log are borrowed
 * pointers and may be null.
 */
#include "testlib/dsi/ScriptedDataEngine.h"

#include "testlib/dsi/ScriptedQueries.h"

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace Kelvra {
namespace Testing {

ScriptedDataEngine::ScriptedDataEngine(IStatement* statement,
                                       std::map<DSIMetadataTableID, std::vector<ScriptedRow>> rows,
                                       ScriptedMetadataSource::Log* log, ScriptedQueries* queries)
    : DSIDataEngine(statement),
      m_rows(std::move(rows)),
      m_log(log),
      m_queries(queries)
{
}

IQueryExecutor* ScriptedDataEngine::Prepare(const kelvra_wstring& sql)
{
    return m_queries != nullptr ? m_queries->Prepare(sql.GetAsAnsiString(ENC_UTF_8)) : nullptr;
}

DSIMetadataSource* ScriptedDataEngine::MakeNewMetadataTable(DSIMetadataTableID tableId,
                                                            DSIMetadataRestrictions& restrictions,
                                                            const kelvra_wstring&, const kelvra_wstring&, bool)
{
    const auto it = m_rows.find(tableId);
    if (it == m_rows.end())
    {
        return nullptr;
    }
    // The source gets its own copy of the rows, so a repeated request starts from the full script,
    // while the log is shared between sources.
    return new ScriptedMetadataSource(restrictions, it->second, m_log);
}

} // namespace Testing
} // namespace Kelvra
