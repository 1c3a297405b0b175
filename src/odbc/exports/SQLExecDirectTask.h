#ifndef KELVRA_ODBC_EXPORTS_SQLEXECDIRECTTASK_H
#define KELVRA_ODBC_EXPORTS_SQLEXECDIRECTTASK_H

#include "odbc/driver/AsyncConfig.h"
#include "odbc/exports/AnsiInputText.h"
#include "odbc/exports/StatementTask.h"
#include "odbc/exports/TaskText.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>
#include <type_traits>

namespace Kelvra {
namespace ODBC {

/// SQLExecDirect (wide false) and SQLExecDirectW, executed through the
/// statement's connection. As a task, either form works on text of its own,
/// made on the caller's thread when the task is made: the application may
/// reuse its buffer as soon as the call returned SQL_STILL_EXECUTING.
template <bool wide>
class SQLExecDirectTask : public StatementTask<SQLExecDirectTask<wide>>
{
public:
    typedef typename std::conditional<wide, SQLWCHAR, SQLCHAR>::type Char;
    struct TaskParameters
    {
        Char* StatementText;
        SQLINTEGER TextLength;
    };
    static const int KIND = TASK_EXEC_DIRECT;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLEXECDIRECT;
    static constexpr const char* TASK_NAME = "SQLExecDirectTask";

    SQLExecDirectTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLExecDirectTask<wide>>(statement), m_parameters(parameters)
    {
        if (wide)
        {
            m_text.Take(m_parameters.StatementText, m_parameters.TextLength);
        }
        else
        {
            m_converted.reset(new AnsiInputText(reinterpret_cast<const unsigned char*>(m_parameters.StatementText),
                                                m_parameters.TextLength,
                                                statement.GetConnection().GetAppCharEncoding()));
        }
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& p)
    {
        if (wide)
        {
            return statement.GetConnection().SQLExecDirectW(&statement, p.StatementText, p.TextLength);
        }
        const AnsiInputText text(reinterpret_cast<const unsigned char*>(p.StatementText), p.TextLength,
                                 statement.GetConnection().GetAppCharEncoding());
        return Execute(statement, text);
    }

    SQLRETURN RunTask(Statement& statement)
    {
        if (wide)
        {
            return DoSynchronously(statement, m_parameters);
        }
        return Execute(statement, *m_converted);
    }

private:
    static SQLRETURN Execute(Statement& statement, const AnsiInputText& text)
    {
        return statement.GetConnection().SQLExecDirectW(&statement, text.GetText(), text.GetLengthAs<SQLINTEGER>());
    }

    TaskParameters m_parameters;
    TaskText m_text;
    std::unique_ptr<AnsiInputText> m_converted;
};

} // namespace ODBC
} // namespace Kelvra

#endif
