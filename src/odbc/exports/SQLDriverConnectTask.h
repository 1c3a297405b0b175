#ifndef KELVRA_ODBC_EXPORTS_SQLDRIVERCONNECTTASK_H
#define KELVRA_ODBC_EXPORTS_SQLDRIVERCONNECTTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/AnsiConnectionString.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/ConnectionTask.h"
#include "odbc/exports/TaskOutputText.h"
#include "odbc/exports/TaskText.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <type_traits>

namespace Kelvra {
namespace ODBC {

/// SQLDriverConnect (wide false) and SQLDriverConnectW. The ANSI form sends
/// the connection string through the wide operation, which writes the
/// completed string in 8-bit text with its length in bytes
/// (AnsiConnectionString).
template <bool wide>
class SQLDriverConnectTask : public ConnectionTask<SQLDriverConnectTask<wide>>
{
public:
    typedef typename std::conditional<wide, SQLWCHAR, SQLCHAR>::type Char;
    struct TaskParameters
    {
        SQLHWND WindowHandle;
        Char* InConnectionString;
        SQLSMALLINT StringLength1;
        Char* OutConnectionString;
        SQLSMALLINT BufferLength;
        SQLSMALLINT* StringLength2Ptr;
        SQLUSMALLINT DriverCompletion;
    };
    static const int KIND = TASK_DRIVER_CONNECT;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLDRIVERCONNECT;
    static constexpr const char* TASK_NAME = "SQLDriverConnectTask";

    SQLDriverConnectTask(Connection& connection, const TaskParameters& parameters) :
        ConnectionTask<SQLDriverConnectTask<wide>>(connection), m_parameters(parameters)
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
            return connection.SQLDriverConnectW(p.WindowHandle, p.InConnectionString, p.StringLength1,
                                                p.OutConnectionString, p.BufferLength, p.StringLength2Ptr,
                                                p.DriverCompletion);
        }
        if (p.BufferLength < 0 && (p.InConnectionString != nullptr || p.OutConnectionString != nullptr))
        {
            CInterfaceUtilities::RaiseInvalidLength();
        }
        return AnsiConnectionString::Exchange(
            connection, reinterpret_cast<const SQLCHAR*>(p.InConnectionString), p.StringLength1,
            reinterpret_cast<SQLCHAR*>(p.OutConnectionString), p.BufferLength,
            [&](const void* in, SQLSMALLINT inLength, void* out, SQLSMALLINT bufferLength) {
                return connection.SQLDriverConnectW(p.WindowHandle, in, inLength, out, bufferLength, p.StringLength2Ptr,
                                                    p.DriverCompletion);
            });
    }

    SQLRETURN RunTask(Connection& connection) { return DoSynchronously(connection, m_parameters); }

    /// The poll's share of a completed task: the wide form's private outputs.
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
