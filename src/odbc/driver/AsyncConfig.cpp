/*
 * Builds the table that decides which task kinds may run asynchronously, and answers lookups in it
 * by kind.
 */
#include "odbc/driver/AsyncConfig.h"

namespace Kelvra {
namespace ODBC {

const AsyncConfig AsyncConfig::s_asyncConfig;

AsyncConfig::AsyncConfig()
{
    // Forbidding everything first keeps a newly added kind synchronous until it is put in the
    // allowed list.
    for (int32_t& policy : m_policy)
    {
        policy = FORBID_ASYNC;
    }
    const TaskKind allowed[] = {TASK_COLUMN_PRIVILEGES, TASK_COLUMNS,           TASK_EXEC_DIRECT,   TASK_EXECUTE,
                                TASK_FETCH_SCROLL,      TASK_FETCH,             TASK_FOREIGN_KEYS,  TASK_GET_TYPE_INFO,
                                TASK_PRIMARY_KEYS,      TASK_PROCEDURE_COLUMNS, TASK_PROCEDURES,    TASK_SPECIAL_COLUMNS,
                                TASK_STATISTICS,        TASK_TABLE_PRIVILEGES,  TASK_TABLES};
    for (TaskKind kind : allowed)
    {
        m_policy[kind] = ALLOW_ASYNC;
    }
}

int32_t AsyncConfig::GetPolicy(int kind) const
{
    // TASK_KIND_COUNT itself, 32, is already out of range.
    return kind >= 0 && kind < TASK_KIND_COUNT ? m_policy[kind] : FORBID_ASYNC;
}

} // namespace ODBC
} // namespace Kelvra
