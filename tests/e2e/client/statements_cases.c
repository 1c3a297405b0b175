/* Statements run step by step on one handle: "statement-steps CONNECTION STEP
 * ...", each step a verb or "verb:argument", each printing one line "verb: RC
 * STATE [what it read]" (STATE is the first diagnostic's SQLSTATE, "-" without
 * one), so that a test reads which state the statement is in after each call.
 *
 *   direct:SQL      SQLExecDirect        prepare:SQL   SQLPrepare
 *   execute         SQLExecute           cols          SQLNumResultCols: N
 *   rowcount        SQLRowCount: N       fetch         SQLFetch
 *   rows            every row (print_row), then "rows: RC STATE N"
 *   more            SQLMoreResults       tables        SQLTables(NULL, NULL, "%", NULL)
 *   close           SQLFreeStmt(SQL_CLOSE)              closecursor   SQLCloseCursor
 *   describe:N      SQLDescribeCol: NAME TYPE SIZE
 *   param:N         SQLDescribeParam: TYPE SIZE DIGITS NULLABLE
 *   execute-each:N  parameter 1 bound as SQL_INTEGER, SQLExecute with 1 to N:
 *                   "execute-each: SUCCEEDED STATE-OF-THE-FIRST-FAILURE"
 *   array:N         parameter 1 bound as an array of N SQL_INTEGER sets, 1 to N
 *                   (SQL_ATTR_PARAMSET_SIZE N from here on), SQLExecute
 *   put:TEXT        parameter 1 sent at execution (SQLPutData of TEXT), SQLExecute
 *   text:LENGTH     parameter 1 bound as the last "param" step read it, a text of
 *                   LENGTH characters ('x', then the digits of the length), SQLExecute
 *   rss             the process's peak resident memory: "rss: KB"           */
#include "client.h"

#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>

/* The first diagnostic's SQLSTATE of the statement, "-" when it has none. */
static const char* first_state(SQLHSTMT statement, SQLRETURN result, char state[6])
{
    strcpy(state, "-");
    if (result == SQL_SUCCESS || result == SQL_NO_DATA || result == SQL_INVALID_HANDLE)
    {
        return state;
    }
    SQLCHAR found[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[512];
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, found, &native, message, sizeof message, &length)))
    {
        memcpy(state, found, 6);
    }
    return state;
}

static void say(const char* verb, SQLHSTMT statement, SQLRETURN result, const char* what)
{
    char state[6];
    printf("%s: %d %s%s%s\n", verb, (int)result, first_state(statement, result, state), what[0] != 0 ? " " : "",
           what);
}

static void step_rows(SQLHSTMT statement)
{
    SQLSMALLINT columns = 0;
    SQLNumResultCols(statement, &columns);
    long rows = 0;
    SQLRETURN result;
    while ((result = SQLFetch(statement)) == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO)
    {
        print_row(stdout, statement, columns);
        ++rows;
    }
    char count[32];
    snprintf(count, sizeof count, "%ld", rows);
    say("rows", statement, result, count);
}

static void step_execute_each(SQLHSTMT statement, long times)
{
    SQLINTEGER value = 0;
    SQLLEN length = 0;
    SQLRETURN result = SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0,
                                        &length);
    if (!SQL_SUCCEEDED(result))
    {
        say("execute-each", statement, result, "bind");
        return;
    }
    long succeeded = 0;
    char failure[6] = "-";
    for (long k = 1; k <= times; ++k)
    {
        value = (SQLINTEGER)k;
        result = SQLExecute(statement);
        if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
        {
            ++succeeded;
        }
        else if (strcmp(failure, "-") == 0)
        {
            first_state(statement, result, failure);
        }
    }
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    printf("execute-each: %ld %s\n", succeeded, failure);
}

/* The last description that the step "param" read. */
static SQLSMALLINT s_paramType = SQL_VARCHAR;
static SQLULEN s_paramSize = 0;
static SQLSMALLINT s_paramDigits = 0;

static void step_array(SQLHSTMT statement, long sets)
{
    enum { MOST = 64 };
    static SQLINTEGER values[MOST];
    static SQLLEN lengths[MOST];
    if (sets < 1 || sets > MOST)
    {
        fail("array takes 1 to %d sets", MOST);
        return;
    }
    for (long k = 0; k < sets; ++k)
    {
        values[k] = (SQLINTEGER)(k + 1);
        lengths[k] = 0;
    }
    SQLSetStmtAttr(statement, SQL_ATTR_PARAM_BIND_TYPE, (SQLPOINTER)SQL_PARAM_BIND_BY_COLUMN, 0);
    SQLSetStmtAttr(statement, SQL_ATTR_PARAMSET_SIZE, (SQLPOINTER)(SQLULEN)sets, 0);
    SQLRETURN result = SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, values, 0,
                                        lengths);
    if (SQL_SUCCEEDED(result))
    {
        result = SQLExecute(statement);
    }
    say("array", statement, result, "");
}

static void step_put(SQLHSTMT statement, const char* text)
{
    SQLLEN atExecution = SQL_DATA_AT_EXEC;
    SQLRETURN result = SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 100, 0,
                                        (SQLPOINTER)1, 0, &atExecution);
    if (SQL_SUCCEEDED(result))
    {
        result = SQLExecute(statement);
    }
    SQLPOINTER token = NULL;
    while (result == SQL_NEED_DATA && (result = SQLParamData(statement, &token)) == SQL_NEED_DATA)
    {
        SQLPutData(statement, (SQLPOINTER)text, SQL_NTS);
    }
    say("put", statement, result, "");
}

static void step_text(SQLHSTMT statement, long characters)
{
    SQLRETURN result;
    char* text = malloc((size_t)characters + 1);
    memset(text, 'x', (size_t)characters);
    text[characters] = 0;
    /* The value's end tells it apart from a shorter one cut. */
    char digitsText[24];
    const int digitCount = snprintf(digitsText, sizeof digitsText, "%ld", characters);
    if (characters > digitCount)
    {
        memcpy(text + characters - digitCount, digitsText, (size_t)digitCount);
    }
    SQLLEN length = SQL_NTS;
    result = SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, s_paramType, s_paramSize, s_paramDigits,
                              text, characters + 1, &length);
    if (SQL_SUCCEEDED(result))
    {
        result = SQLExecute(statement);
    }
    say("text", statement, result, "");
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
    free(text);
}

static void run_step(SQLHSTMT statement, const char* step)
{
    const char* colon = strchr(step, ':');
    const char* argument = colon != NULL ? colon + 1 : "";
    const size_t verbLength = colon != NULL ? (size_t)(colon - step) : strlen(step);
    char verb[32] = {0};
    memcpy(verb, step, verbLength < sizeof verb - 1 ? verbLength : sizeof verb - 1);
    char what[320] = "";
    SQLRETURN result;
    if (strcmp(verb, "direct") == 0)
    {
        say(verb, statement, SQLExecDirect(statement, (SQLCHAR*)argument, SQL_NTS), "");
    }
    else if (strcmp(verb, "prepare") == 0)
    {
        say(verb, statement, SQLPrepare(statement, (SQLCHAR*)argument, SQL_NTS), "");
    }
    else if (strcmp(verb, "execute") == 0)
    {
        say(verb, statement, SQLExecute(statement), "");
    }
    else if (strcmp(verb, "cols") == 0)
    {
        SQLSMALLINT columns = -1;
        result = SQLNumResultCols(statement, &columns);
        snprintf(what, sizeof what, "%d", (int)columns);
        say(verb, statement, result, what);
    }
    else if (strcmp(verb, "rowcount") == 0)
    {
        SQLLEN rows = -2;
        result = SQLRowCount(statement, &rows);
        snprintf(what, sizeof what, "%ld", (long)rows);
        say(verb, statement, result, what);
    }
    else if (strcmp(verb, "fetch") == 0)
    {
        say(verb, statement, SQLFetch(statement), "");
    }
    else if (strcmp(verb, "rows") == 0)
    {
        step_rows(statement);
    }
    else if (strcmp(verb, "more") == 0)
    {
        say(verb, statement, SQLMoreResults(statement), "");
    }
    else if (strcmp(verb, "tables") == 0)
    {
        say(verb, statement, SQLTables(statement, NULL, 0, NULL, 0, (SQLCHAR*)"%", SQL_NTS, NULL, 0), "");
    }
    else if (strcmp(verb, "close") == 0)
    {
        say(verb, statement, SQLFreeStmt(statement, SQL_CLOSE), "");
    }
    else if (strcmp(verb, "closecursor") == 0)
    {
        say(verb, statement, SQLCloseCursor(statement), "");
    }
    else if (strcmp(verb, "describe") == 0)
    {
        SQLCHAR name[256] = "";
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        result = SQLDescribeCol(statement, (SQLUSMALLINT)atoi(argument), name, sizeof name, &nameLength, &type, &size,
                                &digits, &nullable);
        snprintf(what, sizeof what, "%s %d %lu", (char*)name, (int)type, (unsigned long)size);
        say(verb, statement, result, what);
    }
    else if (strcmp(verb, "param") == 0)
    {
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = -1;
        result = SQLDescribeParam(statement, (SQLUSMALLINT)atoi(argument), &type, &size, &digits, &nullable);
        s_paramType = type;
        s_paramSize = size;
        s_paramDigits = digits;
        snprintf(what, sizeof what, "%d %lu %d %d", (int)type, (unsigned long)size, (int)digits, (int)nullable);
        say(verb, statement, result, what);
    }
    else if (strcmp(verb, "execute-each") == 0)
    {
        step_execute_each(statement, atol(argument));
    }
    else if (strcmp(verb, "array") == 0)
    {
        step_array(statement, atol(argument));
    }
    else if (strcmp(verb, "put") == 0)
    {
        step_put(statement, argument);
    }
    else if (strcmp(verb, "text") == 0)
    {
        step_text(statement, atol(argument));
    }
    else if (strcmp(verb, "rss") == 0)
    {
        struct rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        printf("rss: %ld\n", (long)usage.ru_maxrss);
    }
    else
    {
        fail("unknown step %s", step);
    }
}

static void case_statement_steps(const char* connection, char** steps, int count)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        for (int k = 0; k < count; ++k)
        {
            run_step(statement, steps[k]);
        }
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    disconnect();
}

int statements_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "statement-steps") == 0 && argc > 4)
    {
        case_statement_steps(argv[3], argv + 4, argc - 4);
        return 1;
    }
    return 0;
}
