/* Streaming results (STREAM_RESULTS=true): a query whose command is still
 * running when the application stops reading it.
 *
 * "stream-stop" (WIDTH stream-stop CONNECTION SQL HOW) runs the SQL, fetches
 * its first row, then stops: HOW "close" closes the cursor; "cancel" fetches
 * on while another thread cancels the fetch, then closes the cursor with
 * SQLFreeStmt. It prints the process's threads beside the count after the
 * connect ("threads while streaming: +N", "threads after the stop: +M",
 * waiting up to ten seconds for a thread still on its way out), the stop's
 * time ("stop took: MS ms") and, for a cancel, the fetch's SQLSTATE. */
#include "client.h"

#include <dirent.h>
#include <pthread.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

/* The threads of this process: the entries of /proc/self/task. */
static int thread_count(void)
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == NULL)
    {
        return -1;
    }
    int count = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks)) != NULL)
    {
        count += entry->d_name[0] != '.';
    }
    closedir(tasks);
    return count;
}

static void sleep_ms(long milliseconds)
{
    struct timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    nanosleep(&pause, NULL);
}

/* Cancels the statement while the fetching thread waits inside SQLFetch: a
 * cancel between two fetches finds no call to cancel (and closes the cursor),
 * so it cancels only while that thread sleeps, and again every two seconds
 * until the fetch has returned (sooner, a cancel could come after the
 * cancelled fetch has ended, and clear its diagnostics). */
struct fetch_cancel
{
    SQLHSTMT statement;
    pid_t fetcher;
    pthread_mutex_t lock;
    int fetching;
    int returned;
};

static void* cancel_the_fetch(void* argument)
{
    struct fetch_cancel* cancel = argument;
    double last = 0;
    for (;;)
    {
        pthread_mutex_lock(&cancel->lock);
        const int fetching = cancel->fetching;
        const int returned = cancel->returned;
        pthread_mutex_unlock(&cancel->lock);
        if (returned)
        {
            return NULL;
        }
        if (fetching && now_ms() - last > 2000 && thread_sleeps(cancel->fetcher))
        {
            SQLCancel(cancel->statement);
            last = now_ms();
        }
        sleep_ms(5);
    }
}

static void* no_work(void* argument)
{
    return argument;
}

static void case_stream_stop(const char* connection, const char* sql, const char* how)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    /* A thread started and ended first: a run-time that keeps a thread of its
     * own once the process has a second one (ThreadSanitizer's) has it in the
     * count already. */
    pthread_t first;
    pthread_create(&first, NULL, no_work, NULL);
    pthread_join(first, NULL);
    const int base = thread_count();
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)") ||
        !check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") ||
        !check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch (the first row)"))
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        disconnect();
        return;
    }
    printf("threads while streaming: +%d\n", thread_count() - base);
    const double started = now_ms();
    if (strcmp(how, "cancel") == 0)
    {
        struct fetch_cancel cancel = {statement, (pid_t)syscall(SYS_gettid), PTHREAD_MUTEX_INITIALIZER, 0, 0};
        pthread_t canceller;
        pthread_create(&canceller, NULL, cancel_the_fetch, &cancel);
        SQLRETURN result;
        long rows = 1;
        pthread_mutex_lock(&cancel.lock);
        cancel.fetching = 1;
        pthread_mutex_unlock(&cancel.lock);
        while ((result = SQLFetch(statement)) == SQL_SUCCESS)
        {
            ++rows;
        }
        pthread_mutex_lock(&cancel.lock);
        cancel.returned = 1;
        pthread_mutex_unlock(&cancel.lock);
        pthread_join(canceller, NULL);
        char state[6] = "";
        if (result == SQL_ERROR)
        {
            print_diagnostics(SQL_HANDLE_STMT, statement, state);
        }
        printf("fetch: %s after %ld rows\n", result == SQL_ERROR ? state : "no error", rows);
    }
    if (strcmp(how, "cancel") == 0)
    {
        /* unixODBC takes a cancelled fetch's cursor as closed (SQLCloseCursor
         * would be 24000): the close that holds in every state. */
        check(SQLFreeStmt(statement, SQL_CLOSE), SQL_HANDLE_STMT, statement, "SQLFreeStmt(SQL_CLOSE)");
    }
    else
    {
        check(SQLCloseCursor(statement), SQL_HANDLE_STMT, statement, "SQLCloseCursor");
    }
    printf("stop took: %.0f ms\n", now_ms() - started);
    int after = thread_count();
    for (int waited = 0; after > base && waited < 10000; waited += 20)
    {
        sleep_ms(20);
        after = thread_count();
    }
    printf("threads after the stop: +%d\n", after - base);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

int streaming_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "stream-stop") != 0)
    {
        return 0;
    }
    if (argc < 6)
    {
        fail("usage: WIDTH stream-stop CONNECTION SQL close|cancel");
        return 1;
    }
    case_stream_stop(argv[3], argv[4], argv[5]);
    return 1;
}
