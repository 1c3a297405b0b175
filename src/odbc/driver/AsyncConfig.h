#ifndef KELVRA_ODBC_DRIVER_ASYNCCONFIG_H
#define KELVRA_ODBC_DRIVER_ASYNCCONFIG_H

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The kinds of task the dispatcher knows, one per ODBC function that may be
/// dispatched (narrow and wide forms share one), alphabetical except that
/// SQLFetchScroll comes before SQLFetch.
enum TaskKind
{
    TASK_BROWSE_CONNECT = 0,
    TASK_COL_ATTRIBUTE = 1,
    TASK_COLUMN_PRIVILEGES = 2,
    TASK_COLUMNS = 3,
    TASK_CONNECT = 4,
    TASK_DESCRIBE_COL = 5,
    TASK_DESCRIBE_PARAM = 6,
    TASK_DISCONNECT = 7,
    TASK_DRIVER_CONNECT = 8,
    TASK_END_TRAN = 9,
    TASK_EXEC_DIRECT = 10,
    TASK_EXECUTE = 11,
    TASK_FETCH_SCROLL = 12,
    TASK_FETCH = 13,
    TASK_FOREIGN_KEYS = 14,
    TASK_GET_DATA = 15,
    TASK_GET_TYPE_INFO = 16,
    TASK_MORE_RESULTS = 17,
    TASK_NUM_PARAMS = 18,
    TASK_NUM_RESULT_COLS = 19,
    TASK_PARAM_DATA = 20,
    TASK_PREPARE = 21,
    TASK_PRIMARY_KEYS = 22,
    TASK_PROCEDURE_COLUMNS = 23,
    TASK_PROCEDURES = 24,
    TASK_PUT_DATA = 25,
    TASK_SET_CONNECT_ATTR = 26,
    TASK_SET_POS = 27,
    TASK_SPECIAL_COLUMNS = 28,
    TASK_STATISTICS = 29,
    TASK_TABLE_PRIVILEGES = 30,
    TASK_TABLES = 31,
    TASK_KIND_COUNT = 32
};

/// Which ODBC functions may ever run asynchronously (on a pool thread while
/// the application is told SQL_STILL_EXECUTING): the catalog functions,
/// SQLGetTypeInfo, SQLExecute, SQLExecDirect, SQLFetch and SQLFetchScroll. The
/// dispatcher runs a call as a task only when its kind is allowed here and the
/// handle's asynchronous-execution flag is on. Fixed at load time.
class AsyncConfig
{
public:
    static constexpr int32_t ALLOW_ASYNC = -1;
    static constexpr int32_t FORBID_ASYNC = 0;

    AsyncConfig();

    /// FORBID_ASYNC for a kind outside the table.
    int32_t GetPolicy(int kind) const;
    bool IsAllowed(int kind) const { return GetPolicy(kind) == ALLOW_ASYNC; }

    static const AsyncConfig s_asyncConfig;

private:
    int32_t m_policy[TASK_KIND_COUNT];
};

} // namespace ODBC
} // namespace Kelvra

#endif
