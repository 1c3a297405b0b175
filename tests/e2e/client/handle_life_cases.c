/* Handles whose lives end on many threads at once.
 *
 *   shared-env-churn CONNECTIONS THREADS ROUNDS
 *       THREADS threads, over one application environment, each allocate a
 *       connection, connect it to a line of CONNECTIONS in turn, allocate
 *       and free a statement, disconnect and free the connection, ROUNDS
 *       times. Both managers give the connections of one application
 *       environment to one driver a single driver environment, and free it
 *       with the last of them: the driver ends and starts again many times,
 *       while the calls that freed other threads' connections are still
 *       leaving it. Prints "churn: THREADS threads, ROUNDS rounds, every
 *       call succeeded" when they all did. */
#include "client.h"

#include <pthread.h>
#include <stdlib.h>
#include <string.h>

enum { CHURN_THREADS_MAX = 32, CHURN_CONNECTIONS_MAX = 8 };

struct churn_run
{
    const char* connections[CHURN_CONNECTIONS_MAX];
    int connectionCount;
    int rounds;
    pthread_barrier_t start;
};

struct churn_worker
{
    struct churn_run* run;
    int index;
};

static void* churn(void* argument)
{
    struct churn_worker* worker = argument;
    struct churn_run* run = worker->run;
    /* All at once, so that the frees meet. */
    pthread_barrier_wait(&run->start);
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
                check(SQLFreeHandle(SQL_HANDLE_STMT, statement), SQL_HANDLE_STMT, statement, "SQLFreeHandle(STMT)");
            }
            check(SQLDisconnect(dbc), SQL_HANDLE_DBC, dbc, "SQLDisconnect");
        }
        check(SQLFreeHandle(SQL_HANDLE_DBC, dbc), SQL_HANDLE_DBC, dbc, "SQLFreeHandle(DBC)");
    }
    return NULL;
}

static void case_shared_env_churn(char* connections, int threads, int rounds)
{
    static struct churn_run run;
    run.connectionCount = 0;
    for (char* line = strtok(connections, "\n"); line != NULL && run.connectionCount < CHURN_CONNECTIONS_MAX;
         line = strtok(NULL, "\n"))
    {
        run.connections[run.connectionCount++] = line;
    }
    if (run.connectionCount == 0 || threads < 1 || threads > CHURN_THREADS_MAX || rounds < 1)
    {
        fail("shared-env-churn: connections, 1 to %d threads and rounds", CHURN_THREADS_MAX);
        return;
    }
    run.rounds = rounds;
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)s_odbcVersion, 0);
    pthread_barrier_init(&run.start, NULL, (unsigned)threads);
    struct churn_worker workers[CHURN_THREADS_MAX];
    pthread_t threadIds[CHURN_THREADS_MAX];
    for (int t = 0; t < threads; ++t)
    {
        workers[t] = (struct churn_worker){&run, t};
        pthread_create(&threadIds[t], NULL, churn, &workers[t]);
    }
    for (int t = 0; t < threads; ++t)
    {
        pthread_join(threadIds[t], NULL);
    }
    pthread_barrier_destroy(&run.start);
    check(SQLFreeHandle(SQL_HANDLE_ENV, s_env), SQL_HANDLE_ENV, s_env, "SQLFreeHandle(ENV)");
    s_env = SQL_NULL_HENV;
    if (s_failures == 0)
    {
        printf("churn: %d threads, %d rounds, every call succeeded\n", threads, rounds);
    }
}

int handle_life_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "shared-env-churn") != 0)
    {
        return 0;
    }
    if (argc < 6)
    {
        fail("usage: WIDTH shared-env-churn CONNECTIONS THREADS ROUNDS");
        return 1;
    }
    case_shared_env_churn(argv[3], atoi(argv[4]), atoi(argv[5]));
    return 1;
}
