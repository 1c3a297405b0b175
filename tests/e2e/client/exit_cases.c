/* A process that ends while the driver is at work: exit() while a result is
 * being read (a streamed one is read ahead on the driver's own threads), with
 * the host's own exit handler registered before the first ODBC call, so that
 * it runs after the driver library's static objects are gone.
 *
 * WIDTH exit-mid-read CONNECTION SQL HOW: connects, runs the SQL, fetches ten
 * rows and calls exit(0) with the cursor open. The host's handler first
 * sleeps 300 ms (the driver's threads would run on meanwhile); with HOW
 * "free" it then cancels, frees the statement, disconnects and frees the
 * connection and the environment, printing each call's return code
 * ("cleanup: 0 0 0 0 0"); with HOW "sleep" it does nothing more. The process's
 * status is its own: 0. */
#include "client.h"

#include <stdlib.h>
#include <string.h>
#include <time.h>

static SQLHSTMT s_statement = SQL_NULL_HSTMT;
static int s_free_at_exit = 0;

static void host_exit_handler(void)
{
    struct timespec pause = {0, 300 * 1000000L};
    nanosleep(&pause, NULL);
    if (s_free_at_exit)
    {
        const int cancel = SQLCancel(s_statement);
        const int statement = SQLFreeHandle(SQL_HANDLE_STMT, s_statement);
        const int disconnect = SQLDisconnect(s_dbc);
        const int connection = SQLFreeHandle(SQL_HANDLE_DBC, s_dbc);
        const int environment = SQLFreeHandle(SQL_HANDLE_ENV, s_env);
        printf("cleanup: %d %d %d %d %d\n", cancel, statement, disconnect, connection, environment);
    }
    printf("host handler done\n");
    fflush(stdout);
}

static void case_exit_mid_read(const char* connection, const char* sql, const char* how)
{
    s_free_at_exit = strcmp(how, "free") == 0;
    /* Before the driver is loaded, as a C++ host's global objects are. */
    atexit(host_exit_handler);
    s_statement = connect_statement(connection);
    if (s_statement == SQL_NULL_HSTMT ||
        !check(SQLExecDirect(s_statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, s_statement, "SQLExecDirect"))
    {
        return;
    }
    int rows = 0;
    while (rows < 10 && check(SQLFetch(s_statement), SQL_HANDLE_STMT, s_statement, "SQLFetch"))
    {
        ++rows;
    }
    printf("fetched: %d\n", rows);
    fflush(stdout);
    if (rows == 10)
    {
        exit(0);
    }
}

int exit_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "exit-mid-read") != 0)
    {
        return 0;
    }
    if (argc < 6 || (strcmp(argv[5], "sleep") != 0 && strcmp(argv[5], "free") != 0))
    {
        fail("usage: WIDTH exit-mid-read CONNECTION SQL sleep|free");
        return 1;
    }
    case_exit_mid_read(argv[3], argv[4], argv[5]);
    return 1;
}
