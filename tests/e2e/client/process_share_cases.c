/* What the driver shares with its host process and with other processes: the
 * host's signal dispositions, and a log folder.
 *
 *   sigpipe-kept CONNECTIONS SQL DISPOSITION THREADS ROUNDS
 *       sets SIGPIPE to DISPOSITION ("handler": a handler of the host's own,
 *       "default": SIG_DFL), then THREADS threads each connect, run SQL,
 *       fetch its rows and disconnect ROUNDS times, on connections of their
 *       own to each line of CONNECTIONS in turn, over one environment. A
 *       watcher thread reads the disposition again and again while they run.
 *       Prints "sigpipe: DISPOSITION kept" when every reading and the one at
 *       the end found it as set, and no SIGPIPE came; else the readings that
 *       differed, the disposition at the end and the signals that came.
 *   log-rounds CONNECTION SQL ROUNDS
 *       connects, runs SQL and fetches its rows ROUNDS times on one statement,
 *       and disconnects; prints "pid: N" first, so that the caller can find
 *       the process's log lines. */
#include "client.h"

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* ---- SIGPIPE's disposition across connections on many threads. */

enum { SIGPIPE_THREADS_MAX = 32, SIGPIPE_CONNECTIONS_MAX = 8 };

static volatile sig_atomic_t s_sigpipes = 0;

static void count_sigpipe(int number)
{
    (void)number;
    ++s_sigpipes;
}

struct sigpipe_run
{
    const char* connections[SIGPIPE_CONNECTIONS_MAX];
    int connectionCount;
    const char* sql;
    int rounds;
    struct sigaction expected;
    pthread_mutex_t lock;
    int running;
    long readings;
    long differing;
};

static int disposition_is(const struct sigaction* now, const struct sigaction* expected)
{
    return now->sa_handler == expected->sa_handler && now->sa_flags == expected->sa_flags;
}

static const char* disposition_name(void (*handler)(int))
{
    return handler == SIG_DFL ? "SIG_DFL" : handler == SIG_IGN ? "SIG_IGN" : handler == count_sigpipe ? "handler" : "other";
}

static int still_running(struct sigpipe_run* run)
{
    pthread_mutex_lock(&run->lock);
    const int running = run->running;
    pthread_mutex_unlock(&run->lock);
    return running;
}

/* Reads the disposition until the workers end: libcurl's save, ignore and
 * restore around a call lasts microseconds, so it reads without pausing. */
static void* watch_sigpipe(void* argument)
{
    struct sigpipe_run* run = argument;
    long readings = 0;
    long differing = 0;
    do
    {
        struct sigaction now;
        sigaction(SIGPIPE, NULL, &now);
        ++readings;
        differing += !disposition_is(&now, &run->expected);
    } while (still_running(run));
    pthread_mutex_lock(&run->lock);
    run->readings = readings;
    run->differing = differing;
    pthread_mutex_unlock(&run->lock);
    return NULL;
}

struct sigpipe_worker
{
    struct sigpipe_run* run;
    int index;
};

static void* connect_query_disconnect(void* argument)
{
    struct sigpipe_worker* worker = argument;
    struct sigpipe_run* run = worker->run;
    for (int round = 0; round < run->rounds; ++round)
    {
        const char* connection = run->connections[(worker->index + round) % run->connectionCount];
        SQLHDBC dbc = SQL_NULL_HDBC;
        if (!check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)"))
        {
            return NULL;
        }
        if (check(SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, NULL, 0, NULL, SQL_DRIVER_NOPROMPT),
                  SQL_HANDLE_DBC, dbc, "SQLDriverConnect"))
        {
            SQLHSTMT statement = SQL_NULL_HSTMT;
            if (check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement), SQL_HANDLE_DBC, dbc, "SQLAllocHandle(STMT)"))
            {
                if (check(SQLExecDirect(statement, (SQLCHAR*)run->sql, SQL_NTS), SQL_HANDLE_STMT, statement,
                          "SQLExecDirect"))
                {
                    long rows = 0;
                    SQLRETURN result;
                    while ((result = SQLFetch(statement)) != SQL_NO_DATA &&
                           check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
                    {
                        ++rows;
                    }
                    if (rows == 0)
                    {
                        fail("thread %d round %d: no rows", worker->index, round);
                    }
                }
                SQLFreeHandle(SQL_HANDLE_STMT, statement);
            }
            check(SQLDisconnect(dbc), SQL_HANDLE_DBC, dbc, "SQLDisconnect");
        }
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    }
    return NULL;
}

static void case_sigpipe_kept(char* connections, const char* sql, const char* disposition, int threads, int rounds)
{
    static struct sigpipe_run run;
    run.connectionCount = 0;
    for (char* line = strtok(connections, "\n"); line != NULL && run.connectionCount < SIGPIPE_CONNECTIONS_MAX;
         line = strtok(NULL, "\n"))
    {
        run.connections[run.connectionCount++] = line;
    }
    if (run.connectionCount == 0 || threads < 1 || threads > SIGPIPE_THREADS_MAX || rounds < 1)
    {
        fail("sigpipe-kept: connections, 1 to %d threads and rounds", SIGPIPE_THREADS_MAX);
        return;
    }
    run.sql = sql;
    run.rounds = rounds;
    struct sigaction wanted;
    memset(&wanted, 0, sizeof wanted);
    sigemptyset(&wanted.sa_mask);
    if (strcmp(disposition, "handler") == 0)
    {
        wanted.sa_handler = count_sigpipe;
        wanted.sa_flags = SA_RESTART;
    }
    else
    {
        wanted.sa_handler = SIG_DFL;
    }
    sigaction(SIGPIPE, &wanted, NULL);
    /* As the system keeps it (the C library adds flags of its own). */
    sigaction(SIGPIPE, NULL, &run.expected);
    pthread_mutex_init(&run.lock, NULL);
    run.running = 1;

    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)s_odbcVersion, 0);
    pthread_t watcher;
    pthread_create(&watcher, NULL, watch_sigpipe, &run);
    struct sigpipe_worker workers[SIGPIPE_THREADS_MAX];
    pthread_t threadIds[SIGPIPE_THREADS_MAX];
    for (int t = 0; t < threads; ++t)
    {
        workers[t] = (struct sigpipe_worker){&run, t};
        pthread_create(&threadIds[t], NULL, connect_query_disconnect, &workers[t]);
    }
    for (int t = 0; t < threads; ++t)
    {
        pthread_join(threadIds[t], NULL);
    }
    check(SQLFreeHandle(SQL_HANDLE_ENV, s_env), SQL_HANDLE_ENV, s_env, "SQLFreeHandle(ENV)");
    s_env = SQL_NULL_HENV;
    pthread_mutex_lock(&run.lock);
    run.running = 0;
    pthread_mutex_unlock(&run.lock);
    pthread_join(watcher, NULL);

    struct sigaction end;
    sigaction(SIGPIPE, NULL, &end);
    const int kept = run.readings > 0 && run.differing == 0 && disposition_is(&end, &run.expected) && s_sigpipes == 0;
    if (kept)
    {
        printf("sigpipe: %s kept\n", disposition);
    }
    else
    {
        fail("sigpipe: %s not kept: %ld of %ld readings differed, %s at the end, %d SIGPIPE came", disposition,
             run.differing, run.readings, disposition_name(end.sa_handler), (int)s_sigpipes);
    }
}

/* ---- One process's lines in a shared log folder. */

static void case_log_rounds(const char* connection, const char* sql, int rounds)
{
    printf("pid: %d\n", (int)getpid());
    SQLHSTMT statement = connect_statement(connection);
    if (statement == SQL_NULL_HSTMT)
    {
        return;
    }
    for (int round = 0; round < rounds; ++round)
    {
        if (!check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect"))
        {
            break;
        }
        SQLRETURN result;
        while ((result = SQLFetch(statement)) != SQL_NO_DATA && check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
        }
        check(SQLCloseCursor(statement), SQL_HANDLE_STMT, statement, "SQLCloseCursor");
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

int process_share_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "sigpipe-kept") == 0 && argc > 7)
    {
        case_sigpipe_kept(argv[3], argv[4], argv[5], atoi(argv[6]), atoi(argv[7]));
        return 1;
    }
    if (strcmp(name, "log-rounds") == 0 && argc > 5)
    {
        case_log_rounds(argv[3], argv[4], atoi(argv[5]));
        return 1;
    }
    return 0;
}
