/*
 * Maps exact SQL text to scripts that fill a query executor, and records what was prepared.
 * InstallOn routes a statement's SQL here through a ScriptedDataEngine; the mutex guards the
 * scripts and the records.
 */
#include "testlib/dsi/ScriptedQueries.h"

#include "support/exceptions/ErrorException.h"
#include "testlib/dsi/ScriptedDataEngine.h"
#include "testlib/dsi/TestStatement.h"

#include <memory>

namespace Kelvra {
namespace Testing {

void ScriptedQueries::Add(const std::string& sql, Script script)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_scripts[sql] = script;
}

DSI::IQueryExecutor* ScriptedQueries::Prepare(const std::string& sql)
{
    Script script;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Recorded before the lookup, so unknown statements show up in Prepared too.
        m_prepared.push_back(sql);
        const auto it = m_scripts.find(sql);
        if (it == m_scripts.end())
        {
            throw Support::ErrorException(true, Support::DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, 42,
                                          Support::kelvra_wstring("Unknown statement: " + sql), -1, -1);
        }
        // The copy lets the script run without the lock, so it may call back into this object.
        script = it->second;
    }
    std::unique_ptr<ScriptedQueryExecutor> executor(new ScriptedQueryExecutor());
    script(*executor);
    std::lock_guard<std::mutex> lock(m_lock);
    // Not reached when the script throws, so the previous executor then stays the last one.
    m_last = executor.get();
    return executor.release();
}

void ScriptedQueries::InstallOn(TestStatement& statement)
{
    // The lambda captures this, so this object must outlive the maker's use.
    statement.SetDataEngineMaker(
        [this](TestStatement* owner) { return new ScriptedDataEngine(owner, {}, nullptr, this); });
}

std::vector<std::string> ScriptedQueries::Prepared()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_prepared;
}

ScriptedQueryExecutor* ScriptedQueries::LastExecutor()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_last;
}

} // namespace Testing
} // namespace Kelvra
