#include "testlib/dsi/ScriptedDataEngine.h"

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace Kelvra {
namespace Testing {

ScriptedDataEngine::ScriptedDataEngine(IStatement* statement,
                                       std::map<DSIMetadataTableID, std::vector<ScriptedRow>> rows,
                                       ScriptedMetadataSource::Log* log)
    : DSIDataEngine(statement),
      m_rows(std::move(rows)),
      m_log(log)
{
}

IQueryExecutor* ScriptedDataEngine::Prepare(const kelvra_wstring&)
{
    return nullptr;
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
    return new ScriptedMetadataSource(restrictions, it->second, m_log);
}

} // namespace Testing
} // namespace Kelvra
