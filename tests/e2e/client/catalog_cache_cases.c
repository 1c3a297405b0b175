/* Catalog calls in sequence on one connection, with statements between them:
 *
 *   odbc_client WIDTH catalog-steps CONNECTION STEP...
 *
 * Each STEP is its fields joined by 0x1F, a field "\N" standing for a null
 * pointer:
 *   tables C S T TYPES    SQLTables with the four arguments
 *   columns C S T COLUMN  SQLColumns with the four arguments
 *   exec SQL              SQLExecDirect of the statement (its rows unread)
 *   query SQL             SQLExecDirect of the statement and its rows
 *   quote                 one row: SQLGetInfo(SQL_IDENTIFIER_QUOTE_CHAR)
 *   native SQL            one row: SQLNativeSql of the statement, each line
 *                         feed in it written \n and each backslash \\
 *   open C S T TYPES      SQLTables on a second statement that stays open,
 *                         with its first row read
 *   rest                  the remaining rows of the open statement
 * Each step prints "step: N KIND", then its rows as print_row prints them, or
 * "done" for an exec that ran, or "error: STATE" for a call that failed (a
 * failure the caller judges, not the client). */
#include "client.h"

#include <stdlib.h>
#include <string.h>

enum { MAX_FIELDS = 5 };

/* The step split at 0x1F into `fields` (pointing into `copy`); the count. */
static int split_step(char* copy, char** fields)
{
    int count = 0;
    char* next = copy;
    while (count < MAX_FIELDS)
    {
        fields[count++] = next;
        char* separator = strchr(next, '\x1f');
        if (separator == NULL)
        {
            break;
        }
        *separator = 0;
        next = separator + 1;
    }
    return count;
}

static SQLCHAR* argument(char* field)
{
    return strcmp(field, "\\N") == 0 ? NULL : (SQLCHAR*)field;
}

/* Prints the outcome of a call that failed; 0 when it succeeded. */
static int failed(SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle)
{
    if (SQL_SUCCEEDED(result))
    {
        return 0;
    }
    char state[6] = "";
    print_diagnostics(type, handle, state);
    printf("error: %s\n", state);
    return 1;
}

/* The rows left in the statement's result, `limit` at most (-1: all). */
static void print_rows(SQLHSTMT statement, long limit)
{
    SQLSMALLINT columns = 0;
    if (!check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        return;
    }
    SQLRETURN fetched;
    for (long rows = 0; (limit < 0 || rows < limit) && (fetched = SQLFetch(statement)) != SQL_NO_DATA; ++rows)
    {
        if (failed(fetched, SQL_HANDLE_STMT, statement))
        {
            return;
        }
        print_row(stdout, statement, columns);
    }
}

static void catalog_call(SQLHSTMT statement, const char* kind, char** fields, long limit)
{
    SQLRETURN result;
    if (strcmp(kind, "columns") == 0)
    {
        result = SQLColumns(statement, argument(fields[1]), SQL_NTS, argument(fields[2]), SQL_NTS,
                            argument(fields[3]), SQL_NTS, argument(fields[4]), SQL_NTS);
    }
    else
    {
        result = SQLTables(statement, argument(fields[1]), SQL_NTS, argument(fields[2]), SQL_NTS,
                           argument(fields[3]), SQL_NTS, argument(fields[4]), SQL_NTS);
    }
    if (!failed(result, SQL_HANDLE_STMT, statement))
    {
        print_rows(statement, limit);
    }
}

static void case_catalog_steps(const char* connection, int count, char** steps)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT open = SQL_NULL_HSTMT;
    for (int i = 0; i < count; ++i)
    {
        char* copy = strdup(steps[i]);
        char* fields[MAX_FIELDS] = {NULL};
        const int given = split_step(copy, fields);
        const char* kind = fields[0];
        printf("step: %d %s\n", i + 1, kind);
        const int catalog = strcmp(kind, "tables") == 0 || strcmp(kind, "columns") == 0 || strcmp(kind, "open") == 0;
        const int sql = strcmp(kind, "exec") == 0 || strcmp(kind, "query") == 0 || strcmp(kind, "native") == 0;
        if ((catalog && given != 5) || (sql && given != 2) ||
            (!catalog && !sql && strcmp(kind, "rest") != 0 && strcmp(kind, "quote") != 0) ||
            (strcmp(kind, "rest") == 0 && open == SQL_NULL_HSTMT))
        {
            fail("step %d is not a step: %s", i + 1, steps[i]);
            free(copy);
            break;
        }
        if (strcmp(kind, "rest") == 0)
        {
            print_rows(open, -1);
            free(copy);
            continue;
        }
        if (strcmp(kind, "quote") == 0)
        {
            char quote[8] = "";
            SQLSMALLINT length = 0;
            if (!failed(SQLGetInfo(s_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length), SQL_HANDLE_DBC,
                        s_dbc))
            {
                printf("\x1e%s\n", quote);
            }
            free(copy);
            continue;
        }
        if (strcmp(kind, "native") == 0)
        {
            SQLCHAR text[4096] = "";
            SQLINTEGER length = 0;
            if (!failed(SQLNativeSql(s_dbc, (SQLCHAR*)fields[1], SQL_NTS, text, sizeof text, &length), SQL_HANDLE_DBC,
                        s_dbc))
            {
                putchar('\x1e');
                for (const SQLCHAR* c = text; *c != 0; ++c)
                {
                    if (*c == '\n' || *c == '\\')
                    {
                        fputs(*c == '\n' ? "\\n" : "\\\\", stdout);
                    }
                    else
                    {
                        putchar(*c);
                    }
                }
                putchar('\n');
            }
            free(copy);
            continue;
        }
        SQLHSTMT statement = SQL_NULL_HSTMT;
        check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
        if (strcmp(kind, "exec") == 0)
        {
            if (!failed(SQLExecDirect(statement, (SQLCHAR*)fields[1], SQL_NTS), SQL_HANDLE_STMT, statement))
            {
                printf("done\n");
            }
        }
        else if (strcmp(kind, "query") == 0)
        {
            if (!failed(SQLExecDirect(statement, (SQLCHAR*)fields[1], SQL_NTS), SQL_HANDLE_STMT, statement))
            {
                print_rows(statement, -1);
            }
        }
        else if (strcmp(kind, "open") == 0)
        {
            if (open != SQL_NULL_HSTMT)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, open);
            }
            open = statement;
            catalog_call(statement, "tables", fields, 1);
            free(copy);
            continue;
        }
        else
        {
            catalog_call(statement, kind, fields, -1);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        free(copy);
    }
    if (open != SQL_NULL_HSTMT)
    {
        SQLFreeHandle(SQL_HANDLE_STMT, open);
    }
    disconnect();
}

int catalog_cache_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "catalog-steps") != 0 || argc < 5)
    {
        return 0;
    }
    case_catalog_steps(argv[3], argc - 4, argv + 4);
    return 1;
}
