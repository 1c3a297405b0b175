#ifndef KELVRA_ODBC_EXPORTS_SQLDESCRIBECOLTASK_H
#define KELVRA_ODBC_EXPORTS_SQLDESCRIBECOLTASK_H

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/StatementTask.h"

#include "odbc/statement/Statement.h"

#include "odbc/driver/AsyncConfig.h"

#include <sql.h>
#include <sqlext.h>

#include <cstdint>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kelvra
{
namespace ODBC
{

/// SQLDescribeCol (false: the name as 8-bit text, lengths in bytes) and
/// SQLDescribeColW (true: wide text, lengths in characters). A wide task run
/// on a pool thread writes into buffers of its own, which the poll that
/// collects it copies into the application's.
template <bool Wide> class SQLDescribeColTask : public StatementTask<SQLDescribeColTask<Wide>>
{
public:
    struct TaskParameters
    {
        SQLUSMALLINT column;
        void* name;
        SQLSMALLINT bufferLength;
        SQLSMALLINT* nameLength;
        SQLSMALLINT* dataType;
        SQLULEN* columnSize;
        SQLSMALLINT* decimalDigits;
        SQLSMALLINT* nullable;
    };

    static const int KIND = TASK_DESCRIBE_COL;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLDESCRIBECOL;
    static constexpr const char* TASK_NAME = "SQLDescribeColTask";

    SQLDescribeColTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLDescribeColTask<Wide>>(statement), m_parameters(parameters), m_firstBufferLength(0)
    {
        if (!Wide)
        {
            return;
        }
        if (parameters.name != nullptr && parameters.bufferLength > 0)
        {
            m_firstBufferLength = parameters.bufferLength;
            m_name.assign(static_cast<size_t>(parameters.bufferLength + 1) * 4, 0);
            m_parameters.name = m_name.data();
        }
        m_parameters.nameLength = &m_nameLength;
        m_parameters.dataType = &m_dataType;
        m_parameters.columnSize = &m_columnSize;
        m_parameters.decimalDigits = &m_decimalDigits;
        m_parameters.nullable = &m_nullable;
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        if (Wide)
        {
            return statement.SQLDescribeColW(parameters.column, parameters.name, parameters.bufferLength,
                                             parameters.nameLength, parameters.dataType, parameters.columnSize,
                                             parameters.decimalDigits, parameters.nullable);
        }
        if (parameters.name != nullptr && parameters.bufferLength < 0)
        {
            AnsiTextExchange::ThrowInvalidLength();
        }
        const AnsiTextExchange exchange(statement.GetConnection().GetAppCharEncoding());
        const AnsiTextExchange::Outcome outcome = exchange.Read(
            [&](void* buffer, int64_t capacity, int64_t& length) {
                SQLSMALLINT wideLength = -1;
                const SQLRETURN result = statement.SQLDescribeColW(
                    parameters.column, buffer, static_cast<SQLSMALLINT>(capacity), &wideLength, parameters.dataType,
                    parameters.columnSize, parameters.decimalDigits, parameters.nullable);
                length = wideLength;
                return result;
            },
            false, INT16_MAX, parameters.name, parameters.bufferLength);
        if (parameters.nameLength != nullptr && outcome.lengthKnown)
        {
            *parameters.nameLength = static_cast<SQLSMALLINT>(std::min<int64_t>(outcome.length, INT16_MAX));
        }
        return AnsiTextExchange::ReportTruncation(outcome, statement.GetDiagManager());
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

    /// The finished task's outcome, handed to the call that collects it.
    SQLRETURN GetResults(TaskParameters& parameters)
    {
        SQLRETURN result = this->GetResult();
        if (!Wide || (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO && result != SQL_NEED_DATA))
        {
            return result;
        }
        Copy(m_nameLength, parameters.nameLength);
        Copy(m_dataType, parameters.dataType);
        Copy(m_columnSize, parameters.columnSize);
        Copy(m_decimalDigits, parameters.decimalDigits);
        Copy(m_nullable, parameters.nullable);
        if (m_name.empty() || parameters.name == nullptr)
        {
            return result;
        }
        bool truncated = false;
        CopyName(parameters, truncated);
        if (truncated && parameters.bufferLength < m_firstBufferLength)
        {
            this->m_handle.GetDiagManager().PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING, Support::ODBC_ERROR,
                                                        Support::kelvra_wstring("StrRightTruncWarn"), -1, -1);
            result = result == SQL_SUCCESS ? SQL_SUCCESS_WITH_INFO : result;
        }
        return result;
    }

private:
    template <typename T> static void Copy(const T& from, T* to)
    {
        if (to != nullptr)
        {
            *to = from;
        }
    }

    // The task's name into the collecting call's buffer: the whole name and
    // its terminator, or as many whole code units as fit and a terminator.
    void CopyName(TaskParameters& parameters, bool& truncated)
    {
        const size_t unit = AnsiTextExchange::ProcessUnitSize();
        const size_t available = parameters.bufferLength > 0 ? static_cast<size_t>(parameters.bufferLength) : 0;
        // What the task's own buffer holds: the name, or its cut and a terminator.
        const size_t length = static_cast<size_t>(std::max(0, std::min<int>(m_nameLength, m_firstBufferLength - 1)));
        truncated = m_nameLength + 1 > static_cast<SQLSMALLINT>(std::min<size_t>(available, INT16_MAX));
        if (available == 0)
        {
            return;
        }
        const size_t copied = std::min(length, available - 1);
        std::memcpy(parameters.name, m_name.data(), copied * unit);
        std::memset(static_cast<unsigned char*>(parameters.name) + copied * unit, 0, unit);
    }

    TaskParameters m_parameters;
    std::vector<unsigned char> m_name;
    SQLSMALLINT m_firstBufferLength;
    SQLSMALLINT m_nameLength = 0;
    SQLSMALLINT m_dataType = 0;
    SQLULEN m_columnSize = 0;
    SQLSMALLINT m_decimalDigits = 0;
    SQLSMALLINT m_nullable = 0;
};

} // namespace ODBC
} // namespace Kelvra

#endif
