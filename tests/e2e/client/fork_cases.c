/* A host that forks while the driver works (a pre-fork server, a
 * multiprocessing host): each child uses an environment and a connection of
 * its own, never its parent's handles.
 *
 *   fork-while-busy LIBRARY CONNECTION SQL ROWS ROUNDS CHILDREN
 *       a thread fetches SQL over and over on a connection of its own, a
 *       second thread connects by CONNECTION and disconnects over and over,
 *       both in the driver LIBRARY itself (see below), and meanwhile the main
 *       thread forks CHILDREN children, ROUNDS times; each child connects by
 *       CONNECTION, runs SQL, checks that it has ROWS rows numbered from 1 in
 *       its first column, and exits. A child that has not ended
 *       CHILD_SECONDS after its round began fails the run.
 *   fork-async CONNECTION SQL ROWS
 *       runs SQL asynchronously, then forks a child that runs it
 *       asynchronously twice on a connection of its own.
 *   fork-logs LIBRARY CONNECTION SQL ROWS CHILDREN QUERIES
 *       a thread fetches SQL over and over in the driver LIBRARY itself,
 *       while CHILDREN children, forked at once, each run SQL (and check its
 *       ROWS rows) QUERIES times on connections of their own and exit;
 *       prints "child: PID" for each.
 *   fork-exit CONNECTION CHILDREN
 *       connects and runs SELECT 1, then forks CHILDREN children one after
 *       another, each calling exit(0) at once, and runs SELECT 1 again;
 *       prints "child: PID" for each.
 *   fork-after-unload LIBRARY CYCLES
 *       CYCLES times: loads the driver LIBRARY itself, allocates and frees an
 *       environment in it, unloads it and forks a child that exits at once;
 *       each child must end as it meant to.
 * Children print what fails them and end with status 1; the parent reports
 * each child that ended otherwise than with status 0. */
#include "client.h"

#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

/* Far more than a connect and a query take on a loaded machine under a
 * sanitizer; a child that waits for a lock that nobody will release waits
 * for ever. */
enum { CHILD_SECONDS = 60, MAX_CHILDREN = 64 };

/* ---- What a child does, on handles of its own. */

/* Connects, runs SQL and checks its rows: 1 when all went right. */
static int query_on_own_connection(const char* connection, const char* sql, long rows, int asynchronous)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    const int failures = s_failures;
    if (check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_HANDLE_ENV, env, "child SQLAllocHandle(ENV)") &&
        check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0), SQL_HANDLE_ENV, env,
              "child SQLSetEnvAttr") &&
        check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "child SQLAllocHandle(DBC)") &&
        check(SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc, "child SQLDriverConnect") &&
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement), SQL_HANDLE_DBC, dbc, "child SQLAllocHandle(STMT)"))
    {
        int runs = asynchronous ? 2 : 1;
        if (asynchronous)
        {
            check(SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0),
                  SQL_HANDLE_STMT, statement, "child SQLSetStmtAttr(ASYNC_ENABLE)");
        }
        for (int run = 0; run < runs && s_failures == failures; ++run)
        {
            const double deadline = now_ms() + CHILD_SECONDS * 1000.0;
            SQLRETURN result;
            while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING &&
                   now_ms() < deadline)
            {
                pause_before_polling_again();
            }
            if (result == SQL_STILL_EXECUTING)
            {
                fail("child %d: the asynchronous execution %d still runs after %d s", (int)getpid(), run + 1,
                     CHILD_SECONDS);
                break;
            }
            if (!check(result, SQL_HANDLE_STMT, statement, "child SQLExecDirect"))
            {
                break;
            }
            long fetched = 0;
            while ((result = SQLFetch(statement)) == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO ||
                   result == SQL_STILL_EXECUTING)
            {
                if (result == SQL_STILL_EXECUTING)
                {
                    pause_before_polling_again();
                    continue;
                }
                SQLBIGINT value = 0;
                SQLGetData(statement, 1, SQL_C_SBIGINT, &value, sizeof value, NULL);
                if (value != ++fetched)
                {
                    fail("child %d: row %ld holds %lld", (int)getpid(), fetched, (long long)value);
                }
            }
            check(result == SQL_NO_DATA ? SQL_SUCCESS : result, SQL_HANDLE_STMT, statement, "child SQLFetch");
            if (fetched != rows)
            {
                fail("child %d: %ld rows where %ld were due", (int)getpid(), fetched, rows);
            }
            SQLCloseCursor(statement);
        }
    }
    if (statement != SQL_NULL_HSTMT)
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    if (dbc != SQL_NULL_HDBC)
    {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    if (env != SQL_NULL_HENV)
    {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
    }
    return s_failures == failures;
}

/* Forks a child that runs body(argument) and exits with status 0 when it
 * returned 1. The parent's buffered output goes out first, so that no child
 * writes it again. */
static pid_t fork_child(int (*body)(void*), void* argument)
{
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int ok = body(argument);
        fflush(stdout);
        exit(ok ? 0 : 1);
    }
    if (pid < 0)
    {
        fail("fork: %s", strerror(errno));
    }
    return pid;
}

/* Waits for the children until CHILD_SECONDS from now; kills those still
 * running then. Returns the number that ended with status 0. */
static int wait_for_children(const pid_t* children, int count)
{
    const double deadline = now_ms() + CHILD_SECONDS * 1000.0;
    int left = count;
    int ended[MAX_CHILDREN] = {0};
    int succeeded = 0;
    while (left > 0)
    {
        for (int i = 0; i < count; ++i)
        {
            int status = 0;
            if (ended[i] || children[i] <= 0)
            {
                if (!ended[i])
                {
                    ended[i] = 1;
                    --left;
                }
                continue;
            }
            if (waitpid(children[i], &status, WNOHANG) != children[i])
            {
                continue;
            }
            ended[i] = 1;
            --left;
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            {
                ++succeeded;
            }
            else if (WIFSIGNALED(status))
            {
                fail("child %d ended by signal %d", (int)children[i], WTERMSIG(status));
            }
            else
            {
                fail("child %d ended with status %d", (int)children[i], WEXITSTATUS(status));
            }
        }
        if (left > 0 && now_ms() > deadline)
        {
            for (int i = 0; i < count; ++i)
            {
                if (!ended[i])
                {
                    fail("child %d still runs after %d s", (int)children[i], CHILD_SECONDS);
                    kill(children[i], SIGKILL);
                    waitpid(children[i], NULL, 0);
                }
            }
            break;
        }
        if (left > 0)
        {
            struct timespec pause = {0, 5 * 1000 * 1000};
            nanosleep(&pause, NULL);
        }
    }
    return succeeded;
}

/* ---- The parent's own work while it forks, on the driver library itself.
 *
 * Both managers keep locks of their own that they take in every call
 * (unixODBC its handle lists and its installer library its INI cache, iODBC
 * one lock for everything), and a child forked while a thread of the parent
 * holds one waits for it in its first call, whatever the driver does. So the
 * parent's threads call the driver's own functions (the library the manager
 * loads, loaded by the client itself), on handles of the driver's; the
 * children call through the manager, which finds the same library loaded. */

struct driver
{
    SQLRETURN (*AllocHandle)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*);
    SQLRETURN (*FreeHandle)(SQLSMALLINT, SQLHANDLE);
    SQLRETURN (*SetEnvAttr)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER);
    SQLRETURN (*DriverConnect)(SQLHDBC, SQLHWND, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*,
                               SQLUSMALLINT);
    SQLRETURN (*Disconnect)(SQLHDBC);
    SQLRETURN (*ExecDirect)(SQLHSTMT, SQLCHAR*, SQLINTEGER);
    SQLRETURN (*Fetch)(SQLHSTMT);
    SQLRETURN (*CloseCursor)(SQLHSTMT);
};

/* 1 when the library is loaded and has every function. */
static int load_driver(const char* library, struct driver* driver)
{
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (handle == NULL)
    {
        fail("dlopen: %s", dlerror());
        return 0;
    }
    *(void**)&driver->AllocHandle = dlsym(handle, "SQLAllocHandle");
    *(void**)&driver->FreeHandle = dlsym(handle, "SQLFreeHandle");
    *(void**)&driver->SetEnvAttr = dlsym(handle, "SQLSetEnvAttr");
    *(void**)&driver->DriverConnect = dlsym(handle, "SQLDriverConnect");
    *(void**)&driver->Disconnect = dlsym(handle, "SQLDisconnect");
    *(void**)&driver->ExecDirect = dlsym(handle, "SQLExecDirect");
    *(void**)&driver->Fetch = dlsym(handle, "SQLFetch");
    *(void**)&driver->CloseCursor = dlsym(handle, "SQLCloseCursor");
    if (driver->AllocHandle == NULL || driver->FreeHandle == NULL || driver->SetEnvAttr == NULL ||
        driver->DriverConnect == NULL || driver->Disconnect == NULL || driver->ExecDirect == NULL ||
        driver->Fetch == NULL || driver->CloseCursor == NULL)
    {
        fail("the driver library lacks a function");
        return 0;
    }
    return 1;
}

/* The driver's own diagnostics are not the manager's to read: the result only. */
static int succeeded(SQLRETURN result, const char* what)
{
    if (!SQL_SUCCEEDED(result))
    {
        fail("%s in the driver: %d", what, (int)result);
        return 0;
    }
    return 1;
}

struct busy
{
    struct driver driver;
    const char* connection;
    const char* sql;
    SQLHENV env;
    SQLHDBC dbc;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    int stop;
    /* Cycles each thread has finished. */
    long fetches;
    long connects;
};

static int busy_stopping(struct busy* busy)
{
    pthread_mutex_lock(&busy->lock);
    const int stop = busy->stop;
    pthread_mutex_unlock(&busy->lock);
    return stop;
}

static void busy_count(struct busy* busy, long* counter)
{
    pthread_mutex_lock(&busy->lock);
    ++*counter;
    pthread_cond_broadcast(&busy->changed);
    pthread_mutex_unlock(&busy->lock);
}

/* Fetches the query to its end over and over on the parent's connection. */
static void* fetch_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (succeeded(driver->AllocHandle(SQL_HANDLE_STMT, busy->dbc, &statement), "SQLAllocHandle(STMT)"))
    {
        while (!busy_stopping(busy) &&
               succeeded(driver->ExecDirect(statement, (SQLCHAR*)busy->sql, SQL_NTS), "SQLExecDirect"))
        {
            while (SQL_SUCCEEDED(driver->Fetch(statement)))
            {
            }
            driver->CloseCursor(statement);
            busy_count(busy, &busy->fetches);
        }
        driver->FreeHandle(SQL_HANDLE_STMT, statement);
    }
    /* Ends the wait for a first cycle, whatever happened. */
    busy_count(busy, &busy->fetches);
    return NULL;
}

/* Connects by the connection string and disconnects over and over, on a
 * connection handle of its own. */
static void* connect_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (succeeded(driver->AllocHandle(SQL_HANDLE_DBC, busy->env, &dbc), "SQLAllocHandle(DBC)"))
    {
        while (!busy_stopping(busy) &&
               succeeded(driver->DriverConnect(dbc, NULL, (SQLCHAR*)busy->connection, SQL_NTS, NULL, 0, NULL,
                                               SQL_DRIVER_NOPROMPT),
                         "SQLDriverConnect"))
        {
            driver->Disconnect(dbc);
            busy_count(busy, &busy->connects);
        }
        driver->FreeHandle(SQL_HANDLE_DBC, dbc);
    }
    busy_count(busy, &busy->connects);
    return NULL;
}

/* Connects in the driver and starts the threads (the connecting one when
 * connector is given); returns once each has finished a cycle, 0 when the
 * connection failed. */
static int start_busy(struct busy* busy, const char* library, const char* connection, const char* sql,
                      pthread_t* fetcher, pthread_t* connector)
{
    busy->connection = connection;
    busy->sql = sql;
    busy->env = SQL_NULL_HENV;
    busy->dbc = SQL_NULL_HDBC;
    busy->stop = 0;
    busy->fetches = 0;
    busy->connects = 0;
    const struct driver* driver = &busy->driver;
    if (!load_driver(library, &busy->driver) ||
        !succeeded(driver->AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &busy->env), "SQLAllocHandle(ENV)") ||
        !succeeded(driver->SetEnvAttr(busy->env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0),
                   "SQLSetEnvAttr") ||
        !succeeded(driver->AllocHandle(SQL_HANDLE_DBC, busy->env, &busy->dbc), "SQLAllocHandle(DBC)") ||
        !succeeded(driver->DriverConnect(busy->dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL,
                                         SQL_DRIVER_NOPROMPT),
                   "SQLDriverConnect"))
    {
        return 0;
    }
    pthread_mutex_init(&busy->lock, NULL);
    pthread_cond_init(&busy->changed, NULL);
    pthread_create(fetcher, NULL, fetch_over_and_over, busy);
    if (connector != NULL)
    {
        pthread_create(connector, NULL, connect_over_and_over, busy);
    }
    pthread_mutex_lock(&busy->lock);
    while (busy->fetches == 0 || (connector != NULL && busy->connects == 0))
    {
        pthread_cond_wait(&busy->changed, &busy->lock);
    }
    pthread_mutex_unlock(&busy->lock);
    return 1;
}

static void stop_busy(struct busy* busy, pthread_t fetcher, const pthread_t* connector)
{
    pthread_mutex_lock(&busy->lock);
    busy->stop = 1;
    pthread_mutex_unlock(&busy->lock);
    pthread_join(fetcher, NULL);
    if (connector != NULL)
    {
        pthread_join(*connector, NULL);
    }
    printf("while forking: %ld fetches, %ld connects\n", busy->fetches, busy->connects);
    busy->driver.Disconnect(busy->dbc);
    busy->driver.FreeHandle(SQL_HANDLE_DBC, busy->dbc);
    busy->driver.FreeHandle(SQL_HANDLE_ENV, busy->env);
}

/* ---- The cases. */

struct child_query
{
    const char* connection;
    const char* sql;
    long rows;
    int queries;
    int asynchronous;
};

static int run_child_query(void* argument)
{
    const struct child_query* query = argument;
    int ok = 1;
    for (int i = 0; i < query->queries && ok; ++i)
    {
        ok = query_on_own_connection(query->connection, query->sql, query->rows, query->asynchronous);
    }
    return ok;
}

static void case_fork_while_busy(const char* library, const char* connection, const char* sql, long rows,
                                 int rounds, int children)
{
    struct busy busy;
    pthread_t fetcher;
    pthread_t connector;
    if (children > MAX_CHILDREN || !start_busy(&busy, library, connection, sql, &fetcher, &connector))
    {
        return;
    }
    struct child_query query = {connection, sql, rows, 1, 0};
    int succeeded = 0;
    for (int round = 0; round < rounds && s_failures == 0; ++round)
    {
        pid_t pids[MAX_CHILDREN];
        for (int i = 0; i < children; ++i)
        {
            pids[i] = fork_child(run_child_query, &query);
        }
        succeeded += wait_for_children(pids, children);
    }
    stop_busy(&busy, fetcher, &connector);
    printf("children: %d of %d\n", succeeded, rounds * children);
}

static void case_fork_async(const char* connection, const char* sql, long rows)
{
    SQLHSTMT statement = connect_statement(connection);
    if (statement == SQL_NULL_HSTMT)
    {
        return;
    }
    SQLRETURN result;
    check(SQLSetStmtAttr(statement, SQL_ATTR_ASYNC_ENABLE, (SQLPOINTER)SQL_ASYNC_ENABLE_ON, 0), SQL_HANDLE_STMT,
          statement, "SQLSetStmtAttr(ASYNC_ENABLE)");
    while ((result = SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)) == SQL_STILL_EXECUTING)
    {
        pause_before_polling_again();
    }
    check(result, SQL_HANDLE_STMT, statement, "SQLExecDirect (asynchronous)");
    while ((result = SQLFetch(statement)) == SQL_SUCCESS || result == SQL_STILL_EXECUTING)
    {
        if (result == SQL_STILL_EXECUTING)
        {
            pause_before_polling_again();
        }
    }
    SQLCloseCursor(statement);
    struct child_query query = {connection, sql, rows, 1, 1};
    const pid_t child = fork_child(run_child_query, &query);
    printf("child: %d of 1\n", wait_for_children(&child, 1));
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

static void case_fork_logs(const char* library, const char* connection, const char* sql, long rows, int children,
                           int queries)
{
    struct busy busy;
    pthread_t fetcher;
    if (children > MAX_CHILDREN || !start_busy(&busy, library, connection, sql, &fetcher, NULL))
    {
        return;
    }
    struct child_query query = {connection, sql, rows, queries, 0};
    pid_t pids[MAX_CHILDREN];
    for (int i = 0; i < children; ++i)
    {
        pids[i] = fork_child(run_child_query, &query);
        printf("child: %d\n", (int)pids[i]);
    }
    const int succeeded = wait_for_children(pids, children);
    stop_busy(&busy, fetcher, NULL);
    printf("children: %d of %d\n", succeeded, children);
}

static int exit_at_once(void* argument)
{
    (void)argument;
    return 1;
}

static void case_fork_exit(const char* connection, int children)
{
    SQLHSTMT statement = connect_statement(connection);
    if (statement == SQL_NULL_HSTMT || children > MAX_CHILDREN)
    {
        return;
    }
    check(SQLExecDirect(statement, (SQLCHAR*)"SELECT 1", SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect");
    SQLCloseCursor(statement);
    int succeeded = 0;
    for (int i = 0; i < children; ++i)
    {
        const pid_t child = fork_child(exit_at_once, NULL);
        printf("child: %d\n", (int)child);
        succeeded += wait_for_children(&child, 1);
    }
    check(SQLExecDirect(statement, (SQLCHAR*)"SELECT 1", SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect");
    SQLCloseCursor(statement);
    printf("children: %d of %d\n", succeeded, children);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

static void case_fork_after_unload(const char* library, int cycles)
{
    int succeeded = 0;
    for (int i = 0; i < cycles; ++i)
    {
        void* driver = dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (driver == NULL)
        {
            fail("dlopen: %s", dlerror());
            return;
        }
        SQLRETURN (*allocate)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*) =
            (SQLRETURN(*)(SQLSMALLINT, SQLHANDLE, SQLHANDLE*))dlsym(driver, "SQLAllocHandle");
        SQLRETURN (*release)(SQLSMALLINT, SQLHANDLE) = (SQLRETURN(*)(SQLSMALLINT, SQLHANDLE))dlsym(driver, "SQLFreeHandle");
        SQLHENV env = SQL_NULL_HENV;
        if (allocate == NULL || release == NULL || !SQL_SUCCEEDED(allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)) ||
            !SQL_SUCCEEDED(release(SQL_HANDLE_ENV, env)))
        {
            fail("the driver library's environment could not be allocated and freed");
        }
        dlclose(driver);
        const pid_t child = fork_child(exit_at_once, NULL);
        succeeded += wait_for_children(&child, 1);
    }
    printf("children: %d of %d\n", succeeded, cycles);
}

int fork_cases(const char* name, int argc, char** argv)
{
    const char* connection = argv[3];
    if (strcmp(name, "fork-while-busy") == 0 && argc >= 9)
    {
        case_fork_while_busy(argv[3], argv[4], argv[5], atol(argv[6]), atoi(argv[7]), atoi(argv[8]));
    }
    else if (strcmp(name, "fork-async") == 0 && argc >= 6)
    {
        case_fork_async(connection, argv[4], atol(argv[5]));
    }
    else if (strcmp(name, "fork-logs") == 0 && argc >= 9)
    {
        case_fork_logs(argv[3], argv[4], argv[5], atol(argv[6]), atoi(argv[7]), atoi(argv[8]));
    }
    else if (strcmp(name, "fork-exit") == 0 && argc >= 5)
    {
        case_fork_exit(connection, atoi(argv[4]));
    }
    else if (strcmp(name, "fork-after-unload") == 0 && argc >= 5)
    {
        case_fork_after_unload(argv[3], atoi(argv[4]));
    }
    else
    {
        return 0;
    }
    return 1;
}
