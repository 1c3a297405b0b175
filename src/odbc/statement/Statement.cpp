#include "odbc/statement/Statement.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IStatement.h"
#include "odbc/connection/Connection.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/CallLog.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const char* const CLASS_NAME = "Statement";

DSI::IStatement* MakeDSIStatement(Connection& connection)
{
    DSI::IStatement* statement = connection.GetDSIConnection()->CreateStatement();
    if (statement == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidStmt"));
    }
    return statement;
}

} // namespace

Statement::Statement(void* handle, Connection& connection) :
    m_handle(handle),
    m_connection(connection),
    m_dsiStatement(MakeDSIStatement(connection)),
    m_diagnostics(connection.GetDSIConnection()->GetMessageSource(), kelvra_wstring(""), kelvra_wstring("")),
    m_cursorName(""),
    m_endTransactionCount(0),
    m_lastCompletionType(SQL_ROLLBACK)
{
    m_diagnostics.SetLocale(connection.GetDiagManager().GetLocale());
    m_diagnostics.SetODBCVersion(connection.GetDiagManager().GetODBCVersion());
    m_dsiStatement->RegisterWarningListener(&m_diagnostics);
    SetAsynchronousExecutionEnabled(connection.GetStatementExecutionMode());
}

Statement::~Statement()
{
}

bool Statement::HasCursor()
{
    return false;
}

SQLRETURN Statement::SQLCloseCursor()
{
    return SQL_SUCCESS;
}

void Statement::EndTransaction(int16_t completionType, bool)
{
    ++m_endTransactionCount;
    m_lastCompletionType = completionType;
}

SQLRETURN Statement::SQLSetStmtAttrW(int32_t attribute, void* value, int32_t)
{
    m_diagnostics.Clear();
    if (attribute == SQL_ATTR_ASYNC_ENABLE)
    {
        SetAsynchronousExecutionEnabled(VoidPtrConverter::GetUInt32FromVoidPtr(value) == SQL_ASYNC_ENABLE_ON);
        return SQL_SUCCESS;
    }
    return NotBuilt("SQLSetStmtAttrW");
}

SQLRETURN Statement::SQLExecute()
{
    return NotBuilt("SQLExecute");
}

SQLRETURN Statement::SQLExecDirectW(const void*, int32_t)
{
    return NotBuilt("SQLExecDirectW");
}

SQLRETURN Statement::ExecuteCatalogFunction(CatalogFunctionId, const std::vector<Variant>&)
{
    return NotBuilt("ExecuteCatalogFunction");
}

SQLRETURN Statement::NotBuilt(const char* functionName)
{
    m_diagnostics.Clear();
    ErrorException error(DIAG_OPTL_FEAT_NOT_IMPLD, ODBC_ERROR, kelvra_wstring("FeatureNotSupported"), -1, -1);
    m_diagnostics.PostError(error);
    CallLog::Error(m_connection.GetLog(), CLASS_NAME, functionName, error);
    return SQL_ERROR;
}

} // namespace ODBC
} // namespace Kelvra
