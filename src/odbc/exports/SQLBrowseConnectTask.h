#ifndef KELVRA_ODBC_EXPORTS_SQLBROWSECONNECTTASK_H
#define KELVRA_ODBC_EXPORTS_SQLBROWSECONNECTTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/AnsiConnectionString.h"
#include "odbc/exports/ConnectionTask.h"
#include "odbc/exports/TaskOutputText.h"
#include "odbc/exports/TaskText.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <type_traits>

namespace Kelvra {
namespace ODBC {

/// SQLBrowseConnect (wide false) and SQLBrowseConnectW. The ANSI form gets the
/// completed string and the browse request of SQL_NEED_DATA in 8-bit text
/// (AnsiConnectionString).
template <bool wide>
class SQLBrowseConnectTask : public ConnectionTask<SQLBrowseConnectTask<wide>>
{
public:
    typedef typename std::conditional<wide, SQLWCHAR, SQLCHAR>::type Char;
    struct TaskParameters
    {
        Char* InConnectionString;
        SQLSMALLINT StringLength1;
        Char* OutConnectionString;
        SQLSMALLINT BufferLength;
        SQLSMALLINT* StringLength2Ptr;
    };
    static const int KIND = TASK_BROWSE_CONNECT;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLBROWSECONNECT;
    static constexpr const char* TASK_NAME = "SQLBrowseConnectTask";

    SQLBrowseConnectTask(Connection& connection, const TaskParameters& parameters) :
        ConnectionTask<SQLBrowseConnectTask<wide>>(connection), m_parameters(parameters)
    {
        if (wide)
        {
            m_in.Take(m_parameters.InConnectionString, m_parameters.StringLength1);
            m_out.Take(m_parameters.OutConnectionString, m_parameters.BufferLength, m_parameters.StringLength2Ptr);
        }
    }

    static SQLRETURN DoSynchronously(Connection& connection, const TaskParameters& p)
    {
        connection.RenewAppCharEncoding();
        if (wide)
        {
            return connection.SQLBrowseConnectW(p.InConnectionString, p.StringLength1, p.OutConnectionString,
                                                p.BufferLength, p.StringLength2Ptr);
        }
        // A negative BufferLength with a buffer is refused by the output text.
        return AnsiConnectionString::Exchange(
            connection, reinterpret_cast<const SQLCHAR*>(p.InConnectionString), p.StringLength1,
            reinterpret_cast<SQLCHAR*>(p.OutConnectionString), p.BufferLength,
            [&](const void* in, SQLSMALLINT inLength, void* out, SQLSMALLINT bufferLength) {
                return connection.SQLBrowseConnectW(in, inLength, out, bufferLength, p.StringLength2Ptr);
            });
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, m_parameters); }

    SQLRETURN GetResults(TaskParameters& polling)
    {
        const SQLRETURN result = this->GetResult();
        if (!wide)
        {
            return result;
        }
        return m_out.Deliver(result, polling.OutConnectionString, polling.BufferLength, polling.StringLength2Ptr,
                             this->m_handle.GetDiagManager());
    }

private:
    TaskParameters m_parameters;
    TaskText m_in;
    TaskOutputText m_out;
};

} // namespace ODBC
} // namespace Kelvra

#endif
