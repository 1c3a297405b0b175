#ifndef KELVRA_ODBC_EXPORTS_SQLCOLATTRIBUTETASK_H
#define KELVRA_ODBC_EXPORTS_SQLCOLATTRIBUTETASK_H

#include "odbc/descriptors/DescriptorHelper.h"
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

/// SQLColAttribute (false: text fields as 8-bit text) and SQLColAttributeW
/// (true); text fields count bytes in both. Only the text fields of the
/// descriptor are converted; every other field's value travels through the
/// numeric pointer, and the buffer is passed on untouched.
template <bool Wide> class SQLColAttributeTask : public StatementTask<SQLColAttributeTask<Wide>>
{
public:
    struct TaskParameters
    {
        SQLUSMALLINT column;
        SQLUSMALLINT field;
        SQLPOINTER characterAttribute;
        SQLSMALLINT bufferLength;
        SQLSMALLINT* stringLength;
        SQLLEN* numericAttribute;
    };

    static const int KIND = TASK_COL_ATTRIBUTE;
    static const uintptr_t FUNCTION_ID = SQL_API_SQLCOLATTRIBUTE;
    static constexpr const char* TASK_NAME = "SQLColAttributeTask";

    SQLColAttributeTask(Statement& statement, const TaskParameters& parameters) :
        StatementTask<SQLColAttributeTask<Wide>>(statement), m_parameters(parameters), m_isStringField(false),
        m_firstBufferLength(0)
    {
        if (!Wide || !DescriptorHelper::IsStringField(static_cast<int16_t>(parameters.field)))
        {
            return;
        }
        if (parameters.characterAttribute != nullptr && parameters.bufferLength > 0)
        {
            m_firstBufferLength = parameters.bufferLength;
            m_text.assign(static_cast<size_t>(parameters.bufferLength) + 4, 0);
            m_parameters.characterAttribute = m_text.data();
        }
        m_parameters.stringLength = &m_stringLength;
        m_parameters.numericAttribute = &m_numericAttribute;
        m_isStringField = true;
    }

    static SQLRETURN DoSynchronously(Statement& statement, const TaskParameters& parameters)
    {
        if (Wide || !DescriptorHelper::IsStringField(static_cast<int16_t>(parameters.field)))
        {
            return statement.SQLColAttributeW(parameters.column, parameters.field, parameters.characterAttribute,
                                              parameters.bufferLength, parameters.stringLength,
                                              parameters.numericAttribute);
        }
        if (parameters.bufferLength < 0)
        {
            AnsiTextExchange::ThrowInvalidLength();
        }
        const AnsiTextExchange exchange(statement.GetConnection().GetAppCharEncoding());
        const AnsiTextExchange::Outcome outcome = exchange.Read(
            [&](void* buffer, int64_t capacity, int64_t& length) {
                SQLSMALLINT wideLength = -1;
                const SQLRETURN result = statement.SQLColAttributeW(parameters.column, parameters.field, buffer,
                                                                    static_cast<SQLSMALLINT>(capacity), &wideLength,
                                                                    parameters.numericAttribute);
                length = wideLength;
                return result;
            },
            true, INT16_MAX, parameters.characterAttribute, parameters.bufferLength);
        if (parameters.stringLength != nullptr && outcome.lengthKnown)
        {
            *parameters.stringLength = static_cast<SQLSMALLINT>(std::min<int64_t>(outcome.length, INT16_MAX));
        }
        return AnsiTextExchange::ReportTruncation(outcome, statement.GetDiagManager());
    }

    SQLRETURN RunTask(Statement& statement) { return DoSynchronously(statement, m_parameters); }

    /// The finished task's outcome, handed to the call that collects it.
    SQLRETURN GetResults(TaskParameters& parameters)
    {
        SQLRETURN result = this->GetResult();
        if (!m_isStringField || (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO && result != SQL_NEED_DATA))
        {
            return result;
        }
        if (parameters.stringLength != nullptr)
        {
            *parameters.stringLength = m_stringLength;
        }
        if (parameters.numericAttribute != nullptr)
        {
            *parameters.numericAttribute = m_numericAttribute;
        }
        if (m_text.empty() || parameters.characterAttribute == nullptr)
        {
            return result;
        }
        // Bytes of wide text: whole code units and a terminator.
        const int unit = static_cast<int>(AnsiTextExchange::ProcessUnitSize());
        const int available = std::max<int>(0, parameters.bufferLength) / unit * unit;
        const int held = std::max(0, std::min<int>(m_stringLength, (m_firstBufferLength / unit - 1) * unit));
        const bool truncated = m_stringLength + unit > available;
        if (available >= unit)
        {
            const int copied = std::min(held, available - unit);
            std::memcpy(parameters.characterAttribute, m_text.data(), static_cast<size_t>(copied));
            std::memset(static_cast<unsigned char*>(parameters.characterAttribute) + copied, 0,
                        static_cast<size_t>(unit));
        }
        if (truncated && parameters.bufferLength < m_firstBufferLength)
        {
            this->m_handle.GetDiagManager().PostWarning(Support::DIAG_STR_RIGHT_TRUNC_WARNING, Support::ODBC_ERROR,
                                                        Support::kelvra_wstring("StrRightTruncWarn"), -1, -1);
            result = result == SQL_SUCCESS ? SQL_SUCCESS_WITH_INFO : result;
        }
        return result;
    }

private:
    TaskParameters m_parameters;
    std::vector<unsigned char> m_text;
    bool m_isStringField;
    SQLSMALLINT m_firstBufferLength;
    SQLSMALLINT m_stringLength = 0;
    SQLLEN m_numericAttribute = 0;
};

} // namespace ODBC
} // namespace Kelvra

#endif
