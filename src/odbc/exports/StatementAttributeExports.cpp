// The statement attribute exports: SQLGetStmtAttr[W], SQLSetStmtAttr[W] and
// the ODBC 2 SQLSetStmtOption.
//
// The ANSI forms and SQLSetStmtOption convert the value of a text-valued
// attribute (only attributes a DSI statement defines itself are text). Every
// set form refuses a change while an asynchronous task of the statement is
// pending: a task still running on a pool thread reads the attributes.

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/AttributeKinds.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"

#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

namespace
{

// HY011 for an attribute that fixes the cursor of a statement prepared by
// SQLPrepare, HY010 for any other, while a task is pending.
void RefuseWhileTaskPending(Statement& statement, SQLINTEGER attribute)
{
    CriticalSectionLock lock(statement.GetTaskLock());
    if (!statement.HasPendingTask())
    {
        return;
    }
    if (Statement::IsSpecialAttrToSetOnStmt(attribute) && statement.GetPreparedBySQLPrepare())
    {
        throw ErrorException(DIAG_ATTR_CANT_BE_SET_NOW, ODBC_ERROR, kelvra_wstring("AttrCantBeSetNow"), -1, -1);
    }
    throw ErrorException(DIAG_FUNC_SQNCE_ERR, ODBC_ERROR, kelvra_wstring("FuncSeqErr"), -1, -1);
}

// The ANSI set: a text value is converted, any other goes as it came.
SQLRETURN SetAnsi(Statement& statement, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER length)
{
    RefuseWhileTaskPending(statement, attribute);
    if (AttributeKinds::OfStatementAttribute(statement, attribute) != ATTR_WSTRING || value == nullptr)
    {
        return statement.SQLSetStmtAttrW(attribute, value, length);
    }
    const AnsiTextExchange exchange(statement.GetConnection().GetAppCharEncoding());
    AnsiTextExchange::WideInput wide(exchange, value, length);
    return statement.SQLSetStmtAttrW(attribute, wide.Data(),
                                     CInterfaceUtilities::InputLength<SQLINTEGER>(wide.Bytes(), length));
}

} // namespace

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                     SQLPOINTER ValuePtr, SQLINTEGER BufferLength,
                                                     SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Statement>("SQLGetStmtAttrW", SQL_API_SQLGETSTMTATTR, StatementHandle,
                                    EntryFrame::OOM_AS_GENERAL_ERROR, [&](Statement& statement) {
                                        return statement.SQLGetStmtAttrW(Attribute, ValuePtr, BufferLength,
                                                                         StringLengthPtr);
                                    });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                                    SQLINTEGER BufferLength, SQLINTEGER* StringLengthPtr)
{
    return RunEntryPoint<Statement>(
        "SQLGetStmtAttr", SQL_API_SQLGETSTMTATTR, StatementHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Statement& statement) {
            if (AttributeKinds::OfStatementAttribute(statement, Attribute) != ATTR_WSTRING)
            {
                return statement.SQLGetStmtAttrW(Attribute, ValuePtr, BufferLength, StringLengthPtr);
            }
            return AnsiTextExchange::GetIntegerLengthText(
                [&](void* buffer, SQLINTEGER capacity, SQLINTEGER* length) {
                    return statement.SQLGetStmtAttrW(Attribute, buffer, capacity, length);
                },
                ValuePtr, BufferLength, StringLengthPtr, statement.GetDiagManager(),
                statement.GetConnection().GetAppCharEncoding());
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtAttrW(SQLHSTMT StatementHandle, SQLINTEGER Attribute,
                                                     SQLPOINTER ValuePtr, SQLINTEGER StringLength)
{
    return RunEntryPoint<Statement>("SQLSetStmtAttrW", SQL_API_SQLSETSTMTATTR, StatementHandle,
                                    EntryFrame::OOM_AS_GENERAL_ERROR, [&](Statement& statement) {
                                        RefuseWhileTaskPending(statement, Attribute);
                                        return statement.SQLSetStmtAttrW(Attribute, ValuePtr, StringLength);
                                    });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT StatementHandle, SQLINTEGER Attribute, SQLPOINTER ValuePtr,
                                                    SQLINTEGER StringLength)
{
    return RunEntryPoint<Statement>(
        "SQLSetStmtAttr", SQL_API_SQLSETSTMTATTR, StatementHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Statement& statement) { return SetAnsi(statement, Attribute, ValuePtr, StringLength); });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetStmtOption(SQLHSTMT StatementHandle, SQLUSMALLINT Option, SQLULEN Value)
{
    // ODBC 2 option numbers are those of the matching attributes; a text
    // option is NUL-terminated, any other value travels as it is.
    return RunEntryPoint<Statement>("SQLSetStmtOption", SQL_API_SQLSETSTMTOPTION, StatementHandle,
                                    EntryFrame::OOM_AS_MEM_ALLOC_ERR, [&](Statement& statement) {
                                        const SQLINTEGER attribute = Option;
                                        void* value = reinterpret_cast<void*>(Value);
                                        const bool isText =
                                            AttributeKinds::OfStatementAttribute(statement, attribute) == ATTR_WSTRING;
                                        return SetAnsi(statement, attribute, value, isText ? SQL_NTS : 0);
                                    });
}

} // extern "C"
