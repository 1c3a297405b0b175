#ifndef KELVRA_TESTLIB_DSI_SCRIPTEDQUERIES_H
#define KELVRA_TESTLIB_DSI_SCRIPTEDQUERIES_H

#include "testlib/dsi/ScriptedQueryExecutor.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

class TestStatement;

/// The SQL texts the test DSI driver knows: each text makes its own scripted
/// query executor (results, parameters, a wait, an error) when prepared. An
/// unknown text is refused as a syntax error (42000), as a data store would.
class ScriptedQueries
{
public:
    typedef std::function<void(ScriptedQueryExecutor&)> Script;

    void Add(const std::string& sql, Script script);
    /// A new executor for the text, owned by the caller.
    DSI::IQueryExecutor* Prepare(const std::string& sql);
    /// Every data engine of the statement prepares through these queries
    /// (which must outlive the statement).
    void InstallOn(TestStatement& statement);

    /// The texts prepared, in order, and the last executor made.
    std::vector<std::string> Prepared();
    ScriptedQueryExecutor* LastExecutor();

private:
    std::mutex m_lock;
    std::map<std::string, Script> m_scripts;
    std::vector<std::string> m_prepared;
    ScriptedQueryExecutor* m_last = nullptr;
};

} // namespace Testing
} // namespace Kelvra

#endif
