/* A host that forks while the driver works (a pre-fork server, a
 * multiprocessing host): each child uses an environment and a connection of
 * its own, never its parent's handles.
 *
 *   fork-while-busy LIBRARY CONNECTION SQL ROWS ROUNDS CHILDREN
 *       a thread fetches SQL over and over on a connection of its own, a
 *       second thread connects by CONNECTION and disconnects over and over,
 *       both in the driver LIBRARY itself (see below), a thread spins on
 *       each processor (the process keeps to CONFINED_PROCESSORS of the
 *       machine's), and meanwhile the main thread forks CHILDREN children,
 *       ROUNDS times; each child connects by CONNECTION, runs SQL, checks
 *       that it has ROWS rows numbered from 1 in its first column, and exits.
 *       A child that has not ended CHILD_SECONDS after its round began fails
 *       the run.
 *   fork-while-handles LIBRARY CONNECTION ALLOCATING LOGGING CHILDREN BATCH ROUNDS
 *       in the driver LIBRARY itself, beside an environment of the parent's
 *       that keeps the driver alive, ALLOCATING threads allocate an
 *       environment and a connection in it and free both, over and over,
 *       LOGGING threads read and set an attribute of the parent's
 *       environment over and over, and a thread spins on each processor (as
 *       in fork-while-busy); meanwhile the main thread forks CHILDREN
 *       children, BATCH at a time, each fork once every thread but the
 *       spinning ones has finished a cycle since the fork before. Each child
 *       connects by CONNECTION and frees its handles, ROUNDS times over (see
 *       connect_and_free). A child that has not ended CONNECT_CHILD_SECONDS
 *       after its batch began fails the run.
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
#define _GNU_SOURCE
#include "client.h"

#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <sched.h>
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
/* The same for a child that only connects where the driver refuses at once
 * (well under a second there). */
enum { CONNECT_CHILD_SECONDS = 15 };
/* At most so many threads in the parent, the spinning ones (one per
 * processor) included; the processors that fork-while-busy and
 * fork-while-handles keep to. */
enum { MAX_THREADS = 256, CONFINED_PROCESSORS = 2 };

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

/* Connects by the connection string and frees, `rounds` times over, each time
 * on an environment and a connection of its own: 1 when every call went
 * right. A connect the driver refuses with 08001 (a connection string
 * without the service's settings, refused before any request) goes right
 * too: the manager allocates the driver's environment and connection at the
 * connect and frees them after it either way, so each round takes the next
 * handle values the driver hands out. */
static int connect_and_free(const char* connection, int rounds)
{
    const int failures = s_failures;
    for (int round = 0; round < rounds && s_failures == failures; ++round)
    {
        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        if (check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), SQL_HANDLE_ENV, env,
                  "child SQLAllocHandle(ENV)") &&
            check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0), SQL_HANDLE_ENV, env,
                  "child SQLSetEnvAttr") &&
            check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "child SQLAllocHandle(DBC)"))
        {
            const SQLRETURN result =
                SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT);
            if (SQL_SUCCEEDED(result))
            {
                SQLCHAR name[64];
                check(SQLGetInfo(dbc, SQL_DBMS_NAME, name, sizeof name, NULL), SQL_HANDLE_DBC, dbc,
                      "child SQLGetInfo(DBMS_NAME)");
                check(SQLDisconnect(dbc), SQL_HANDLE_DBC, dbc, "child SQLDisconnect");
            }
            else
            {
                SQLCHAR state[6] = "";
                SQLINTEGER native = 0;
                SQLSMALLINT length = 0;
                SQLCHAR message[512];
                SQLGetDiagRec(SQL_HANDLE_DBC, dbc, 1, state, &native, message, sizeof message, &length);
                if (strcmp((const char*)state, "08001") != 0)
                {
                    fail("child %d: SQLDriverConnect returned %d, SQLSTATE %s: %s", (int)getpid(), (int)result,
                         (const char*)state, length > 0 ? (const char*)message : "");
                }
            }
            check(SQLFreeHandle(SQL_HANDLE_DBC, dbc), SQL_HANDLE_DBC, dbc, "child SQLFreeHandle(DBC)");
        }
        if (env != SQL_NULL_HENV)
        {
            check(SQLFreeHandle(SQL_HANDLE_ENV, env), SQL_HANDLE_ENV, env, "child SQLFreeHandle(ENV)");
        }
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

/* Waits for the children until `seconds` from now; kills those still running
 * then. Returns the number that ended with status 0. */
static int wait_for_children(const pid_t* children, int count, int seconds)
{
    const double deadline = now_ms() + seconds * 1000.0;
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
                    fail("child %d still runs after %d s", (int)children[i], seconds);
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
    SQLRETURN (*GetEnvAttr)(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*);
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
    *(void**)&driver->GetEnvAttr = dlsym(handle, "SQLGetEnvAttr");
    *(void**)&driver->DriverConnect = dlsym(handle, "SQLDriverConnect");
    *(void**)&driver->Disconnect = dlsym(handle, "SQLDisconnect");
    *(void**)&driver->ExecDirect = dlsym(handle, "SQLExecDirect");
    *(void**)&driver->Fetch = dlsym(handle, "SQLFetch");
    *(void**)&driver->CloseCursor = dlsym(handle, "SQLCloseCursor");
    if (driver->AllocHandle == NULL || driver->FreeHandle == NULL || driver->SetEnvAttr == NULL ||
        driver->GetEnvAttr == NULL || driver->DriverConnect == NULL || driver->Disconnect == NULL ||
        driver->ExecDirect == NULL || driver->Fetch == NULL || driver->CloseCursor == NULL)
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
    /* Set once, to stop every thread; the spinning ones read it without the lock. */
    int stop;
    /* The threads started, how many of them have finished a first cycle, and
     * how many of those that work in cycles still run. */
    pthread_t threads[MAX_THREADS];
    int started;
    int ready;
    int working;
    /* The number of the fork the main thread waits to make (read without
     * the lock), and how many working threads have not finished a cycle
     * since it asked. */
    unsigned long forkNumber;
    int behind;
    /* Cycles each kind of thread has finished. */
    long fetches;
    long connects;
    long frees;
    long attributes;
};

/* A thread's own account of its cycles. */
struct cycles
{
    int ready;
    /* The number of the last fork it has finished a cycle for. */
    unsigned long forkNumber;
};

static int busy_stopping(struct busy* busy)
{
    return __atomic_load_n(&busy->stop, __ATOMIC_ACQUIRE);
}

/* Counts the calling thread ready, once. */
static void busy_ready(struct busy* busy, struct cycles* cycles)
{
    if (cycles->ready)
    {
        return;
    }
    cycles->ready = 1;
    pthread_mutex_lock(&busy->lock);
    ++busy->ready;
    pthread_cond_broadcast(&busy->changed);
    pthread_mutex_unlock(&busy->lock);
}

/* Counts a cycle of the calling thread: its first counts it ready, and the
 * first since the main thread asked for one counts for the next fork. */
static void busy_count(struct busy* busy, long* counter, struct cycles* cycles)
{
    __atomic_add_fetch(counter, 1, __ATOMIC_RELAXED);
    busy_ready(busy, cycles);
    const unsigned long number = __atomic_load_n(&busy->forkNumber, __ATOMIC_ACQUIRE);
    if (number != cycles->forkNumber)
    {
        cycles->forkNumber = number;
        pthread_mutex_lock(&busy->lock);
        if (--busy->behind == 0)
        {
            pthread_cond_broadcast(&busy->changed);
        }
        pthread_mutex_unlock(&busy->lock);
    }
}

/* A working thread's end: no fork waits for it any more. */
static void busy_leave(struct busy* busy, struct cycles* cycles)
{
    busy_ready(busy, cycles);
    pthread_mutex_lock(&busy->lock);
    --busy->working;
    if (busy->forkNumber != cycles->forkNumber)
    {
        --busy->behind;
    }
    pthread_cond_broadcast(&busy->changed);
    pthread_mutex_unlock(&busy->lock);
}

/* Returns once every working thread has finished a cycle since the call: a
 * fork then finds each of them somewhere else than the fork before it did,
 * however long one of them was held (preempted inside a call) before. */
static void wait_for_a_cycle_of_each(struct busy* busy)
{
    pthread_mutex_lock(&busy->lock);
    busy->behind = busy->working;
    __atomic_store_n(&busy->forkNumber, busy->forkNumber + 1, __ATOMIC_RELEASE);
    while (busy->behind > 0)
    {
        pthread_cond_wait(&busy->changed, &busy->lock);
    }
    pthread_mutex_unlock(&busy->lock);
}

/* Fetches the query to its end over and over on the parent's connection. */
static void* fetch_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    struct cycles cycles = {0, 0};
    if (succeeded(driver->AllocHandle(SQL_HANDLE_STMT, busy->dbc, &statement), "SQLAllocHandle(STMT)"))
    {
        while (!busy_stopping(busy) &&
               succeeded(driver->ExecDirect(statement, (SQLCHAR*)busy->sql, SQL_NTS), "SQLExecDirect"))
        {
            while (SQL_SUCCEEDED(driver->Fetch(statement)))
            {
            }
            driver->CloseCursor(statement);
            busy_count(busy, &busy->fetches, &cycles);
        }
        driver->FreeHandle(SQL_HANDLE_STMT, statement);
    }
    /* Ends the waits for its cycles, whatever happened. */
    busy_leave(busy, &cycles);
    return NULL;
}

/* Connects by the connection string and disconnects over and over, on a
 * connection handle of its own. */
static void* connect_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    SQLHDBC dbc = SQL_NULL_HDBC;
    struct cycles cycles = {0, 0};
    if (succeeded(driver->AllocHandle(SQL_HANDLE_DBC, busy->env, &dbc), "SQLAllocHandle(DBC)"))
    {
        while (!busy_stopping(busy) &&
               succeeded(driver->DriverConnect(dbc, NULL, (SQLCHAR*)busy->connection, SQL_NTS, NULL, 0, NULL,
                                               SQL_DRIVER_NOPROMPT),
                         "SQLDriverConnect"))
        {
            driver->Disconnect(dbc);
            busy_count(busy, &busy->connects, &cycles);
        }
        driver->FreeHandle(SQL_HANDLE_DBC, dbc);
    }
    busy_leave(busy, &cycles);
    return NULL;
}

/* Allocates an environment and a connection in it and frees both, over and
 * over: each free gives the handle's value back to the driver, which hands
 * it out again, while the freeing call is still on its way out of the
 * driver. */
static void* allocate_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    struct cycles cycles = {0, 0};
    while (!busy_stopping(busy))
    {
        SQLHENV env = SQL_NULL_HENV;
        SQLHDBC dbc = SQL_NULL_HDBC;
        if (!succeeded(driver->AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env), "SQLAllocHandle(ENV)"))
        {
            break;
        }
        const int freed =
            succeeded(driver->SetEnvAttr(env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0), "SQLSetEnvAttr") &&
            succeeded(driver->AllocHandle(SQL_HANDLE_DBC, env, &dbc), "SQLAllocHandle(DBC)") &&
            succeeded(driver->FreeHandle(SQL_HANDLE_DBC, dbc), "SQLFreeHandle(DBC)");
        if (!succeeded(driver->FreeHandle(SQL_HANDLE_ENV, env), "SQLFreeHandle(ENV)") || !freed)
        {
            break;
        }
        busy_count(busy, &busy->frees, &cycles);
    }
    busy_leave(busy, &cycles);
    return NULL;
}

/* Reads and sets an attribute of the parent's environment over and over:
 * the cheapest calls that write log lines. */
static void* set_attributes_over_and_over(void* argument)
{
    struct busy* busy = argument;
    const struct driver* driver = &busy->driver;
    struct cycles cycles = {0, 0};
    while (!busy_stopping(busy))
    {
        SQLINTEGER version = 0;
        if (!succeeded(driver->GetEnvAttr(busy->env, SQL_ATTR_ODBC_VERSION, &version, 0, NULL), "SQLGetEnvAttr") ||
            !succeeded(driver->SetEnvAttr(busy->env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)(SQLLEN)version, 0),
                       "SQLSetEnvAttr"))
        {
            break;
        }
        busy_count(busy, &busy->attributes, &cycles);
    }
    busy_leave(busy, &cycles);
    return NULL;
}

/* Spins until the stop: a processor's worth of load that the parent makes
 * itself, so that its other threads are preempted at any point of their
 * calls, inside the driver's short windows too, however idle the machine. */
static void* spin(void* argument)
{
    struct busy* busy = argument;
    struct cycles cycles = {0, 0};
    busy_ready(busy, &cycles);
    while (!busy_stopping(busy))
    {
    }
    return NULL;
}

/* Loads the driver and allocates the parent's own environment in it, which
 * keeps the driver alive while the threads allocate and free theirs. 0 when
 * either failed. */
static int open_busy(struct busy* busy, const char* library)
{
    memset(busy, 0, sizeof *busy);
    busy->env = SQL_NULL_HENV;
    busy->dbc = SQL_NULL_HDBC;
    const struct driver* driver = &busy->driver;
    if (!load_driver(library, &busy->driver) ||
        !succeeded(driver->AllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &busy->env), "SQLAllocHandle(ENV)") ||
        !succeeded(driver->SetEnvAttr(busy->env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0),
                   "SQLSetEnvAttr"))
    {
        return 0;
    }
    pthread_mutex_init(&busy->lock, NULL);
    pthread_cond_init(&busy->changed, NULL);
    return 1;
}

/* Connects the parent's connection, on which the fetching thread runs. */
static int connect_busy(struct busy* busy, const char* connection, const char* sql)
{
    busy->connection = connection;
    busy->sql = sql;
    const struct driver* driver = &busy->driver;
    return succeeded(driver->AllocHandle(SQL_HANDLE_DBC, busy->env, &busy->dbc), "SQLAllocHandle(DBC)") &&
           succeeded(driver->DriverConnect(busy->dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL,
                                           SQL_DRIVER_NOPROMPT),
                     "SQLDriverConnect");
}

/* Starts a thread of the parent; a working one counts in the waits for
 * cycles. */
static void start_thread(struct busy* busy, void* (*body)(void*), int working)
{
    if (busy->started == MAX_THREADS)
    {
        return;
    }
    pthread_mutex_lock(&busy->lock);
    busy->working += working;
    pthread_mutex_unlock(&busy->lock);
    if (pthread_create(&busy->threads[busy->started], NULL, body, busy) == 0)
    {
        ++busy->started;
        return;
    }
    pthread_mutex_lock(&busy->lock);
    busy->working -= working;
    pthread_mutex_unlock(&busy->lock);
}

/* Keeps the process, the threads it starts and the children it forks from
 * now on, to `count` of the processors it may run on, picked by its process
 * id (so that runs at once spread over the machine): with a spinning thread
 * on each, its threads are preempted as often as on a machine of that many
 * processors, however many the machine has. */
static void confine_process(int count)
{
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) <= count)
    {
        return;
    }
    int processors[CPU_SETSIZE];
    int known = 0;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
    {
        if (CPU_ISSET(processor, &all))
        {
            processors[known++] = processor;
        }
    }
    cpu_set_t few;
    CPU_ZERO(&few);
    for (int i = 0; i < count; ++i)
    {
        CPU_SET(processors[(getpid() + i) % known], &few);
    }
    sched_setaffinity(0, sizeof few, &few);
}

/* A spinning thread for each processor the process may run on. */
static void start_spinning(struct busy* busy)
{
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const int count = sched_getaffinity(0, sizeof processors, &processors) == 0 ? CPU_COUNT(&processors) : 1;
    for (int i = 0; i < count; ++i)
    {
        start_thread(busy, spin, 0);
    }
}

/* Returns once every thread started has finished a first cycle. */
static void wait_until_ready(struct busy* busy)
{
    pthread_mutex_lock(&busy->lock);
    while (busy->ready < busy->started)
    {
        pthread_cond_wait(&busy->changed, &busy->lock);
    }
    pthread_mutex_unlock(&busy->lock);
}

static void stop_busy(struct busy* busy)
{
    __atomic_store_n(&busy->stop, 1, __ATOMIC_RELEASE);
    for (int i = 0; i < busy->started; ++i)
    {
        pthread_join(busy->threads[i], NULL);
    }
    printf("while forking: %ld fetches, %ld connects, %ld frees, %ld attribute calls\n", busy->fetches,
           busy->connects, busy->frees, busy->attributes);
    if (busy->dbc != SQL_NULL_HDBC)
    {
        busy->driver.Disconnect(busy->dbc);
        busy->driver.FreeHandle(SQL_HANDLE_DBC, busy->dbc);
    }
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
    if (children > MAX_CHILDREN || !open_busy(&busy, library))
    {
        return;
    }
    confine_process(CONFINED_PROCESSORS);
    if (connect_busy(&busy, connection, sql))
    {
        start_thread(&busy, fetch_over_and_over, 1);
        start_thread(&busy, connect_over_and_over, 1);
        start_spinning(&busy);
        wait_until_ready(&busy);
        struct child_query query = {connection, sql, rows, 1, 0};
        int succeeded = 0;
        for (int round = 0; round < rounds && s_failures == 0; ++round)
        {
            pid_t pids[MAX_CHILDREN];
            for (int i = 0; i < children; ++i)
            {
                pids[i] = fork_child(run_child_query, &query);
            }
            succeeded += wait_for_children(pids, children, CHILD_SECONDS);
        }
        stop_busy(&busy);
        printf("children: %d of %d\n", succeeded, rounds * children);
        return;
    }
    stop_busy(&busy);
}

struct child_connects
{
    const char* connection;
    int rounds;
};

static int run_child_connects(void* argument)
{
    const struct child_connects* connects = argument;
    return connect_and_free(connects->connection, connects->rounds);
}

static void case_fork_while_handles(const char* library, const char* connection, int allocating, int logging,
                                    int children, int batch, int rounds)
{
    struct busy busy;
    if (batch < 1 || batch > MAX_CHILDREN || !open_busy(&busy, library))
    {
        return;
    }
    confine_process(CONFINED_PROCESSORS);
    for (int i = 0; i < allocating; ++i)
    {
        start_thread(&busy, allocate_over_and_over, 1);
    }
    for (int i = 0; i < logging; ++i)
    {
        start_thread(&busy, set_attributes_over_and_over, 1);
    }
    start_spinning(&busy);
    wait_until_ready(&busy);
    struct child_connects connects = {connection, rounds};
    int forked = 0;
    int succeeded = 0;
    while (forked < children && s_failures == 0)
    {
        const int count = children - forked < batch ? children - forked : batch;
        pid_t pids[MAX_CHILDREN];
        for (int i = 0; i < count; ++i)
        {
            wait_for_a_cycle_of_each(&busy);
            pids[i] = fork_child(run_child_connects, &connects);
        }
        forked += count;
        succeeded += wait_for_children(pids, count, CONNECT_CHILD_SECONDS);
    }
    stop_busy(&busy);
    printf("children: %d of %d\n", succeeded, children);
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
    printf("child: %d of 1\n", wait_for_children(&child, 1, CHILD_SECONDS));
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

static void case_fork_logs(const char* library, const char* connection, const char* sql, long rows, int children,
                           int queries)
{
    struct busy busy;
    if (children > MAX_CHILDREN || !open_busy(&busy, library))
    {
        return;
    }
    if (connect_busy(&busy, connection, sql))
    {
        start_thread(&busy, fetch_over_and_over, 1);
        wait_until_ready(&busy);
        struct child_query query = {connection, sql, rows, queries, 0};
        pid_t pids[MAX_CHILDREN];
        for (int i = 0; i < children; ++i)
        {
            pids[i] = fork_child(run_child_query, &query);
            printf("child: %d\n", (int)pids[i]);
        }
        const int succeeded = wait_for_children(pids, children, CHILD_SECONDS);
        stop_busy(&busy);
        printf("children: %d of %d\n", succeeded, children);
        return;
    }
    stop_busy(&busy);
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
        succeeded += wait_for_children(&child, 1, CHILD_SECONDS);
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
        succeeded += wait_for_children(&child, 1, CHILD_SECONDS);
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
    else if (strcmp(name, "fork-while-handles") == 0 && argc >= 10)
    {
        case_fork_while_handles(argv[3], argv[4], atoi(argv[5]), atoi(argv[6]), atoi(argv[7]), atoi(argv[8]),
                                atoi(argv[9]));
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
