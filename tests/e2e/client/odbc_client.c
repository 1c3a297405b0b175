/* A small ODBC application for the end-to-end tests, built once against
 * unixODBC (libodbc.so.2) and once against iODBC (libiodbc.so.2). It uses only
 * the ODBC API. Wide text is handled as bytes of the manager's SQLWCHAR width
 * (2 under unixODBC, 4 under iODBC), which the caller names.
 *
 *   odbc_client WIDTH CASE CONNECTION-STRING [SQL]
 *
 * The case "service" holds the service driver's own checks, on a connection
 * to the service emulator; the case "rows" prints the SQL's result whole; the
 * case "long-connect" connects with the string grown to the lengths given in
 * place of the SQL;
 * "put-data" and "put-data-wide" send the SQL's parameters at execution
 * (SQL then the number of parameter sets); "transactions" shows what turning
 * auto-commit off answers; "type-info" prints SQLGetTypeInfo's rows for a
 * data type (in place of the SQL) under ODBC 3 or, after it, 2; "tables"
 * and "columns" print SQLTables' and SQLColumns' rows for the arguments that
 * follow the connection string ("NULL" for a null pointer); "prepare"
 * prepares the SQL, then runs it with the integers listed after it;
 * "row-array" prints the result as row arrays (odbc_client WIDTH row-array
 * CONNECTION SQL SIZE) with each row's status and the diagnostics' rows and
 * columns; "param-array" runs the SQL over an array of parameter sets (see
 * the case); "timed" makes one call whose time and outcome the caller judges;
 * "parallel" runs statements of several connections on threads at once;
 * "cells" reads one column into one C type and prints every call's outcome.
 *
 * Further cases live a file per area beside this one (client.h).
 *
 * Prints what it saw; exits 0 when every check of the case held. */

#define _GNU_SOURCE /* RTLD_DEFAULT */

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <dlfcn.h>
#include <locale.h>
#include <poll.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include "client.h"

int s_width = 2;
int s_failures = 0;
static pthread_mutex_t s_failureLock = PTHREAD_MUTEX_INITIALIZER;

void fail(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    pthread_mutex_lock(&s_failureLock);
    fprintf(stdout, "FAILED: ");
    vfprintf(stdout, format, arguments);
    fprintf(stdout, "\n");
    ++s_failures;
    pthread_mutex_unlock(&s_failureLock);
    va_end(arguments);
}

/* Between two calls that answered SQL_STILL_EXECUTING: a few milliseconds,
 * so that a poll leaves the processor to the driver's threads and the peers
 * the call waits for. */
void pause_before_polling_again(void)
{
    struct timespec pause = {0, 2 * 1000 * 1000};
    nanosleep(&pause, NULL);
}

double now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}

/* A cancel from another thread that lands while a call of the statement runs:
 * a cancel made between two calls, or before the driver has taken the call,
 * finds nothing to cancel (and a running call is not known to have taken it
 * until it returns). The calling thread marks each call; the cancelling thread
 * cancels once a call runs, and cancels that call again every two seconds
 * while it runs on, until the judged call has returned. */
struct canceller
{
    SQLHSTMT statement;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    /* Counts the calls begun; odd while one runs. */
    unsigned long calls;
    int returned;
    /* now_ms() of the first cancel made; 0 while none. */
    double at;
    /* When not 0, the calling thread, cancelled only while it sleeps in its
     * call: a cancel that comes as a fetch begins finds no call in the driver,
     * and closes the statement's cursor. */
    pid_t caller;
};

int thread_sleeps(pid_t thread)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/self/task/%d/stat", (int)thread);
    FILE* stat = fopen(path, "r");
    if (stat == NULL)
    {
        return 0;
    }
    char line[512] = "";
    const int read = fgets(line, sizeof line, stat) != NULL;
    fclose(stat);
    const char* end = strrchr(line, ')');
    return read && end != NULL && end[1] == ' ' && end[2] == 'S';
}

static void call_marked(struct canceller* canceller, int returned)
{
    if (canceller != NULL)
    {
        pthread_mutex_lock(&canceller->lock);
        ++canceller->calls;
        canceller->returned = returned;
        pthread_cond_broadcast(&canceller->changed);
        pthread_mutex_unlock(&canceller->lock);
    }
}

/* Before each call, and after it (returned: it was the judged call's last). */
static void call_begins(struct canceller* canceller)
{
    call_marked(canceller, 0);
}

static void call_ends(struct canceller* canceller, int returned)
{
    call_marked(canceller, returned);
}

/* Waits on the canceller's lock until it changes or `milliseconds` pass. */
static void wait_for_change(struct canceller* canceller, long milliseconds)
{
    struct timespec until;
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L)
    {
        until.tv_sec += 1;
        until.tv_nsec -= 1000000000L;
    }
    pthread_cond_timedwait(&canceller->changed, &canceller->lock, &until);
}

static void cancel_while_in_call(struct canceller* canceller)
{
    unsigned long cancelled = 0; /* the call last cancelled: an odd count */
    pthread_mutex_lock(&canceller->lock);
    while (!canceller->returned)
    {
        if (canceller->calls % 2 == 1 && canceller->calls != cancelled &&
            (canceller->caller == 0 || thread_sleeps(canceller->caller)))
        {
            /* Under the lock: the calling thread cannot mark the call over
             * (and begin the next) meanwhile. */
            if (canceller->at == 0)
            {
                canceller->at = now_ms();
            }
            SQLCancel(canceller->statement);
            cancelled = canceller->calls;
            const unsigned long call = canceller->calls;
            wait_for_change(canceller, 2000);
            if (canceller->calls == call)
            {
                cancelled = 0; /* still running after two seconds: cancelled again */
            }
        }
        else
        {
            wait_for_change(canceller, canceller->caller != 0 ? 5 : 100);
        }
    }
    pthread_mutex_unlock(&canceller->lock);
}

/* The service case's canceller: a second into the call. */
static void* cancel_after_a_second(void* argument)
{
    struct canceller* canceller = argument;
    pthread_mutex_lock(&canceller->lock);
    const double until = now_ms() + 1000;
    while (!canceller->returned && now_ms() < until)
    {
        wait_for_change(canceller, (long)(until - now_ms()) + 1);
    }
    pthread_mutex_unlock(&canceller->lock);
    cancel_while_in_call(canceller);
    return NULL;
}

/* The timed cases' canceller: when a line comes on standard input. */
static void* cancel_on_signal(void* argument)
{
    struct canceller* canceller = argument;
    for (;;)
    {
        pthread_mutex_lock(&canceller->lock);
        const int returned = canceller->returned;
        pthread_mutex_unlock(&canceller->lock);
        if (returned)
        {
            return NULL;
        }
        struct pollfd input = {STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 20) > 0)
        {
            char line[64];
            if (read(STDIN_FILENO, line, sizeof line) > 0)
            {
                cancel_while_in_call(canceller);
            }
            return NULL;
        }
    }
}

/* Wide text of the manager's width from ASCII/Latin-1 bytes, terminated. */
unsigned char* widen(const char* text)
{
    size_t length = strlen(text);
    unsigned char* out = calloc(length + 1, (size_t)s_width);
    for (size_t i = 0; i < length; ++i)
    {
        out[i * (size_t)s_width] = (unsigned char)text[i];
    }
    return out;
}

/* ASCII text back from wide text of the manager's width ('?' elsewhere). */
void narrow(const unsigned char* wide, char* out, size_t room)
{
    size_t i = 0;
    for (; i + 1 < room; ++i)
    {
        unsigned long unit = 0;
        for (int b = s_width - 1; b >= 0; --b)
        {
            unit = (unit << 8) | wide[i * (size_t)s_width + (size_t)b];
        }
        if (unit == 0)
        {
            break;
        }
        out[i] = unit < 128 ? (char)unit : '?';
    }
    out[i] = 0;
}

void print_diagnostics(SQLSMALLINT type, SQLHANDLE handle, char* firstState)
{
    if (firstState != NULL)
    {
        firstState[0] = 0;
    }
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {0};
        SQLCHAR message[1024] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length)))
        {
            break;
        }
        printf("  diagnostic %s (%d): %s\n", (char*)state, (int)native, (char*)message);
        if (record == 1 && firstState != NULL)
        {
            strcpy(firstState, (char*)state);
        }
    }
}

int check(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, const char* what)
{
    if (SQL_SUCCEEDED(result))
    {
        return 1;
    }
    fail("%s returned %d", what, (int)result);
    print_diagnostics(type, handle, NULL);
    return 0;
}

SQLHENV s_env = SQL_NULL_HENV;
SQLHDBC s_dbc = SQL_NULL_HDBC;
/* The ODBC version the application declares (the case "type-info" may make it 2). */
SQLULEN s_odbcVersion = SQL_OV_ODBC3;

int connect_ansi(const char* connection)
{
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return 0;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)s_odbcVersion, 0);
    if (!check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)"))
    {
        return 0;
    }
    SQLCHAR out[1024];
    SQLSMALLINT length = 0;
    SQLRETURN result = SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, sizeof out, &length,
                                        SQL_DRIVER_NOPROMPT);
    if (!check(result, SQL_HANDLE_DBC, s_dbc, "SQLDriverConnect"))
    {
        return 0;
    }
    printf("connected: %d bytes\n", (int)length);
    return 1;
}

SQLHSTMT connect_statement(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return SQL_NULL_HSTMT;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        disconnect();
        return SQL_NULL_HSTMT;
    }
    return statement;
}

void disconnect(void)
{
    if (s_dbc != SQL_NULL_HDBC)
    {
        check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect");
        check(SQLFreeHandle(SQL_HANDLE_DBC, s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLFreeHandle(DBC)");
    }
    if (s_env != SQL_NULL_HENV)
    {
        check(SQLFreeHandle(SQL_HANDLE_ENV, s_env), SQL_HANDLE_ENV, s_env, "SQLFreeHandle(ENV)");
    }
}

/* Connects and disconnects in both forms; the wide form's completed string
 * comes back in the manager's width, and a short buffer cuts it with 01004. */
static void case_connect(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect");

    unsigned char* in = widen(connection);
    unsigned char out[4096];
    SQLSMALLINT length = 0;
    SQLRETURN result = SQLDriverConnectW(s_dbc, NULL, (SQLWCHAR*)in, SQL_NTS, (SQLWCHAR*)out,
                                         (SQLSMALLINT)(sizeof out / (size_t)s_width), &length, SQL_DRIVER_NOPROMPT);
    if (check(result, SQL_HANDLE_DBC, s_dbc, "SQLDriverConnectW"))
    {
        char text[1024];
        narrow(out, text, sizeof text);
        printf("connected (wide): %d characters: %s\n", (int)length, text);
        /* iODBC 3.52.9 hands this length on in bytes. */
        if ((int)strlen(text) != length && (int)strlen(text) * s_width != length)
        {
            fail("the completed string has %d characters, the length says %d", (int)strlen(text), (int)length);
        }
        check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect");
    }

    /* Five characters of room: four and a terminator of the manager's width. */
    memset(out, 0xEE, sizeof out);
    result = SQLDriverConnectW(s_dbc, NULL, (SQLWCHAR*)in, SQL_NTS, (SQLWCHAR*)out, 5, &length, SQL_DRIVER_NOPROMPT);
    if (result != SQL_SUCCESS_WITH_INFO)
    {
        fail("a short wide buffer returned %d", (int)result);
    }
    char state[6];
    print_diagnostics(SQL_HANDLE_DBC, s_dbc, state);
    /* iODBC makes calls of its own after connecting, which clear the warning. */
    if (s_width == 2 && strcmp(state, "01004") != 0)
    {
        fail("a short wide buffer gave state '%s'", state);
    }
    char text[16];
    narrow(out, text, sizeof text);
    if (strlen(text) != 4 || out[5 * (size_t)s_width] != 0xEE)
    {
        fail("a short wide buffer holds '%s' and was written beyond its end", text);
    }
    free(in);
    disconnect();
    s_dbc = SQL_NULL_HDBC;
    s_env = SQL_NULL_HENV;
}

/* Bad input through the manager: never a crash, always an error or an invalid handle. */
static void case_bad_input(const char* connection)
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env) != SQL_SUCCESS)
    {
        fail("SQLAllocHandle(ENV)");
        return;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc);
    /* Statements of an unconnected connection (iODBC 3.52.9 itself fails
     * there before the driver is asked). */
    SQLRETURN result = SQL_ERROR;
    if (s_width == 2)
    {
        result = SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &handle);
        if (SQL_SUCCEEDED(result))
        {
            fail("a statement of an unconnected connection");
        }
    }
    SQLCHAR out[64];
    SQLSMALLINT length = 0;
    result = SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, -1, &length, SQL_DRIVER_NOPROMPT);
    if (SQL_SUCCEEDED(result))
    {
        fail("a negative buffer length was taken");
    }
    print_diagnostics(SQL_HANDLE_DBC, s_dbc, NULL);
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    /* Wrong sequence: fetching before executing. */
    result = SQLFetch(statement);
    if (result != SQL_ERROR)
    {
        fail("SQLFetch before execution returned %d", (int)result);
    }
    char state[6];
    print_diagnostics(SQL_HANDLE_STMT, statement, state);
    if (strcmp(state, "HY010") != 0 && strcmp(state, "S1010") != 0)
    {
        fail("SQLFetch before execution gave '%s'", state);
    }
    result = SQLExecDirect(statement, (SQLCHAR*)"SELECT 1", -7);
    if (result != SQL_ERROR)
    {
        fail("a negative text length returned %d", (int)result);
    }
    print_diagnostics(SQL_HANDLE_STMT, statement, state);
    check(SQLFreeHandle(SQL_HANDLE_STMT, statement), SQL_HANDLE_STMT, statement, "SQLFreeHandle(STMT)");
    disconnect();
}

/* A query: bound columns over a row array, then SQLGetData in pieces. */
static void case_query(const char* connection, const char* sql, int wide)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    unsigned char* wideSql = widen(sql);
    SQLRETURN result = wide ? SQLExecDirectW(statement, (SQLWCHAR*)wideSql, SQL_NTS)
                            : SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    if (check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect"))
    {
        SQLSMALLINT columns = 0;
        check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols");
        printf("columns: %d\n", (int)columns);
        enum { ROWS = 3, WIDTH = 64 };
        SQLCHAR cells[ROWS][WIDTH];
        SQLLEN indicators[ROWS];
        SQLULEN fetched = 0;
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE, (SQLPOINTER)SQL_BIND_BY_COLUMN, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)ROWS, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        check(SQLBindCol(statement, 1, SQL_C_CHAR, cells, WIDTH, indicators), SQL_HANDLE_STMT, statement,
              "SQLBindCol");
        long rows = 0;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA)
        {
            if (!check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
            {
                break;
            }
            for (SQLULEN row = 0; row < fetched; ++row)
            {
                printf("row %ld: %s\n", rows + (long)row,
                       indicators[row] == SQL_NULL_DATA ? "NULL" : (char*)cells[row]);
            }
            rows += (long)fetched;
        }
        printf("rows: %ld\n", rows);
        SQLCloseCursor(statement);
        SQLFreeStmt(statement, SQL_UNBIND);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)1, 0);

        /* Again, reading the first column in pieces of three bytes. */
        result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
        if (check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect (again)") &&
            check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch (again)"))
        {
            char whole[256] = "";
            SQLCHAR piece[4];
            SQLLEN indicator = 0;
            while ((result = SQLGetData(statement, 1, SQL_C_CHAR, piece, sizeof piece, &indicator)) != SQL_NO_DATA)
            {
                if (!SQL_SUCCEEDED(result) || indicator == SQL_NULL_DATA)
                {
                    break;
                }
                strncat(whole, (char*)piece, sizeof whole - strlen(whole) - 1);
            }
            printf("in pieces: %s\n", whole);
        }
    }
    free(wideSql);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Asynchronous execution: SQL_STILL_EXECUTING until the query is done. */
static void case_async(const char* connection, const char* sql)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    if (check(SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0), SQL_HANDLE_STMT,
              statement, "SQLSetStmtAttr(ASYNC_ENABLE)"))
    {
        long polls = 0;
        SQLRETURN result;
        while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING)
        {
            ++polls;
            pause_before_polling_again();
        }
        check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect (asynchronous)");
        while ((result = SQLFetch(statement)) == SQL_STILL_EXECUTING)
        {
            ++polls;
            pause_before_polling_again();
        }
        check(result, SQL_HANDLE_STMT, statement, "SQLFetch (asynchronous)");
        printf("asynchronous: done after %ld polls\n", polls);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Several threads, each with its own connection, allocate, use and free
 * statements at the same time. */
enum { THREADS = 4, ROUNDS = 5, STATEMENTS = 3 };

static void* connection_thread(void* argument)
{
    const char* connection = argument;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env) != SQL_SUCCESS)
    {
        fail("a thread's SQLAllocHandle(ENV)");
        return NULL;
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    for (int round = 0; round < ROUNDS; ++round)
    {
        if (!SQL_SUCCEEDED(SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL,
                                            SQL_DRIVER_NOPROMPT)))
        {
            fail("a thread could not connect");
            break;
        }
        SQLHSTMT statements[STATEMENTS];
        for (int i = 0; i < STATEMENTS; ++i)
        {
            if (SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statements[i]) != SQL_SUCCESS)
            {
                fail("a thread's SQLAllocHandle(STMT)");
                statements[i] = SQL_NULL_HSTMT;
            }
        }
        for (int i = 0; i < STATEMENTS; ++i)
        {
            if (statements[i] != SQL_NULL_HSTMT && (SQLFreeStmt(statements[i], SQL_CLOSE) != SQL_SUCCESS ||
                                                    SQLFreeHandle(SQL_HANDLE_STMT, statements[i]) != SQL_SUCCESS))
            {
                fail("a thread's statement did not close and go");
            }
        }
        if (SQLDisconnect(dbc) != SQL_SUCCESS)
        {
            fail("a thread could not disconnect");
        }
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return NULL;
}

static void case_threads(const char* connection)
{
    pthread_t threads[THREADS];
    for (int i = 0; i < THREADS; ++i)
    {
        pthread_create(&threads[i], NULL, connection_thread, (void*)connection);
    }
    for (int i = 0; i < THREADS; ++i)
    {
        pthread_join(threads[i], NULL);
    }
    printf("threads: %d connections, %d rounds each\n", THREADS, ROUNDS);
}

/* The statement as the driver sends it to the connection's engine, through
 * both forms: each must give the expected text whole, with its length. */
static void case_native_sql(const char* connection, const char* sql, const char* expected)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLCHAR out[4096];
    SQLINTEGER length = -1;
    if (check(SQLNativeSql(s_dbc, (SQLCHAR*)sql, SQL_NTS, out, (SQLINTEGER)sizeof out, &length), SQL_HANDLE_DBC, s_dbc,
              "SQLNativeSql"))
    {
        printf("native: %s\n", (const char*)out);
        if (strcmp((const char*)out, expected) != 0 || length != (SQLINTEGER)strlen(expected))
        {
            fail("SQLNativeSql gave '%s' (%d), expected '%s'", (const char*)out, (int)length, expected);
        }
    }
    unsigned char* in = widen(sql);
    unsigned char wide[8192];
    length = -1;
    if (check(SQLNativeSqlW(s_dbc, (SQLWCHAR*)in, SQL_NTS, (SQLWCHAR*)wide, (SQLINTEGER)(sizeof wide / (size_t)s_width),
                            &length),
              SQL_HANDLE_DBC, s_dbc, "SQLNativeSqlW"))
    {
        char text[4096];
        narrow(wide, text, sizeof text);
        printf("native (wide): %s\n", text);
        if (strcmp(text, expected) != 0 || length != (SQLINTEGER)strlen(expected))
        {
            fail("SQLNativeSqlW gave '%s' (%d), expected '%s'", text, (int)length, expected);
        }
    }
    free(in);
    disconnect();
}

/* The service driver's own checks against the emulator's demo database:
 * parameters bound as C values (one literal each), a parameter array whose
 * sets each give a result (SQLMoreResults), a row array of many rows over
 * bound columns of several types (bulk fetch), a 10,000-byte cell read in
 * 4,096-byte pieces, and a cancel from another thread (HY008). */
static void case_service(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");

    /* Parameters: an integer and a text that tries to widen the query. */
    SQLINTEGER id = 2;
    SQLCHAR attempt[32] = "x' OR '1'='1";
    SQLLEN idLength = 0, attemptLength = SQL_NTS;
    check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &id, 0, &idLength),
          SQL_HANDLE_STMT, statement, "SQLBindParameter(1)");
    check(SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 32, 0, attempt, sizeof attempt,
                           &attemptLength),
          SQL_HANDLE_STMT, statement, "SQLBindParameter(2)");
    SQLCHAR name[64];
    SQLLEN nameLength = 0;
    long found = 0;
    if (check(SQLExecDirect(statement, (SQLCHAR*)"SELECT name FROM customers WHERE id = ? OR name = ?", SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect (parameters)"))
    {
        while (SQL_SUCCEEDED(SQLFetch(statement)))
        {
            SQLGetData(statement, 1, SQL_C_CHAR, name, sizeof name, &nameLength);
            ++found;
        }
    }
    printf("parameters: %ld row, %s\n", found, found == 1 ? (char*)name : "-");
    if (found != 1 || strcmp((char*)name, "Brian O'Neil") != 0)
    {
        fail("the parameters found %ld rows", found);
    }
    SQLCloseCursor(statement);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);

    /* A parameter array of three sets: one result each. */
    SQLINTEGER ids[3] = {1, 2, 3};
    SQLLEN idLengths[3] = {0, 0, 0};
    SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)3, 0);
    check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, ids, 0, idLengths),
          SQL_HANDLE_STMT, statement, "SQLBindParameter(array)");
    long results = 0;
    if (check(SQLExecDirect(statement, (SQLCHAR*)"SELECT id * 10 FROM customers WHERE id = ?", SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect (array)"))
    {
        do
        {
            SQLINTEGER value = 0;
            SQLLEN valueLength = 0;
            if (SQL_SUCCEEDED(SQLFetch(statement)))
            {
                SQLGetData(statement, 1, SQL_C_SLONG, &value, 0, &valueLength);
                if (value != ids[results] * 10)
                {
                    fail("result %ld holds %d", results, (int)value);
                }
            }
            ++results;
        } while (SQLMoreResults(statement) == SQL_SUCCESS);
    }
    printf("results: %ld\n", results);
    if (results != 3)
    {
        fail("three parameter sets gave %ld results", results);
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)1, 0);

    /* A row array of 1,000 rows: 2,500 rows over bound columns of four types. */
    enum { ARRAY = 1000 };
    static SQLINTEGER numbers[ARRAY];
    static SQLDOUBLE halves[ARRAY];
    static SQLCHAR labels[ARRAY][16];
    static SQL_TIMESTAMP_STRUCT stamps[ARRAY];
    static SQLLEN lengths[4][ARRAY];
    SQLULEN fetched = 0;
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)(SQLULEN)ARRAY, 0);
    SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLBindCol(statement, 1, SQL_C_SLONG, numbers, 0, lengths[0]);
    SQLBindCol(statement, 2, SQL_C_DOUBLE, halves, 0, lengths[1]);
    SQLBindCol(statement, 3, SQL_C_CHAR, labels, sizeof labels[0], lengths[2]);
    SQLBindCol(statement, 4, SQL_C_TYPE_TIMESTAMP, stamps, 0, lengths[3]);
    long rows = 0, wrong = 0;
    if (check(SQLExecDirect(statement,
                            (SQLCHAR*)"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                                      "SELECT i, i / 2.0, 'row ' || i, ordered_at FROM n, orders "
                                      "WHERE order_id = 5000000001",
                            SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect (row array)"))
    {
        SQLRETURN result;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA && check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            for (SQLULEN r = 0; r < fetched; ++r)
            {
                char label[32];
                snprintf(label, sizeof label, "row %ld", rows + (long)r + 1);
                wrong += numbers[r] != rows + (long)r + 1 || halves[r] * 2 != (double)numbers[r] ||
                         strcmp((char*)labels[r], label) != 0 || stamps[r].year != 2023 || stamps[r].second != 7;
            }
            rows += (long)fetched;
        }
    }
    printf("row array: %ld rows, %ld wrong\n", rows, wrong);
    if (rows != 2500 || wrong != 0)
    {
        fail("the row array read %ld rows, %ld wrong", rows, wrong);
    }
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLFreeStmt(statement, SQL_UNBIND);
    SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)1, 0);

    /* A 10,000-byte cell in pieces of at most 4,096 bytes. */
    long pieces = 0, total = 0;
    if (check(SQLExecDirect(statement, (SQLCHAR*)"SELECT replace(hex(zeroblob(5000)), '0', 'x')", SQL_NTS),
              SQL_HANDLE_STMT, statement, "SQLExecDirect (long value)") &&
        check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch (long value)"))
    {
        static SQLCHAR piece[4097];
        SQLLEN indicator = 0;
        SQLRETURN result;
        while ((result = SQLGetData(statement, 1, SQL_C_CHAR, piece, sizeof piece, &indicator)) != SQL_NO_DATA &&
               SQL_SUCCEEDED(result))
        {
            total += (long)strlen((char*)piece);
            ++pieces;
        }
    }
    printf("long value: %ld bytes in %ld pieces\n", total, pieces);
    if (total != 10000 || pieces != 3)
    {
        fail("the long value came as %ld bytes in %ld pieces", total, pieces);
    }
    SQLFreeStmt(statement, SQL_CLOSE);

    /* A cancel from another thread ends a query the service keeps running. */
    struct canceller cancel = {statement, PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, 0, 0, 0, 0};
    pthread_t canceller;
    pthread_create(&canceller, NULL, cancel_after_a_second, &cancel);
    call_begins(&cancel);
    SQLRETURN result = SQLExecDirect(statement, (SQLCHAR*)"select 42 as held", SQL_NTS);
    call_ends(&cancel, 1);
    pthread_join(canceller, NULL);
    char state[6] = "";
    if (result == SQL_ERROR)
    {
        print_diagnostics(SQL_HANDLE_STMT, statement, state);
    }
    printf("cancel: %s\n", state);
    if (result != SQL_ERROR || strcmp(state, "HY008") != 0)
    {
        fail("the cancelled query returned %d with '%s'", (int)result, state);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* The fetched row as one line of text after a 0x1E: the cells read with
 * SQLGetData as SQL_C_CHAR between 0x1F separators, NULL as \N. */
void print_row(FILE* out, SQLHSTMT statement, SQLSMALLINT columns)
{
    fputc('\x1e', out);
    for (SQLSMALLINT column = 1; column <= columns; ++column)
    {
        SQLCHAR cell[4096];
        SQLLEN indicator = 0;
        if (!check(SQLGetData(statement, (SQLUSMALLINT)column, SQL_C_CHAR, cell, sizeof cell, &indicator),
                   SQL_HANDLE_STMT, statement, "SQLGetData"))
        {
            break;
        }
        fprintf(out, "%s%s", column > 1 ? "\x1f" : "", indicator == SQL_NULL_DATA ? "\\N" : (const char*)cell);
    }
    fputc('\n', out);
}

/* Every row of the query's result, one line each (print_row). Then "rows: N". */
static void case_rows(const char* connection, const char* sql)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    SQLSMALLINT columns = 0;
    long rows = 0;
    if (check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") &&
        check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        SQLRETURN result;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA && check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            print_row(stdout, statement, columns);
            ++rows;
        }
    }
    printf("rows: %ld\n", rows);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Statements fetching at once: each line of CONNECTIONS is a connection
 * string that connects once; on every connection each SQL runs on a statement
 * of its own, each statement on a thread of its own, all at the same time.
 *   odbc_client WIDTH parallel CONNECTIONS SQL...
 * When all ended: for each statement a line "statement C S" (the connection's
 * and the SQL's place, from 0), its rows as case "rows" prints them, and
 * "rows: N". */
enum { PARALLEL_MAX = 16 };

struct parallel_statement
{
    SQLHDBC dbc;
    const char* sql;
    char* text;
    size_t size;
    long rows;
};

static void* parallel_fetch(void* argument)
{
    struct parallel_statement* job = argument;
    FILE* out = open_memstream(&job->text, &job->size);
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLSMALLINT columns = 0;
    if (check(SQLAllocHandle(SQL_HANDLE_STMT, job->dbc, &statement), SQL_HANDLE_DBC, job->dbc, "SQLAllocHandle(STMT)") &&
        check(SQLExecDirect(statement, (SQLCHAR*)job->sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") &&
        check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        SQLRETURN result;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA && check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            print_row(out, statement, columns);
            ++job->rows;
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    fclose(out);
    return NULL;
}

static void case_parallel(const char* connections, char** sqls, int sqlCount)
{
    SQLHDBC dbcs[PARALLEL_MAX];
    struct parallel_statement jobs[PARALLEL_MAX];
    pthread_t threads[PARALLEL_MAX];
    int dbcCount = 0;
    int jobCount = 0;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env);
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    for (const char* line = connections; *line != 0 && dbcCount < PARALLEL_MAX;)
    {
        const char* end = strchr(line, '\n');
        const size_t length = end != NULL ? (size_t)(end - line) : strlen(line);
        SQLHDBC dbc = SQL_NULL_HDBC;
        SQLAllocHandle(SQL_HANDLE_DBC, s_env, &dbc);
        if (!check(SQLDriverConnect(dbc, NULL, (SQLCHAR*)line, (SQLSMALLINT)length, NULL, 0, NULL,
                                    SQL_DRIVER_NOPROMPT),
                   SQL_HANDLE_DBC, dbc, "SQLDriverConnect"))
        {
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            break;
        }
        dbcs[dbcCount++] = dbc;
        line = end != NULL ? end + 1 : line + length;
    }
    for (int c = 0; c < dbcCount; ++c)
    {
        for (int q = 0; q < sqlCount && jobCount < PARALLEL_MAX; ++q)
        {
            jobs[jobCount] = (struct parallel_statement){dbcs[c], sqls[q], NULL, 0, 0};
            ++jobCount;
        }
    }
    for (int j = 0; j < jobCount; ++j)
    {
        pthread_create(&threads[j], NULL, parallel_fetch, &jobs[j]);
    }
    for (int j = 0; j < jobCount; ++j)
    {
        pthread_join(threads[j], NULL);
        printf("statement %d %d\n%srows: %ld\n", j / sqlCount, j % sqlCount, jobs[j].text, jobs[j].rows);
        free(jobs[j].text);
    }
    for (int c = 0; c < dbcCount; ++c)
    {
        check(SQLDisconnect(dbcs[c]), SQL_HANDLE_DBC, dbcs[c], "SQLDisconnect");
        SQLFreeHandle(SQL_HANDLE_DBC, dbcs[c]);
    }
    SQLFreeHandle(SQL_HANDLE_ENV, s_env);
}

/* Connection strings of the given total lengths in bytes (comma-separated):
 * the first "@PAD@" of the string becomes as many 'p' as each length needs.
 * Each goes once through SQLDriverConnect and once through SQLDriverConnectW,
 * both with SQL_NTS; one line per call tells the length, the form, and
 * "connected" or the first diagnostic ("LENGTH ansi: STATE message"). */
static void case_long_connect(const char* connection, const char* lengths)
{
    const char* marker = strstr(connection, "@PAD@");
    if (marker == NULL || !check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env,
                                 "SQLAllocHandle(ENV)"))
    {
        fail("no @PAD@ in the connection string, or no environment");
        return;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)");
    const size_t fixed = strlen(connection) - 5;
    for (const char* next = lengths; *next != 0; next = strchr(next, ',') != NULL ? strchr(next, ',') + 1 : "")
    {
        const size_t total = (size_t)strtoul(next, NULL, 10);
        if (total < fixed)
        {
            fail("%zu bytes are fewer than the string's own %zu", total, fixed);
            continue;
        }
        char* text = malloc(total + 1);
        const size_t head = (size_t)(marker - connection);
        memcpy(text, connection, head);
        memset(text + head, 'p', total - fixed);
        strcpy(text + head + (total - fixed), marker + 5);
        unsigned char* wide = widen(text);
        for (int form = 0; form < 2; ++form)
        {
            SQLCHAR out[256];
            SQLSMALLINT length = 0;
            const SQLRETURN result =
                form == 0 ? SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)text, SQL_NTS, out, sizeof out, &length,
                                             SQL_DRIVER_NOPROMPT)
                          : SQLDriverConnectW(s_dbc, NULL, (SQLWCHAR*)wide, SQL_NTS, (SQLWCHAR*)out,
                                              (SQLSMALLINT)(sizeof out / (size_t)s_width), &length,
                                              SQL_DRIVER_NOPROMPT);
            printf("%zu %s: ", total, form == 0 ? "ansi" : "wide");
            if (SQL_SUCCEEDED(result))
            {
                printf("connected\n");
                check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect");
                continue;
            }
            SQLCHAR state[6] = {0};
            SQLCHAR message[1024] = {0};
            SQLINTEGER native = 0;
            SQLSMALLINT messageLength = 0;
            SQLGetDiagRec(SQL_HANDLE_DBC, s_dbc, 1, state, &native, message, sizeof message, &messageLength);
            printf("%s %s\n", (char*)state, (char*)message);
        }
        free(wide);
        free(text);
    }
    check(SQLFreeHandle(SQL_HANDLE_DBC, s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLFreeHandle(DBC)");
    check(SQLFreeHandle(SQL_HANDLE_ENV, s_env), SQL_HANDLE_ENV, s_env, "SQLFreeHandle(ENV)");
}

/* Every row of every result of the statement (print_row), a "result: N" line
 * before each result's rows. */
void print_results(SQLHSTMT statement)
{
    long result = 0;
    do
    {
        SQLSMALLINT columns = 0;
        if (!check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
        {
            return;
        }
        printf("result: %ld\n", ++result);
        SQLRETURN fetched;
        while ((fetched = SQLFetch(statement)) != SQL_NO_DATA &&
               check(fetched, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            print_row(stdout, statement, columns);
        }
    } while (SQL_SUCCEEDED(SQLMoreResults(statement)));
}

/* Data at execution: the SQL's two markers get their values through
 * SQLParamData and SQLPutData, for each of SETS parameter sets. The first is
 * text sent in two pieces ("ab" and "cd" in set 1, "ef" and "gh" in set 2, ...),
 * as SQL_C_CHAR with the statement run by SQLExecDirect, or as SQL_C_WCHAR of
 * the manager's width with the statement prepared by SQLPrepareW and run by
 * SQLExecute; the second is the integer 41 + the set's number. (iODBC 3.52.9
 * refuses SQLFetch after SQLMoreResults of a statement that SQLExecDirect ran
 * with data at execution, S1010 before the driver is asked: its arrays go the
 * wide way.) */
static void case_put_data(const char* connection, const char* sql, int wide, int sets)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    SQLULEN processed = 0;
    SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)(SQLULEN)sets, 0);
    SQLSetStmtAttr(statement, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
    SQLLEN atExecution[2][8];
    for (int i = 0; i < 8; ++i)
    {
        atExecution[0][i] = atExecution[1][i] = SQL_DATA_AT_EXEC;
    }
    SQLRETURN result = SQL_ERROR;
    unsigned char* wideSql = widen(sql);
    /* Bound after the prepare, as applications do: the prepare describes
     * every marker of the service's statements as text. */
    if (!wide || check(SQLPrepareW(statement, (SQLWCHAR*)wideSql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLPrepareW"))
    {
        check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, wide ? SQL_C_WCHAR : SQL_C_CHAR, SQL_VARCHAR, 20, 0,
                               (SQLPOINTER)1, 0, atExecution[0]),
              SQL_HANDLE_STMT, statement, "SQLBindParameter(1)");
        check(SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, (SQLPOINTER)2, 0,
                               atExecution[1]),
              SQL_HANDLE_STMT, statement, "SQLBindParameter(2)");
        result = wide ? SQLExecute(statement) : SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    }
    free(wideSql);
    long pushed = 0;
    while (result == SQL_NEED_DATA)
    {
        SQLPOINTER token = NULL;
        result = SQLParamData(statement, &token);
        if (result != SQL_NEED_DATA)
        {
            break;
        }
        const long set = (long)processed;
        if ((SQLLEN)token == 1)
        {
            for (int piece = 0; piece < 2; ++piece)
            {
                char text[3] = {(char)('a' + 4 * (set - 1) + 2 * piece), (char)('b' + 4 * (set - 1) + 2 * piece), 0};
                unsigned char* wideText = widen(text);
                check(wide ? SQLPutData(statement, wideText, 2 * s_width) : SQLPutData(statement, text, SQL_NTS),
                      SQL_HANDLE_STMT, statement, "SQLPutData(text)");
                free(wideText);
            }
        }
        else
        {
            SQLINTEGER number = (SQLINTEGER)(41 + set);
            check(SQLPutData(statement, &number, 0), SQL_HANDLE_STMT, statement, "SQLPutData(integer)");
        }
        ++pushed;
    }
    printf("pushed: %ld\n", pushed);
    if (check(result, SQL_HANDLE_STMT, statement, "SQLParamData"))
    {
        print_results(statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* One bound parameter of the "bind" case: its C value's room and length. */
struct bound_value
{
    union
    {
        SQLDOUBLE real64;
        SQLREAL real32;
        SQLBIGINT int64;
        SQLUBIGINT uint64;
        SQLINTEGER int32;
        SQLUINTEGER uint32;
        SQLSMALLINT int16;
        SQLUSMALLINT uint16;
        SQLSCHAR int8;
        SQLCHAR uint8;
    } number;
    unsigned char text[1024];
    SQLLEN length;
    /* The text goes by SQLPutData, its length in `pieceBytes`. */
    int atExecution;
    SQLLEN pieceBytes;
};

/* The hexadecimal digits as bytes (CHAR) or as code units of four digits
 * written at the manager's width (WCHAR); the byte count. */
static SQLLEN from_hex(const char* digits, unsigned char* out, size_t room, int unitDigits)
{
    const int unitBytes = unitDigits == 2 ? 1 : s_width;
    size_t count = 0;
    for (; strlen(digits) >= (size_t)unitDigits && (count + 1) * (size_t)unitBytes <= room; digits += unitDigits, ++count)
    {
        char part[5] = {0};
        memcpy(part, digits, (size_t)unitDigits);
        unsigned long unit = strtoul(part, NULL, 16);
        for (int b = 0; b < unitBytes; ++b)
        {
            out[count * (size_t)unitBytes + (size_t)b] = (unsigned char)(unit >> (8 * b));
        }
    }
    return (SQLLEN)(count * (size_t)unitBytes);
}

/* Parameters of any C and SQL type, run by SQLExecDirect. Each SPEC after the
 * SQL is CTYPE:SQLTYPE:SIZE:DIGITS:VALUE, the types as their ODBC numbers; the
 * VALUE is a number for the number C types, the bytes in hexadecimal for
 * SQL_C_CHAR and SQL_C_BINARY, the code units in hexadecimal (four digits each, written at the
 * manager's width) for SQL_C_WCHAR, and "null" a null value; text written
 * "dae:HEX" is sent at execution instead, by SQLPutData in two pieces cut
 * at its middle code unit. Prints
 * "execute: RETURN STATE" (STATE "-" when there is none), then for each
 * result "types:" and its columns' SQL types, and its rows as print_results. */
static void case_bind(const char* connection, const char* sql, char** specs, int count)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    struct bound_value* values = calloc((size_t)(count > 0 ? count : 1), sizeof *values);
    for (int i = 0; i < count; ++i)
    {
        char spec[2048];
        snprintf(spec, sizeof spec, "%s", specs[i]);
        char* fields[5] = {spec, NULL, NULL, NULL, NULL};
        for (int f = 1; f < 5 && fields[f - 1] != NULL; ++f)
        {
            char* colon = strchr(fields[f - 1], ':');
            fields[f] = colon == NULL ? NULL : colon + 1;
            if (colon != NULL)
            {
                *colon = 0;
            }
        }
        if (fields[4] == NULL)
        {
            fail("bad parameter %s", specs[i]);
            break;
        }
        const SQLSMALLINT cType = (SQLSMALLINT)atoi(fields[0]);
        const char* value = fields[4];
        struct bound_value* bound = &values[i];
        SQLPOINTER data = &bound->number;
        SQLLEN room = 0;
        bound->length = 0;
        switch (cType)
        {
        case SQL_C_CHAR:
        case SQL_C_BINARY:
        case SQL_C_WCHAR:
            data = bound->text;
            room = (SQLLEN)sizeof bound->text;
            bound->atExecution = strncmp(value, "dae:", 4) == 0;
            bound->length = from_hex(value + (bound->atExecution ? 4 : 0), bound->text, sizeof bound->text,
                                     cType == SQL_C_CHAR ? 2 : 4);
            if (bound->atExecution)
            {
                bound->pieceBytes = bound->length;
                bound->length = SQL_DATA_AT_EXEC;
                data = (SQLPOINTER)(SQLLEN)(i + 1);
            }
            break;
        case SQL_C_DOUBLE: bound->number.real64 = strtod(value, NULL); break;
        case SQL_C_FLOAT: bound->number.real32 = strtof(value, NULL); break;
        case SQL_C_SBIGINT: bound->number.int64 = strtoll(value, NULL, 10); break;
        case SQL_C_UBIGINT: bound->number.uint64 = strtoull(value, NULL, 10); break;
        case SQL_C_SLONG: bound->number.int32 = (SQLINTEGER)strtol(value, NULL, 10); break;
        case SQL_C_ULONG: bound->number.uint32 = (SQLUINTEGER)strtoul(value, NULL, 10); break;
        case SQL_C_SSHORT: bound->number.int16 = (SQLSMALLINT)strtol(value, NULL, 10); break;
        case SQL_C_USHORT: bound->number.uint16 = (SQLUSMALLINT)strtoul(value, NULL, 10); break;
        case SQL_C_STINYINT: bound->number.int8 = (SQLSCHAR)strtol(value, NULL, 10); break;
        case SQL_C_UTINYINT: bound->number.uint8 = (SQLCHAR)strtoul(value, NULL, 10); break;
        default: fail("no C type %d in the bind case", (int)cType); break;
        }
        if (strcmp(value, "null") == 0)
        {
            bound->length = SQL_NULL_DATA;
        }
        check(SQLBindParameter(statement, (SQLUSMALLINT)(i + 1), SQL_PARAM_INPUT, cType, (SQLSMALLINT)atoi(fields[1]),
                               (SQLULEN)strtoul(fields[2], NULL, 10), (SQLSMALLINT)atoi(fields[3]), data, room,
                               &bound->length),
              SQL_HANDLE_STMT, statement, "SQLBindParameter");
    }
    SQLRETURN result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    while (result == SQL_NEED_DATA)
    {
        SQLPOINTER token = NULL;
        result = SQLParamData(statement, &token);
        const SQLLEN index = (SQLLEN)token - 1;
        if (result != SQL_NEED_DATA || index < 0 || index >= count)
        {
            break;
        }
        const struct bound_value* bound = &values[index];
        const SQLLEN unit = atoi(specs[index]) == SQL_C_WCHAR ? s_width : 1;
        const SQLLEN first = bound->pieceBytes / unit / 2 * unit;
        /* A piece the driver refuses is the outcome the caller judges. */
        result = SQLPutData(statement, (SQLPOINTER)bound->text, first);
        if (SQL_SUCCEEDED(result))
        {
            result = SQLPutData(statement, (SQLPOINTER)(bound->text + first), bound->pieceBytes - first);
        }
        if (!SQL_SUCCEEDED(result))
        {
            break;
        }
        result = SQL_NEED_DATA;
    }
    char state[6] = {0};
    printf("execute: %d\n", (int)result);
    print_diagnostics(SQL_HANDLE_STMT, statement, state);
    printf("state: %s\n", state[0] != 0 ? state : "-");
    if (SQL_SUCCEEDED(result))
    {
        do
        {
            SQLSMALLINT columns = 0;
            if (!check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
            {
                break;
            }
            printf("types:");
            for (SQLSMALLINT column = 1; column <= columns; ++column)
            {
                SQLCHAR name[256];
                SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
                SQLULEN size = 0;
                SQLDescribeCol(statement, (SQLUSMALLINT)column, name, sizeof name, &nameLength, &type, &size, &digits,
                               &nullable);
                printf(" %d", (int)type);
            }
            printf("\n");
            SQLRETURN fetched;
            while ((fetched = SQLFetch(statement)) != SQL_NO_DATA &&
                   check(fetched, SQL_HANDLE_STMT, statement, "SQLFetch"))
            {
                print_row(stdout, statement, columns);
            }
        } while (SQL_SUCCEEDED(SQLMoreResults(statement)));
    }
    free(values);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Transactions as the application sees them: what the source says of itself,
 * what switching auto-commit off answers (its return code and first state),
 * what the attribute reads afterwards, and a commit. */
static void case_transactions(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLCHAR readOnly[8] = "";
    SQLUSMALLINT capable = 99;
    check(SQLGetInfo(s_dbc, SQL_DATA_SOURCE_READ_ONLY, readOnly, sizeof readOnly, NULL), SQL_HANDLE_DBC, s_dbc,
          "SQLGetInfo(SQL_DATA_SOURCE_READ_ONLY)");
    check(SQLGetInfo(s_dbc, SQL_TXN_CAPABLE, &capable, sizeof capable, NULL), SQL_HANDLE_DBC, s_dbc,
          "SQLGetInfo(SQL_TXN_CAPABLE)");
    printf("read only: %s\ntransactions: %d\n", (char*)readOnly, (int)capable);
    char state[6] = "";
    const SQLRETURN off = SQLSetConnectAttr(s_dbc, SQL_ATTR_AUTOCOMMIT, (SQLPOINTER)SQL_AUTOCOMMIT_OFF, 0);
    if (off != SQL_SUCCESS)
    {
        print_diagnostics(SQL_HANDLE_DBC, s_dbc, state);
    }
    printf("autocommit off: %d %s\n", (int)off, state);
    SQLULEN autocommit = 99;
    check(SQLGetConnectAttr(s_dbc, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, NULL), SQL_HANDLE_DBC, s_dbc,
          "SQLGetConnectAttr(SQL_ATTR_AUTOCOMMIT)");
    printf("autocommit: %lu\n", (unsigned long)autocommit);
    printf("commit: %d\n", (int)SQLEndTran(SQL_HANDLE_DBC, s_dbc, SQL_COMMIT));
    disconnect();
}

/* SQLGetTypeInfo for one data type (0: every type), printed as print_results
 * prints. */
static void case_type_info(const char* connection, int dataType)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    if (check(SQLGetTypeInfo(statement, (SQLSMALLINT)dataType), SQL_HANDLE_STMT, statement, "SQLGetTypeInfo"))
    {
        print_results(statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* SQLTables (four arguments) or SQLColumns (catalog, schema, table), each
 * argument "NULL" for a null pointer; the rows printed as print_results
 * prints them. */
static void case_catalog(const char* connection, int columns, char** arguments)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLCHAR* given[4];
    for (int i = 0; i < 4; ++i)
    {
        given[i] = strcmp(arguments[i], "NULL") == 0 ? NULL : (SQLCHAR*)arguments[i];
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    const SQLRETURN result = columns ? SQLColumns(statement, given[0], SQL_NTS, given[1], SQL_NTS, given[2], SQL_NTS,
                                                  NULL, 0)
                                     : SQLTables(statement, given[0], SQL_NTS, given[1], SQL_NTS, given[2], SQL_NTS,
                                                 given[3], SQL_NTS);
    if (check(result, SQL_HANDLE_STMT, statement, columns ? "SQLColumns" : "SQLTables"))
    {
        print_results(statement);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* SQLPrepare of the SQL, the columns it describes before execution, then
 * SQLExecute with the integers of the comma-separated list bound to its
 * markers in order, and the results. */
static void case_prepare(const char* connection, const char* sql, const char* values)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    if (check(SQLPrepare(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLPrepare"))
    {
        SQLSMALLINT columns = -1;
        check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols");
        printf("columns after prepare: %d\n", (int)columns);
        enum { MARKERS = 8 };
        SQLINTEGER numbers[MARKERS];
        SQLLEN lengths[MARKERS];
        int count = 0;
        for (const char* next = values; *next != 0 && count < MARKERS; ++count)
        {
            char* end = NULL;
            numbers[count] = (SQLINTEGER)strtol(next, &end, 10);
            lengths[count] = 0;
            check(SQLBindParameter(statement, (SQLUSMALLINT)(count + 1), SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0,
                                   0, &numbers[count], 0, &lengths[count]),
                  SQL_HANDLE_STMT, statement, "SQLBindParameter");
            next = *end == ',' ? end + 1 : end;
        }
        if (check(SQLExecute(statement), SQL_HANDLE_STMT, statement, "SQLExecute"))
        {
            print_results(statement);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Each diagnostic record of the statement as "record: STATE ROW COLUMN". */
void print_records(SQLHSTMT statement)
{
    for (SQLSMALLINT record = 1;; ++record)
    {
        SQLCHAR state[6] = {0};
        SQLCHAR message[512] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        SQLLEN rowNumber = 0;
        SQLINTEGER columnNumber = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, record, state, &native, message, sizeof message,
                                         &length)))
        {
            break;
        }
        SQLGetDiagField(SQL_HANDLE_STMT, statement, record, SQL_DIAG_ROW_NUMBER, &rowNumber, 0, NULL);
        SQLGetDiagField(SQL_HANDLE_STMT, statement, record, SQL_DIAG_COLUMN_NUMBER, &columnNumber, 0, NULL);
        printf("record: %s %ld %ld\n", (char*)state, (long)rowNumber, (long)columnNumber);
    }
}

/* The query's result through a row array of SIZE rows, every column bound as
 * SQL_C_CHAR: for each SQLFetch "fetch: RETURN-CODE ROWS-FETCHED", then per
 * fetched row a line after a 0x1E of its row status and its cells, between
 * 0x1F separators (NULL as \N), then each diagnostic record as "record: STATE
 * ROW COLUMN". Then "rows: N". */
static void case_row_array(const char* connection, const char* sql, const char* size)
{
    enum { MAX_COLUMNS = 8, MAX_ROWS = 16, CELL = 1024 };
    if (!connect_ansi(connection))
    {
        return;
    }
    const SQLULEN rowsPerFetch = (SQLULEN)atoi(size);
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    static SQLCHAR cells[MAX_COLUMNS][MAX_ROWS][CELL];
    static SQLLEN indicators[MAX_COLUMNS][MAX_ROWS];
    SQLUSMALLINT statuses[MAX_ROWS];
    SQLULEN fetched = 0;
    SQLSMALLINT columns = 0;
    long rows = 0;
    if (rowsPerFetch < 1 || rowsPerFetch > MAX_ROWS)
    {
        fail("a row array of %s rows", size);
    }
    else if (check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") &&
             check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        columns = columns > MAX_COLUMNS ? MAX_COLUMNS : columns;
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)rowsPerFetch, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, statuses, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        for (SQLSMALLINT column = 0; column < columns; ++column)
        {
            SQLBindCol(statement, (SQLUSMALLINT)(column + 1), SQL_C_CHAR, cells[column], CELL, indicators[column]);
        }
        SQLRETURN result;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA)
        {
            printf("fetch: %d %lu\n", (int)result, (unsigned long)fetched);
            for (SQLULEN row = 0; SQL_SUCCEEDED(result) && row < fetched; ++row)
            {
                printf("\x1e%d", (int)statuses[row]);
                for (SQLSMALLINT column = 0; column < columns; ++column)
                {
                    const int good = statuses[row] == SQL_ROW_SUCCESS || statuses[row] == SQL_ROW_SUCCESS_WITH_INFO;
                    printf("\x1f%s", !good                                        ? "-"
                                     : indicators[column][row] == SQL_NULL_DATA ? "\\N"
                                                                                 : (const char*)cells[column][row]);
                }
                putchar('\n');
                ++rows;
            }
            print_records(statement);
            if (!SQL_SUCCEEDED(result))
            {
                print_diagnostics(SQL_HANDLE_STMT, statement, NULL);
                fail("SQLFetch returned %d", (int)result);
                break;
            }
        }
    }
    printf("rows: %ld\n", rows);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* A parameter array: the SQL's one marker bound to one value per parameter
 * set, row-wise or column-wise, then SQLPrepare and SQLExecute:
 *   odbc_client WIDTH param-array CONNECTION-STRING SQL BINDING KIND VALUES
 * BINDING is "row" or "column"; KIND is "double" (SQL_C_DOUBLE as SQL_DOUBLE,
 * read by strtod: "nan" is NaN), "integer-text" (SQL_C_CHAR as SQL_INTEGER)
 * or "text" (SQL_C_CHAR as SQL_VARCHAR); VALUES are the sets' values between
 * '|'. Prints "execute: RETURN-CODE", "processed: N", "statuses:" and each
 * set's status, each diagnostic record as "record: STATE ROW COLUMN", then,
 * when the execution succeeded, every result (print_results). */
static void case_param_array(const char* connection, const char* sql, const char* binding, const char* kind,
                             const char* values)
{
    enum { MAX_SETS = 128, TEXT = 32 };
    struct param_row
    {
        SQLDOUBLE number;
        SQLCHAR text[TEXT];
        SQLLEN indicator;
    };
    static struct param_row rows[MAX_SETS];
    static SQLDOUBLE numbers[MAX_SETS];
    static SQLCHAR texts[MAX_SETS][TEXT];
    static SQLLEN indicators[MAX_SETS];
    SQLUSMALLINT statuses[MAX_SETS];
    const int byRow = strcmp(binding, "row") == 0;
    const int isDouble = strcmp(kind, "double") == 0;
    SQLULEN sets = 0;
    for (const char* next = values; sets < MAX_SETS; ++sets)
    {
        const char* end = strchr(next, '|');
        const size_t length = end != NULL ? (size_t)(end - next) : strlen(next);
        char value[TEXT] = {0};
        memcpy(value, next, length < TEXT - 1 ? length : TEXT - 1);
        numbers[sets] = rows[sets].number = strtod(value, NULL);
        strcpy((char*)texts[sets], value);
        strcpy((char*)rows[sets].text, value);
        indicators[sets] = rows[sets].indicator = isDouble ? 0 : SQL_NTS;
        statuses[sets] = 99;
        if (end == NULL)
        {
            ++sets;
            break;
        }
        next = end + 1;
    }
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    SQLULEN processed = 12345;
    if (check(SQLPrepare(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLPrepare"))
    {
        SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)sets, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_PARAM_BIND_TYPE,
                       (SQLPOINTER)(byRow ? sizeof(struct param_row) : SQL_PARAM_BIND_BY_COLUMN), 0);
        const SQLSMALLINT sqlType = isDouble                                ? SQL_DOUBLE
                                    : strcmp(kind, "integer-text") == 0 ? SQL_INTEGER
                                                                        : SQL_VARCHAR;
        SQLPOINTER data = isDouble ? (byRow ? (SQLPOINTER)&rows[0].number : (SQLPOINTER)numbers)
                                   : (byRow ? (SQLPOINTER)rows[0].text : (SQLPOINTER)texts);
        check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, isDouble ? SQL_C_DOUBLE : SQL_C_CHAR, sqlType,
                               isDouble ? 0 : TEXT - 1, 0, data, isDouble ? 0 : TEXT,
                               byRow ? &rows[0].indicator : indicators),
              SQL_HANDLE_STMT, statement, "SQLBindParameter");
        const SQLRETURN result = SQLExecute(statement);
        printf("execute: %d\nprocessed: %lu\nstatuses:", (int)result, (unsigned long)processed);
        for (SQLULEN set = 0; set < sets; ++set)
        {
            printf(" %d", (int)statuses[set]);
        }
        putchar('\n');
        print_records(statement);
        if (SQL_SUCCEEDED(result))
        {
            print_results(statement);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* One result column read into one C type, as the application sees each call:
 *   odbc_client WIDTH cells CONNECTION SQL CTYPE SIZE HOW
 * CTYPE: char, wchar, timestamp, time, double or float; SIZE: the buffer's
 * bytes; HOW: "get" (SQLGetData in pieces until SQL_NO_DATA, at most 64
 * calls a cell), "bind" (the column bound, one row a fetch) or "array:N"
 * (row arrays of N rows over the bound column). Each call: "get: RETURN STATE
 * INDICATOR VALUE" or "fetch: RETURN STATE" then "row: STATUS INDICATOR VALUE"
 * per row fetched ("row: STATUS - -" for a row that failed), STATE the first
 * diagnostic's ("-" without one) and VALUE
 * what the buffer holds: text with bytes outside ASCII as \xHH, wide text as
 * its code units in hexadecimal, the structures' fields, the numbers with 17
 * digits ("-" when nothing can be read). The buffer is filled with 0xEE before
 * each call. Then "rows: N". */
enum { CELLS_BUFFER = 256, CELLS_ROWS = 16, CELLS_CALLS = 64 };

static SQLSMALLINT cells_c_type(const char* name)
{
    return strcmp(name, "char") == 0        ? SQL_C_CHAR
           : strcmp(name, "wchar") == 0     ? SQL_C_WCHAR
           : strcmp(name, "timestamp") == 0 ? SQL_C_TYPE_TIMESTAMP
           : strcmp(name, "time") == 0      ? SQL_C_TYPE_TIME
           : strcmp(name, "double") == 0    ? SQL_C_DOUBLE
           : strcmp(name, "float") == 0     ? SQL_C_FLOAT
                                            : 0;
}

static void cells_print_value(SQLSMALLINT type, const unsigned char* buffer, SQLLEN size, SQLLEN indicator)
{
    if (indicator == SQL_NULL_DATA)
    {
        printf("NULL");
        return;
    }
    if (type == SQL_C_CHAR)
    {
        for (SQLLEN i = 0; i < size && buffer[i] != 0; ++i)
        {
            printf(buffer[i] >= 32 && buffer[i] < 127 ? "%c" : "\\x%02X", buffer[i]);
        }
    }
    else if (type == SQL_C_WCHAR)
    {
        printf("[");
        for (SQLLEN i = 0; (i + 1) * s_width <= size; ++i)
        {
            unsigned long unit = 0;
            for (int b = s_width - 1; b >= 0; --b)
            {
                unit = (unit << 8) | buffer[i * s_width + b];
            }
            if (unit == 0)
            {
                break;
            }
            printf("%s%04lx", i > 0 ? " " : "", unit);
        }
        printf("]");
    }
    else if (type == SQL_C_TYPE_TIMESTAMP)
    {
        SQL_TIMESTAMP_STRUCT value;
        memcpy(&value, buffer, sizeof value);
        printf("%04d-%02u-%02u %02u:%02u:%02u.%09lu", (int)value.year, value.month, value.day, value.hour,
               value.minute, value.second, (unsigned long)value.fraction);
    }
    else if (type == SQL_C_TYPE_TIME)
    {
        SQL_TIME_STRUCT value;
        memcpy(&value, buffer, sizeof value);
        printf("%02u:%02u:%02u", value.hour, value.minute, value.second);
    }
    else if (type == SQL_C_DOUBLE)
    {
        double value;
        memcpy(&value, buffer, sizeof value);
        printf("%.17g", value);
    }
    else
    {
        float value;
        memcpy(&value, buffer, sizeof value);
        printf("%.9g", (double)value);
    }
}

static void cells_print_state(SQLHSTMT statement)
{
    SQLCHAR state[6] = {0};
    SQLCHAR message[512] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    printf("%s", SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native, message, sizeof message,
                                             &length))
                     ? (char*)state
                     : "-");
}

static void case_cells(const char* connection, const char* sql, const char* typeName, const char* size,
                       const char* how)
{
    const SQLSMALLINT type = cells_c_type(typeName);
    const SQLLEN bytes = (SQLLEN)atol(size);
    const SQLULEN rowsPerFetch = strncmp(how, "array:", 6) == 0 ? (SQLULEN)atoi(how + 6) : 1;
    if (type == 0 || bytes < 0 || bytes > CELLS_BUFFER || rowsPerFetch < 1 || rowsPerFetch > CELLS_ROWS)
    {
        fail("cells: type %s, size %s, how %s", typeName, size, how);
        return;
    }
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    static unsigned char buffers[CELLS_ROWS][CELLS_BUFFER];
    SQLLEN indicators[CELLS_ROWS];
    SQLUSMALLINT statuses[CELLS_ROWS];
    SQLULEN fetched = 0;
    long rows = 0;
    int failedFetches = 0;
    if (!check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect"))
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        disconnect();
        return;
    }
    const int bound = strcmp(how, "get") != 0;
    if (bound)
    {
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, (SQLPOINTER)rowsPerFetch, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, statuses, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        /* Bound by column: row i's value lies i * SIZE bytes into the buffers. */
        check(SQLBindCol(statement, 1, type, buffers, bytes, indicators), SQL_HANDLE_STMT, statement, "SQLBindCol");
    }
    for (;;)
    {
        memset(buffers, 0xEE, sizeof buffers);
        SQLRETURN result = SQLFetch(statement);
        if (result == SQL_NO_DATA)
        {
            break;
        }
        if (bound)
        {
            printf("fetch: %d ", (int)result);
            cells_print_state(statement);
            printf("\n");
            for (SQLULEN row = 0; SQL_SUCCEEDED(result) && row < fetched; ++row)
            {
                const unsigned char* value = (const unsigned char*)buffers + row * (SQLULEN)bytes;
                if (statuses[row] == SQL_ROW_SUCCESS || statuses[row] == SQL_ROW_SUCCESS_WITH_INFO)
                {
                    printf("row: %d %ld ", (int)statuses[row], (long)indicators[row]);
                    cells_print_value(type, value, bytes, indicators[row]);
                }
                else
                {
                    /* A failed row's buffer and indicator are undefined. */
                    printf("row: %d - -", (int)statuses[row]);
                }
                printf("\n");
                ++rows;
            }
            /* A row that failed costs only itself: the next fetch goes on. */
            if (!SQL_SUCCEEDED(result) && ++failedFetches == CELLS_CALLS)
            {
                fail("SQLFetch failed %d times", CELLS_CALLS);
                break;
            }
            continue;
        }
        if (!check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            break;
        }
        ++rows;
        int calls = 0;
        for (;; ++calls)
        {
            if (calls == CELLS_CALLS)
            {
                fail("SQLGetData gave no end after %d calls", CELLS_CALLS);
                break;
            }
            SQLLEN indicator = 0;
            memset(buffers, 0xEE, sizeof buffers);
            result = SQLGetData(statement, 1, type, buffers, bytes, &indicator);
            printf("get: %d ", (int)result);
            cells_print_state(statement);
            if (result == SQL_NO_DATA || !SQL_SUCCEEDED(result))
            {
                printf("\n");
                break;
            }
            printf(" %ld ", (long)indicator);
            cells_print_value(type, buffers[0], bytes, indicator);
            printf("\n");
        }
    }
    printf("rows: %ld\n", rows);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* One call whose time and outcome the end-to-end tests of time limits and
 * cancels judge:
 *   odbc_client WIDTH timed CONNECTION-STRING SQL HOW [SECONDS]
 * HOW:
 *   connect       connects; SQL_ATTR_LOGIN_TIMEOUT is SECONDS when given
 *   query         runs SQL with SQL_ATTR_QUERY_TIMEOUT of SECONDS, fetches every row
 *   cancel-async  runs SQL asynchronously and cancels right after the first
 *                 SQL_STILL_EXECUTING (SQLCancelHandle where the manager has it)
 *   cancel-run    runs SQL; another thread cancels when a line comes on
 *                 standard input (the caller sends it once the call has got
 *                 as far as it means to cancel it at; SECONDS is not used)
 *   cancel-fetch  runs SQL, then fetches every row; another thread cancels
 *                 when a line comes on standard input
 *   fetch-again   twice: runs SQL asynchronously, fetches to the end, closes
 *   async-end     runs SQL asynchronously, fetches to the end, closes; prints
 *                 "end-polls: N", the SQL_STILL_EXECUTING answers of the fetch
 *                 past the last row
 *   tables        SQLTables of the schema named SQL, every table, with
 *                 SQL_ATTR_CONNECTION_TIMEOUT of SECONDS when given
 * Prints "rows: N", then "outcome: OK" or "outcome: STATE MESSAGE" of the
 * judged call, and "elapsed-ms: N", its time; a cancel on a line of standard
 * input adds "cancel-ms: N", the time from the call's start to the cancel.
 * With NEXT-SQL after SECONDS
 * (odbc_client WIDTH timed CONNECTION-STRING SQL HOW SECONDS NEXT-SQL), the
 * same connection then runs NEXT-SQL on a new statement and fetches every
 * row: "next-rows: N", "next-outcome: ..." and "next-elapsed-ms: N". */
/* SQLCancelHandle when the manager exports it (iODBC 3.52 does not). */
static SQLRETURN cancel_statement(SQLHSTMT statement)
{
    typedef SQLRETURN (*cancel_handle_fn)(SQLSMALLINT, SQLHANDLE);
    cancel_handle_fn cancel_handle = (cancel_handle_fn)dlsym(RTLD_DEFAULT, "SQLCancelHandle");
    return cancel_handle != NULL ? cancel_handle(SQL_HANDLE_STMT, statement) : SQLCancel(statement);
}

void report_as(const char* prefix, SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, double started)
{
    const double elapsed = now_ms() - started;
    SQLCHAR state[6] = {0};
    SQLCHAR message[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
    {
        printf("%soutcome: OK\n", prefix);
        /* What a call that succeeded warned about, one line each. */
        for (SQLSMALLINT record = 1; result == SQL_SUCCESS_WITH_INFO; ++record)
        {
            if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, record, state, &native, message, sizeof message, &length)))
            {
                break;
            }
            printf("%swarning: %s (%d) %s\n", prefix, (char*)state, (int)native, (char*)message);
        }
    }
    else if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
    {
        printf("%soutcome: %s %s\n", prefix, (char*)state, (char*)message);
    }
    else
    {
        printf("%soutcome: %d without a diagnostic\n", prefix, (int)result);
    }
    printf("%selapsed-ms: %.0f\n", prefix, elapsed);
}

void report(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle, double started)
{
    report_as("", result, type, handle, started);
}

/* Fetches until the end or a failure: SQL_NO_DATA, or the failing result.
 * With a canceller, each fetch is marked as a call. */
static SQLRETURN fetch_all(SQLHSTMT statement, long* rows, int asynchronous, struct canceller* canceller)
{
    SQLRETURN result;
    for (;;)
    {
        call_begins(canceller);
        while ((result = SQLFetch(statement)) == SQL_STILL_EXECUTING && asynchronous)
        {
            pause_before_polling_again();
        }
        call_ends(canceller, !SQL_SUCCEEDED(result));
        if (!SQL_SUCCEEDED(result))
        {
            return result;
        }
        ++*rows;
    }
}

static void case_timed(const char* connection, const char* sql, const char* how, double seconds,
                       const char* next_sql)
{
    if (strcmp(how, "connect") == 0)
    {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env);
        SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
        SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc);
        if (seconds > 0)
        {
            SQLSetConnectAttr(s_dbc, SQL_ATTR_LOGIN_TIMEOUT, (SQLPOINTER)(SQLULEN)seconds, 0);
        }
        const double started = now_ms();
        SQLRETURN result = SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL,
                                            SQL_DRIVER_NOPROMPT);
        report(result, SQL_HANDLE_DBC, s_dbc, started);
        if (SQL_SUCCEEDED(result))
        {
            SQLDisconnect(s_dbc);
        }
        SQLFreeHandle(SQL_HANDLE_DBC, s_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, s_env);
        return;
    }
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement);
    long rows = 0;
    SQLRETURN result = SQL_SUCCESS;
    double started = now_ms();
    if (strcmp(how, "query") == 0)
    {
        SQLSetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, (SQLPOINTER)(SQLULEN)seconds, 0);
        started = now_ms();
        result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
        if (SQL_SUCCEEDED(result))
        {
            result = fetch_all(statement, &rows, 0, NULL);
        }
    }
    else if (strcmp(how, "cancel-async") == 0)
    {
        SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0);
        started = now_ms();
        result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
        if (result == SQL_STILL_EXECUTING)
        {
            SQLRETURN cancelled = cancel_statement(statement);
            if (!SQL_SUCCEEDED(cancelled))
            {
                fail("the cancel returned %d", (int)cancelled);
            }
            while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING)
            {
                pause_before_polling_again();
            }
        }
        else
        {
            fail("the asynchronous execution returned %d at once", (int)result);
        }
    }
    else if (strcmp(how, "cancel-run") == 0 || strcmp(how, "cancel-fetch") == 0)
    {
        const int duringFetch = how[7] == 'f';
        if (duringFetch)
        {
            result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
            if (!SQL_SUCCEEDED(result))
            {
                report(result, SQL_HANDLE_STMT, statement, started);
                fail("the query to fetch from failed");
                SQLFreeHandle(SQL_HANDLE_STMT, statement);
                disconnect();
                return;
            }
        }
        struct canceller cancel = {statement, PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, 0, 0, 0,
                                   duringFetch ? (pid_t)syscall(SYS_gettid) : 0};
        pthread_t canceller;
        started = now_ms();
        pthread_create(&canceller, NULL, cancel_on_signal, &cancel);
        if (duringFetch)
        {
            result = fetch_all(statement, &rows, 0, &cancel);
        }
        else
        {
            call_begins(&cancel);
            result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
            call_ends(&cancel, 1);
        }
        pthread_join(canceller, NULL);
        if (cancel.at > 0)
        {
            printf("cancel-ms: %.0f\n", cancel.at - started);
        }
    }
    else if (strcmp(how, "fetch-again") == 0)
    {
        SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0);
        for (int round = 0; round < 2 && (SQL_SUCCEEDED(result) || result == SQL_NO_DATA); ++round)
        {
            while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING)
            {
                pause_before_polling_again();
            }
            if (SQL_SUCCEEDED(result) && (result = fetch_all(statement, &rows, 1, NULL)) == SQL_NO_DATA)
            {
                result = SQLCloseCursor(statement);
            }
        }
    }
    else if (strcmp(how, "async-end") == 0)
    {
        long endPolls = 0;
        SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0);
        while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING)
        {
            pause_before_polling_again();
        }
        while (SQL_SUCCEEDED(result))
        {
            endPolls = 0;
            while ((result = SQLFetch(statement)) == SQL_STILL_EXECUTING)
            {
                ++endPolls;
                pause_before_polling_again();
            }
            rows += SQL_SUCCEEDED(result) ? 1 : 0;
        }
        if (result == SQL_NO_DATA)
        {
            result = SQLCloseCursor(statement);
        }
        printf("end-polls: %ld\n", endPolls);
    }
    else if (strcmp(how, "tables") == 0)
    {
        if (seconds > 0)
        {
            SQLSetConnectAttr(s_dbc, SQL_ATTR_CONNECTION_TIMEOUT, (SQLPOINTER)(SQLULEN)seconds, 0);
        }
        started = now_ms();
        result = SQLTables(statement, NULL, 0, (SQLCHAR*)sql, SQL_NTS, (SQLCHAR*)"%", SQL_NTS, NULL, 0);
        if (SQL_SUCCEEDED(result))
        {
            result = fetch_all(statement, &rows, 0, NULL);
        }
    }
    else
    {
        fail("unknown way %s", how);
    }
    printf("rows: %ld\n", rows);
    report(result, SQL_HANDLE_STMT, statement, started);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (next_sql != NULL)
    {
        /* What the judged call left of the connection must serve the next. */
        SQLHSTMT next = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &next);
        long next_rows = 0;
        started = now_ms();
        result = SQLExecDirect(next, (SQLCHAR*)next_sql, SQL_NTS);
        if (SQL_SUCCEEDED(result))
        {
            result = fetch_all(next, &next_rows, 0, NULL);
        }
        printf("next-rows: %ld\n", next_rows);
        report_as("next-", result, SQL_HANDLE_STMT, next, started);
        SQLFreeHandle(SQL_HANDLE_STMT, next);
    }
    disconnect();
}

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        fprintf(stderr, "usage: %s WIDTH CASE CONNECTION-STRING [SQL [EXPECTED]]\n", argv[0]);
        return 2;
    }
    /* Narrow text is in the locale's encoding, as in any application: iODBC
     * reads an ANSI connection string with it (in the "C" locale it ends the
     * string at the first byte above 127). */
    setlocale(LC_CTYPE, "");
    s_width = atoi(argv[1]);
    const char* name = argv[2];
    const char* connection = argv[3];
    const char* sql = argc > 4 ? argv[4] : "SELECT 1";
    if (strcmp(name, "connect") == 0)
    {
        case_connect(connection);
    }
    else if (strcmp(name, "bad-input") == 0)
    {
        case_bad_input(connection);
    }
    else if (strcmp(name, "query") == 0)
    {
        case_query(connection, sql, 0);
    }
    else if (strcmp(name, "query-wide") == 0)
    {
        case_query(connection, sql, 1);
    }
    else if (strcmp(name, "threads") == 0)
    {
        case_threads(connection);
    }
    else if (strcmp(name, "async") == 0)
    {
        case_async(connection, sql);
    }
    else if (strcmp(name, "rows") == 0)
    {
        case_rows(connection, sql);
    }
    else if (strcmp(name, "row-array") == 0 && argc > 5)
    {
        case_row_array(connection, sql, argv[5]);
    }
    else if (strcmp(name, "parallel") == 0 && argc > 4)
    {
        case_parallel(connection, argv + 4, argc - 4);
    }
    else if (strcmp(name, "service") == 0)
    {
        case_service(connection);
    }
    else if (strcmp(name, "long-connect") == 0)
    {
        case_long_connect(connection, sql);
    }
    else if (strcmp(name, "put-data") == 0 || strcmp(name, "put-data-wide") == 0)
    {
        const int sets = argc > 5 ? atoi(argv[5]) : 1;
        if (sets < 1 || sets > 8)
        {
            fprintf(stderr, "put-data takes 1 to 8 parameter sets\n");
            return 2;
        }
        case_put_data(connection, sql, strcmp(name, "put-data-wide") == 0, sets);
    }
    else if (strcmp(name, "type-info") == 0)
    {
        /* SQL: the data type; then the application's ODBC version, 2 or 3. */
        s_odbcVersion = argc > 5 && strcmp(argv[5], "2") == 0 ? SQL_OV_ODBC2 : SQL_OV_ODBC3;
        case_type_info(connection, atoi(sql));
    }
    else if ((strcmp(name, "tables") == 0 && argc > 7) || (strcmp(name, "columns") == 0 && argc > 6))
    {
        char* arguments[4] = {argv[4], argv[5], argv[6], argc > 7 ? argv[7] : "NULL"};
        case_catalog(connection, strcmp(name, "columns") == 0, arguments);
    }
    else if (strcmp(name, "prepare") == 0)
    {
        case_prepare(connection, sql, argc > 5 ? argv[5] : "");
    }
    else if (strcmp(name, "bind") == 0)
    {
        case_bind(connection, sql, argv + 5, argc - 5);
    }
    else if (strcmp(name, "transactions") == 0)
    {
        case_transactions(connection);
    }
    else if (strcmp(name, "param-array") == 0 && argc > 7)
    {
        case_param_array(connection, sql, argv[5], argv[6], argv[7]);
    }
    else if (strcmp(name, "timed") == 0 && argc > 5)
    {
        case_timed(connection, sql, argv[5], argc > 6 ? atof(argv[6]) : 0, argc > 7 ? argv[7] : NULL);
    }
    else if (strcmp(name, "cells") == 0 && argc > 7)
    {
        case_cells(connection, sql, argv[5], argv[6], argv[7]);
    }
    else if (strcmp(name, "native-sql") == 0 && argc > 5)
    {
        case_native_sql(connection, sql, argv[5]);
    }
    else if (!run_area_case(name, argc, argv))
    {
        fprintf(stderr, "unknown case %s\n", name);
        return 2;
    }
    printf("%s\n", s_failures == 0 ? "OK" : "FAILED");
    return s_failures == 0 ? 0 : 1;
}
