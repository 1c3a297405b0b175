#ifndef KELVRA_ODBC_STATEMENT_STATEMENT_H
#define KELVRA_ODBC_STATEMENT_STATEMENT_H

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/statement/CatalogFunctionId.h"
#include "odbc/tasks/ODBCTaskContainer.h"
#include "support/settings/Variant.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelvra {
namespace DSI {
class IStatement;
} // namespace DSI

namespace ODBC {

class Connection;

/// The object behind a statement handle, with what its connection relies on:
/// its handle, its DSI statement, its diagnostics, its cursor name, its
/// asynchronous-execution flag and the notices of ended transactions.
/// Preparing, executing, cursors and descriptors are not built yet: those
/// calls answer HYC00, and a statement never holds a cursor.
class Statement : public ODBCTaskContainer
{
public:
    /// Under a handle generated before (the connection registers it after).
    /// Takes the connection's locale, ODBC version and execution mode.
    Statement(void* handle, Connection& connection);
    ~Statement() override;

    void* GetHandle() const { return m_handle; }
    Connection& GetConnection() { return m_connection; }
    DSI::IStatement* GetDSIStatement() { return m_dsiStatement.get(); }
    DiagManager& GetDiagManager() { return m_diagnostics; }

    bool HasCursor();
    SQLRETURN SQLCloseCursor();
    /// Told once per ended transaction: 0 commit, 1 rollback.
    void EndTransaction(int16_t completionType, bool flag);

    const Support::kelvra_wstring& GetCursorName() const { return m_cursorName; }
    /// Called by the connection, which checks the name first.
    void SetCursorName(const Support::kelvra_wstring& name) { m_cursorName = name; }

    /// SQL_ATTR_ASYNC_ENABLE sets the asynchronous-execution flag; other
    /// attributes are not built yet (HYC00).
    SQLRETURN SQLSetStmtAttrW(int32_t attribute, void* value, int32_t length);

    SQLRETURN SQLExecute();
    SQLRETURN SQLExecDirectW(const void* text, int32_t length);
    SQLRETURN ExecuteCatalogFunction(CatalogFunctionId id, const std::vector<Support::Variant>& arguments);

    /// How often EndTransaction was called, and with what last.
    int GetEndTransactionCount() const { return m_endTransactionCount; }
    int16_t GetLastCompletionType() const { return m_lastCompletionType; }

private:
    SQLRETURN NotBuilt(const char* functionName);

    void* m_handle;
    Connection& m_connection;
    std::unique_ptr<DSI::IStatement> m_dsiStatement;
    DiagManager m_diagnostics;
    Support::kelvra_wstring m_cursorName;
    int m_endTransactionCount;
    int16_t m_lastCompletionType;
};

} // namespace ODBC
} // namespace Kelvra

#endif
