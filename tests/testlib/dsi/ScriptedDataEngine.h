#ifndef KELVRA_TESTLIB_SCRIPTEDDATAENGINE_H
#define KELVRA_TESTLIB_SCRIPTEDDATAENGINE_H

#include "dsi/dataengine/DSIDataEngine.h"
#include "testlib/dsi/ScriptedMetadataSource.h"

#include <map>
#include <vector>

namespace Kelvra {
namespace Testing {

class ScriptedQueries;

/// A data engine of the test DSI driver whose catalog sources serve scripted rows
/// per result kind; a kind without a script gets no source (the framework's empty
/// source stands in). SQL text is prepared through the scripted queries it
/// is given (none: it prepares nothing).
class ScriptedDataEngine : public DSI::DSIDataEngine
{
public:
    ScriptedDataEngine(DSI::IStatement* statement, std::map<DSI::DSIMetadataTableID, std::vector<ScriptedRow>> rows,
                       ScriptedMetadataSource::Log* log = nullptr, ScriptedQueries* queries = nullptr);

    DSI::IQueryExecutor* Prepare(const Support::kelvra_wstring& sql) override;
    DSI::DSIMetadataSource* MakeNewMetadataTable(DSI::DSIMetadataTableID tableId,
                                                 DSI::DSIMetadataRestrictions& restrictions,
                                                 const Support::kelvra_wstring& escapeChar,
                                                 const Support::kelvra_wstring& identifierQuote,
                                                 bool metadataId) override;

    using DSI::DSIDataEngine::GetFilteringProperty;

private:
    std::map<DSI::DSIMetadataTableID, std::vector<ScriptedRow>> m_rows;
    ScriptedMetadataSource::Log* m_log;
    ScriptedQueries* m_queries;
};

} // namespace Testing
} // namespace Kelvra

#endif
