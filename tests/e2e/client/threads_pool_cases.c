/* Connections shared by threads and by the driver manager's pool.
 *
 *   free-in-call CONNECTION SQL WHAT
 *       a second thread executes SQL on a statement of the connection; once a
 *       line comes on standard input (the caller sends it when the service has
 *       the command), the main thread frees WHAT: "disconnect" disconnects
 *       (which frees the statement), "statement" frees the statement. Prints
 *       both outcomes.
 *   reset-attributes CONNECTION
 *       reads the defaults of the connection attributes and of a new
 *       statement's, sets every one the driver takes to another value,
 *       resets the connection (SQL_ATTR_RESET_CONNECTION, as a driver manager
 *       does when it takes a connection back into its pool) and reads them
 *       all again; then a new statement runs SELECT 1 at once.
 *   pooled-cycles CONNECTION SQL CYCLES ROWS
 *       connects, runs SQL, fetches ROWS rows and disconnects with the
 *       statement still open, CYCLES times over one environment (the
 *       manager's pool keeps the connection between the cycles); each cycle
 *       first checks that the connection and a new statement have their
 *       defaults, and last changes them. Prints the process's threads and
 *       resident memory after the first tenth of the cycles and at the end. */
#include "client.h"

#include <dirent.h>
#include <pthread.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* ---- A free while another thread's call runs on the statement. */

struct execution
{
    SQLHSTMT statement;
    const char* sql;
    SQLRETURN result;
    char state[6];
};

static void* execute_on_thread(void* argument)
{
    struct execution* execution = argument;
    execution->result = SQLExecDirect(execution->statement, (SQLCHAR*)execution->sql, SQL_NTS);
    if (!SQL_SUCCEEDED(execution->result))
    {
        print_diagnostics(SQL_HANDLE_STMT, execution->statement, execution->state);
    }
    return NULL;
}

static void case_free_in_call(const char* connection, const char* sql, const char* what)
{
    const int disconnecting = strcmp(what, "disconnect") == 0;
    if (!connect_ansi(connection))
    {
        return;
    }
    struct execution execution = {SQL_NULL_HSTMT, sql, SQL_ERROR, ""};
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &execution.statement), SQL_HANDLE_DBC, s_dbc,
               "SQLAllocHandle(STMT)"))
    {
        disconnect();
        return;
    }
    pthread_t thread;
    pthread_create(&thread, NULL, execute_on_thread, &execution);
    char line[64];
    if (fgets(line, sizeof line, stdin) == NULL)
    {
        fail("no signal came to disconnect");
    }
    /* The statement goes with the call: its handle is not used again. */
    const SQLRETURN freed = disconnecting ? SQLDisconnect(s_dbc) : SQLFreeHandle(SQL_HANDLE_STMT, execution.statement);
    printf("%s: %d\n", what, (int)freed);
    if (!SQL_SUCCEEDED(freed))
    {
        print_diagnostics(disconnecting ? SQL_HANDLE_DBC : SQL_HANDLE_STMT,
                          disconnecting ? s_dbc : execution.statement, NULL);
        fail("the free did not wait for the execution");
    }
    pthread_join(thread, NULL);
    printf("execute: %d %s\n", (int)execution.result, execution.state);
    if (!SQL_SUCCEEDED(execution.result))
    {
        fail("the execution did not end as its own");
    }
    if (disconnecting && SQL_SUCCEEDED(freed))
    {
        check(SQLFreeHandle(SQL_HANDLE_DBC, s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLFreeHandle(DBC)");
        s_dbc = SQL_NULL_HDBC;
    }
    disconnect();
}

/* ---- What a reset connection gives the next user. */

/* The attributes a user may change and the next user must not see: numbers
 * other than their defaults, and whether they are read from the connection
 * or from a statement made after the reset. */
struct attribute
{
    const char* name;
    SQLINTEGER attribute;
    SQLULEN value;
    int onStatement;
};

static const struct attribute s_attributes[] = {
    {"ASYNC_ENABLE", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, 0},
    {"ASYNC_ENABLE of a statement", SQL_ATTR_ASYNC_ENABLE, SQL_ASYNC_ENABLE_ON, 1},
    {"METADATA_ID", SQL_ATTR_METADATA_ID, SQL_TRUE, 0},
    {"METADATA_ID of a statement", SQL_ATTR_METADATA_ID, SQL_TRUE, 1},
    {"CONNECTION_TIMEOUT", SQL_ATTR_CONNECTION_TIMEOUT, 77, 0},
    {"LOGIN_TIMEOUT", SQL_ATTR_LOGIN_TIMEOUT, 78, 0},
    {"ACCESS_MODE", SQL_ATTR_ACCESS_MODE, SQL_MODE_READ_ONLY, 0},
    {"AUTOCOMMIT", SQL_ATTR_AUTOCOMMIT, SQL_AUTOCOMMIT_OFF, 0},
    {"TXN_ISOLATION", SQL_ATTR_TXN_ISOLATION, SQL_TXN_SERIALIZABLE, 0},
    {"QUIET_MODE", SQL_ATTR_QUIET_MODE, 1, 0},
    {"QUERY_TIMEOUT of a statement", SQL_ATTR_QUERY_TIMEOUT, 9, 1},
    {"MAX_ROWS of a statement", SQL_ATTR_MAX_ROWS, 5, 1},
    {"MAX_LENGTH of a statement", SQL_ATTR_MAX_LENGTH, 300, 1},
    {"NOSCAN of a statement", SQL_ATTR_NOSCAN, SQL_NOSCAN_ON, 1},
    {"RETRIEVE_DATA of a statement", SQL_ATTR_RETRIEVE_DATA, SQL_RD_OFF, 1},
};
enum { ATTRIBUTES = sizeof s_attributes / sizeof s_attributes[0] };

/* The attribute as the connection, or a statement made now, reports it; 0
 * when it cannot be read (printed). */
static int read_attribute(const struct attribute* attribute, SQLULEN* value)
{
    *value = 0;
    if (!attribute->onStatement)
    {
        return check(SQLGetConnectAttr(s_dbc, attribute->attribute, value, 0, NULL), SQL_HANDLE_DBC, s_dbc,
                     attribute->name);
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        return 0;
    }
    const int read = check(SQLGetStmtAttr(statement, attribute->attribute, value, 0, NULL), SQL_HANDLE_STMT,
                           statement, attribute->name);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    return read;
}

/* Sets every attribute to its other value (the statement ones on the
 * connection, which hands them to the statements made after it; a
 * statement's asynchronous mode and metadata id follow the connection's
 * own); taken[i]: it reads back changed (a read-only source keeps
 * auto-commit on and says so with success). Returns how many were taken. */
static int change_attributes(int* taken)
{
    for (int i = 0; i < ATTRIBUTES; ++i)
    {
        const struct attribute* attribute = &s_attributes[i];
        const int followsConnection = attribute->onStatement && (attribute->attribute == SQL_ATTR_ASYNC_ENABLE ||
                                                                 attribute->attribute == SQL_ATTR_METADATA_ID);
        if (!followsConnection)
        {
            SQLSetConnectAttr(s_dbc, attribute->attribute, (SQLPOINTER)(uintptr_t)attribute->value, 0);
        }
    }
    int changed = 0;
    for (int i = 0; i < ATTRIBUTES; ++i)
    {
        SQLULEN value = 0;
        taken[i] = read_attribute(&s_attributes[i], &value) && value == s_attributes[i].value;
        changed += taken[i];
    }
    return changed;
}

/* SELECT 1 on a new statement answers at once, not SQL_STILL_EXECUTING. */
static void check_runs_synchronously(const char* when)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        return;
    }
    SQLRETURN result = SQLExecDirect(statement, (SQLCHAR*)"SELECT 1", SQL_NTS);
    if (result == SQL_STILL_EXECUTING)
    {
        fail("%s: SELECT 1 ran asynchronously", when);
        while ((result = SQLExecDirect(statement, (SQLCHAR*)"SELECT 1", SQL_NTS)) == SQL_STILL_EXECUTING)
        {
            pause_before_polling_again();
        }
    }
    check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect(SELECT 1)");
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

static void case_reset_attributes(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLULEN defaults[ATTRIBUTES];
    for (int i = 0; i < ATTRIBUTES; ++i)
    {
        read_attribute(&s_attributes[i], &defaults[i]);
    }
    int taken[ATTRIBUTES];
    const int changed = change_attributes(taken);
    check(SQLSetConnectAttr(s_dbc, SQL_ATTR_RESET_CONNECTION, (SQLPOINTER)SQL_RESET_CONNECTION_YES, 0),
          SQL_HANDLE_DBC, s_dbc, "SQLSetConnectAttr(RESET_CONNECTION)");
    for (int i = 0; i < ATTRIBUTES; ++i)
    {
        SQLULEN value = 0;
        if (read_attribute(&s_attributes[i], &value) && value != defaults[i])
        {
            fail("%s is %lu after the reset, not %lu", s_attributes[i].name, (unsigned long)value,
                 (unsigned long)defaults[i]);
        }
        printf("%s: %s\n", s_attributes[i].name, taken[i] ? "changed, reset" : "not taken");
    }
    printf("changed: %d\n", changed);
    check_runs_synchronously("after the reset");
    disconnect();
}

/* ---- A pooled connection, returned with its statement open, again and again. */

static int count_threads(void)
{
    int count = 0;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == NULL)
    {
        return -1;
    }
    struct dirent* entry;
    while ((entry = readdir(tasks)) != NULL)
    {
        count += entry->d_name[0] != '.';
    }
    closedir(tasks);
    return count;
}

static long resident_kib(void)
{
    FILE* statm = fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (statm == NULL)
    {
        return -1;
    }
    if (fscanf(statm, "%ld %ld", &size, &resident) != 2)
    {
        resident = -1;
    }
    fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/* One user of the pool: its defaults, its query with the statement left open,
 * its changes, its disconnect. */
static void pooled_cycle(int cycle, const char* connection, const char* sql, long rows, const SQLULEN* defaults)
{
    if (!check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)"))
    {
        return;
    }
    if (!check(SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
               SQL_HANDLE_DBC, s_dbc, "SQLDriverConnect"))
    {
        SQLFreeHandle(SQL_HANDLE_DBC, s_dbc);
        return;
    }
    /* The first user who finds the last one's attributes says so; the
     * cycles go on, so that the threads and the memory tell their part. */
    for (int i = 0; i < ATTRIBUTES && s_failures == 0; ++i)
    {
        SQLULEN value = 0;
        if (read_attribute(&s_attributes[i], &value) && value != defaults[i])
        {
            fail("cycle %d: %s is %lu, the last user's, not %lu", cycle, s_attributes[i].name,
                 (unsigned long)value, (unsigned long)defaults[i]);
        }
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    SQLRETURN result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    if (result == SQL_STILL_EXECUTING && s_failures == 0)
    {
        fail("cycle %d: the query ran asynchronously", cycle);
    }
    while (result == SQL_STILL_EXECUTING)
    {
        pause_before_polling_again();
        result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    }
    if (check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect"))
    {
        long fetched = 0;
        while (fetched < rows)
        {
            while ((result = SQLFetch(statement)) == SQL_STILL_EXECUTING)
            {
                pause_before_polling_again();
            }
            if (!SQL_SUCCEEDED(result))
            {
                break;
            }
            ++fetched;
        }
        if (fetched != rows)
        {
            fail("cycle %d: %ld rows fetched, not %ld", cycle, fetched, rows);
        }
    }
    int taken[ATTRIBUTES];
    change_attributes(taken);
    /* The statement is left open: the disconnect frees it. */
    check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect");
    check(SQLFreeHandle(SQL_HANDLE_DBC, s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLFreeHandle(DBC)");
    s_dbc = SQL_NULL_HDBC;
}

static void case_pooled_cycles(const char* connection, const char* sql, int cycles, long rows)
{
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return;
    }
    /* unixODBC resets a connection it takes back into its pool only for an
     * application of ODBC 3.80. */
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3_80, 0);
    /* The defaults, from a connection of its own before any user changed them. */
    SQLULEN defaults[ATTRIBUTES];
    check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)");
    if (!check(SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
               SQL_HANDLE_DBC, s_dbc, "SQLDriverConnect"))
    {
        return;
    }
    for (int i = 0; i < ATTRIBUTES; ++i)
    {
        read_attribute(&s_attributes[i], &defaults[i]);
    }
    SQLDisconnect(s_dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, s_dbc);
    s_dbc = SQL_NULL_HDBC;

    const int warm = cycles / 10 > 0 ? cycles / 10 : 1;
    int threads = 0;
    long resident = 0;
    for (int cycle = 1; cycle <= cycles; ++cycle)
    {
        pooled_cycle(cycle, connection, sql, rows, defaults);
        if (cycle == warm)
        {
            threads = count_threads();
            resident = resident_kib();
            printf("after %d cycles: %d threads, %ld KiB resident\n", cycle, threads, resident);
        }
    }
    printf("after %d cycles: %d threads, %ld KiB resident\n", cycles, count_threads(), resident_kib());
    printf("grown by: %d threads, %ld KiB\n", count_threads() - threads, resident_kib() - resident);
    check(SQLFreeHandle(SQL_HANDLE_ENV, s_env), SQL_HANDLE_ENV, s_env, "SQLFreeHandle(ENV)");
    s_env = SQL_NULL_HENV;
}

int threads_pool_cases(const char* name, int argc, char** argv)
{
    const char* connection = argv[3];
    if (strcmp(name, "free-in-call") == 0 && argc > 5)
    {
        case_free_in_call(connection, argv[4], argv[5]);
    }
    else if (strcmp(name, "reset-attributes") == 0)
    {
        case_reset_attributes(connection);
    }
    else if (strcmp(name, "pooled-cycles") == 0 && argc > 6)
    {
        case_pooled_cycles(connection, argv[4], atoi(argv[5]), atol(argv[6]));
    }
    else
    {
        return 0;
    }
    return 1;
}
