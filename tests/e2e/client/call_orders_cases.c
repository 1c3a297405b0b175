/* The orders in which real client libraries call: a statement that a cancel
 * reached runs the next statement.
 *
 *   cancel-reuse CONNECTION SQL WHEN HOW CLOSE NEXT-SQL
 *
 * runs SQL on one statement handle, then cancels: WHEN "fetch" fetches while
 * another thread cancels once a line comes on standard input (the caller
 * sends it once the fetch waits for a read it holds back) and the fetching
 * thread sleeps in its fetch, printing "fetch: RC STATE after N rows"; WHEN
 * "idle" fetches the first row, then cancels on the same thread with no call
 * running, printing "cancel: RC STATE". HOW
 * "cancel" cancels with SQLCancel, "cancel-handle" with SQLCancelHandle.
 * CLOSE "closecursor" then calls SQLCloseCursor ("closecursor: RC STATE
 * MESSAGE"), "none" does not. Then NEXT-SQL runs on the same handle
 * ("next: RC STATE MESSAGE") and its rows are printed (print_results). */
#define _GNU_SOURCE /* RTLD_DEFAULT */

#include "client.h"

#include <dlfcn.h>
#include <poll.h>
#include <pthread.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

/* The first diagnostic of the statement: its SQLSTATE ("-" without one) and message. */
static void first_diagnostic(SQLHSTMT statement, SQLRETURN result, char state[6], char* message, size_t room)
{
    strcpy(state, "-");
    message[0] = 0;
    if (result == SQL_SUCCESS || result == SQL_NO_DATA)
    {
        return;
    }
    SQLCHAR found[6] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, found, &native, (SQLCHAR*)message,
                                    (SQLSMALLINT)room, &length)))
    {
        memcpy(state, found, 6);
    }
}

static void say(const char* verb, SQLHSTMT statement, SQLRETURN result, const char* what)
{
    char state[6];
    char message[512];
    first_diagnostic(statement, result, state, message, sizeof message);
    printf("%s: %d %s%s%s%s%s\n", verb, (int)result, state, what[0] != 0 ? " " : "", what,
           message[0] != 0 ? " " : "", message);
}

/* SQLCancelHandle is looked up: iODBC 3.52 has none. */
static SQLRETURN cancel(SQLHSTMT statement, const char* how)
{
    if (strcmp(how, "cancel-handle") != 0)
    {
        return SQLCancel(statement);
    }
    typedef SQLRETURN (*cancel_handle_fn)(SQLSMALLINT, SQLHANDLE);
    cancel_handle_fn cancel_handle = (cancel_handle_fn)dlsym(RTLD_DEFAULT, "SQLCancelHandle");
    if (cancel_handle == NULL)
    {
        fail("the manager has no SQLCancelHandle");
        return SQL_ERROR;
    }
    return cancel_handle(SQL_HANDLE_STMT, statement);
}

/* The fetching thread marks its fetch; the cancelling thread cancels once,
 * when the line has come and the fetching thread sleeps inside a marked fetch
 * (it waits there for the read the caller holds back): a cancel a moment
 * before the driver has the call would find no call running. Under the lock,
 * so that the fetch cannot be marked over meanwhile. */
struct fetch_cancel
{
    SQLHSTMT statement;
    const char* how;
    pid_t fetcher;
    pthread_mutex_t lock;
    pthread_cond_t changed;
    int fetching;
    int over;
};

static void* cancel_on_line(void* argument)
{
    struct fetch_cancel* canceller = argument;
    for (;;)
    {
        pthread_mutex_lock(&canceller->lock);
        const int over = canceller->over;
        pthread_mutex_unlock(&canceller->lock);
        if (over)
        {
            return NULL;
        }
        struct pollfd input = {STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, 20) > 0)
        {
            break;
        }
    }
    char line[64];
    if (read(STDIN_FILENO, line, sizeof line) <= 0)
    {
        return NULL;
    }
    pthread_mutex_lock(&canceller->lock);
    while (!canceller->over && !(canceller->fetching && thread_sleeps(canceller->fetcher)))
    {
        struct timespec until;
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += 5 * 1000000L;
        if (until.tv_nsec >= 1000000000L)
        {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        pthread_cond_timedwait(&canceller->changed, &canceller->lock, &until);
    }
    if (!canceller->over)
    {
        const SQLRETURN result = cancel(canceller->statement, canceller->how);
        if (!SQL_SUCCEEDED(result))
        {
            fail("the cancel returned %d", (int)result);
        }
    }
    pthread_mutex_unlock(&canceller->lock);
    return NULL;
}

static void mark_fetching(struct fetch_cancel* canceller, int fetching, int over)
{
    pthread_mutex_lock(&canceller->lock);
    canceller->fetching = fetching;
    canceller->over = over;
    pthread_cond_broadcast(&canceller->changed);
    pthread_mutex_unlock(&canceller->lock);
}

/* Fetches from the first row on while the other thread cancels. */
static void fetch_while_cancelled(SQLHSTMT statement, const char* how)
{
    struct fetch_cancel canceller = {statement, how, (pid_t)syscall(SYS_gettid), PTHREAD_MUTEX_INITIALIZER,
                                     PTHREAD_COND_INITIALIZER, 0, 0};
    pthread_t thread;
    pthread_create(&thread, NULL, cancel_on_line, &canceller);
    long rows = 0;
    SQLRETURN result;
    for (;;)
    {
        mark_fetching(&canceller, 1, 0);
        result = SQLFetch(statement);
        if (!SQL_SUCCEEDED(result))
        {
            break;
        }
        mark_fetching(&canceller, 0, 0);
        ++rows;
    }
    mark_fetching(&canceller, 0, 1);
    pthread_join(thread, NULL);
    char what[64];
    snprintf(what, sizeof what, "after %ld rows", rows);
    say("fetch", statement, result, what);
}

static void case_cancel_reuse(const char* connection, const char* sql, const char* when, const char* how,
                              const char* close, const char* next_sql)
{
    SQLHSTMT statement = connect_statement(connection);
    if (statement == SQL_NULL_HSTMT)
    {
        return;
    }
    const int duringFetch = strcmp(when, "fetch") == 0;
    if (check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") &&
        (duringFetch || check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch (the first row)")))
    {
        if (duringFetch)
        {
            fetch_while_cancelled(statement, how);
        }
        else
        {
            say("cancel", statement, cancel(statement, how), "");
        }
        if (strcmp(close, "closecursor") == 0)
        {
            say("closecursor", statement, SQLCloseCursor(statement), "");
        }
        SQLRETURN result = SQLExecDirect(statement, (SQLCHAR*)next_sql, SQL_NTS);
        say("next", statement, result, "");
        if (SQL_SUCCEEDED(result))
        {
            print_results(statement);
        }
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

int call_orders_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "cancel-reuse") != 0)
    {
        return 0;
    }
    if (argc < 9)
    {
        fail("usage: WIDTH cancel-reuse CONNECTION SQL fetch|idle cancel|cancel-handle closecursor|none NEXT-SQL");
        return 1;
    }
    case_cancel_reuse(argv[3], argv[4], argv[5], argv[6], argv[7], argv[8]);
    return 1;
}
