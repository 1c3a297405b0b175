/* Descriptors, statement attributes and the SQLGetData capabilities, step by
 * step over up to three statements of one connection that may share one
 * explicit row descriptor (ARD):
 *
 *   descriptor-steps CONNECTION SQL STEP ...
 *
 * Every statement runs the same SQL, whose first column is an integer and
 * whose second is text. Two sets of buffers, A and B, hold three rows each
 * (column-wise). Each step prints one line "STEP: RC STATE [what it read]"
 * (STATE is the first diagnostic's SQLSTATE, "-" without one):
 *
 *   new:K           SQLAllocHandle of statement K (1 to 3), its rows-fetched
 *                   pointer set
 *   share:K         the explicit descriptor as statement K's ARD
 *   bind:K:S        SQLBindCol of columns 1 and 2 through statement K into set S
 *   bindcol:K:C:S   SQLBindCol of column C only
 *   unbind:K        SQLFreeStmt(SQL_UNBIND)
 *   descbind:S      columns 1 and 2 bound into set S by setting the explicit
 *                   descriptor's fields one by one (SQLSetDescField)
 *   exec:K          SQLExecDirect of the SQL    close:K   SQLCloseCursor
 *   sql:K:TEXT      SQLExecDirect of TEXT
 *   pshare:K        the explicit descriptor as statement K's APD
 *   pbind:K         parameters 1 and 2 bound through statement K as text sent
 *                   at execution, with the tokens 1 and 2
 *   paramdata:K     SQLParamData: the token asked for (0 when none is)
 *   put:K:TEXT      SQLPutData of TEXT
 *   fetch:K         SQLFetch with every buffer reset first: "n=ROWS A=ROW,ROW,ROW
 *                   B=..." where a ROW is "INTEGER:TEXT", "-" when the fetch
 *                   wrote neither cell of that row of the set
 *   getdata:K:C     SQLGetData of column C as SQL_C_CHAR: "LENGTH TEXT"
 *   set:K:A:V       SQLSetStmtAttr(A, V)       get:K:A    SQLGetStmtAttr: V
 *   setopt:K:A:V    SQLSetStmtOption(A, V)     getopt:K:A SQLGetStmtOption: V
 *   conn:A:V        SQLSetConnectAttr(A, V)    getconn:A  SQLGetConnectAttr: V
 *   info            SQLGetInfo(SQL_GETDATA_EXTENSIONS): the bits as a number */
#include "client.h"

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

enum { STATEMENTS = 3, ROWS = 3, TEXT = 16 };

/* One set of column-wise buffers for columns 1 and 2. */
struct buffers
{
    SQLINTEGER numbers[ROWS];
    SQLLEN numberLengths[ROWS];
    char texts[ROWS][TEXT];
    SQLLEN textLengths[ROWS];
};

static struct buffers s_sets[2];
static SQLHSTMT s_statements[STATEMENTS + 1];
static SQLULEN s_fetched[STATEMENTS + 1];
static SQLHDESC s_descriptor = SQL_NULL_HDESC;

static const SQLINTEGER UNWRITTEN_NUMBER = -777;
static const SQLLEN UNWRITTEN_LENGTH = -555;

static void reset_buffers(void)
{
    for (int set = 0; set < 2; ++set)
    {
        for (int row = 0; row < ROWS; ++row)
        {
            s_sets[set].numbers[row] = UNWRITTEN_NUMBER;
            s_sets[set].numberLengths[row] = UNWRITTEN_LENGTH;
            memset(s_sets[set].texts[row], '?', TEXT);
            s_sets[set].texts[row][TEXT - 1] = 0;
            s_sets[set].textLengths[row] = UNWRITTEN_LENGTH;
        }
    }
}

/* "STEP: RC STATE [what]", the call's diagnostics printed first. */
static void say(const char* step, SQLSMALLINT type, SQLHANDLE handle, SQLRETURN result, const char* what)
{
    char state[6] = "";
    if (result != SQL_SUCCESS && result != SQL_NO_DATA && result != SQL_NEED_DATA && result != SQL_INVALID_HANDLE)
    {
        print_diagnostics(type, handle, state);
    }
    printf("%s: %d %s%s%s\n", step, (int)result, state[0] != 0 ? state : "-", what[0] != 0 ? " " : "", what);
}

/* Statement K of the step's first argument; 0 (and a failure) when it is out of range or not allocated. */
static int statement_number(const char* step, const char* argument, int mustExist)
{
    const int number = atoi(argument);
    if (number < 1 || number > STATEMENTS || (mustExist && s_statements[number] == SQL_NULL_HSTMT))
    {
        fail("%s: no statement %d", step, number);
        return 0;
    }
    return number;
}

/* The set named by "A" or "B". */
static struct buffers* set_named(const char* name)
{
    return &s_sets[name[0] == 'B' ? 1 : 0];
}

static SQLRETURN bind_column(SQLHSTMT statement, int column, struct buffers* set)
{
    if (column == 1)
    {
        return SQLBindCol(statement, 1, SQL_C_SLONG, set->numbers, sizeof set->numbers[0], set->numberLengths);
    }
    return SQLBindCol(statement, 2, SQL_C_CHAR, set->texts, TEXT, set->textLengths);
}

/* The descriptor's fields of one record, one call each, as middleware sets them. */
static SQLRETURN describe_record(SQLSMALLINT record, SQLSMALLINT cType, SQLLEN octets, SQLPOINTER data,
                                 SQLLEN* lengths)
{
    SQLRETURN result = SQLSetDescField(s_descriptor, record, SQL_DESC_CONCISE_TYPE, (SQLPOINTER)(intptr_t)cType, 0);
    if (SQL_SUCCEEDED(result))
    {
        result = SQLSetDescField(s_descriptor, record, SQL_DESC_OCTET_LENGTH, (SQLPOINTER)(intptr_t)octets, 0);
    }
    if (SQL_SUCCEEDED(result))
    {
        result = SQLSetDescField(s_descriptor, record, SQL_DESC_OCTET_LENGTH_PTR, lengths, 0);
    }
    if (SQL_SUCCEEDED(result))
    {
        result = SQLSetDescField(s_descriptor, record, SQL_DESC_INDICATOR_PTR, lengths, 0);
    }
    if (SQL_SUCCEEDED(result))
    {
        result = SQLSetDescField(s_descriptor, record, SQL_DESC_DATA_PTR, data, 0);
    }
    return result;
}

/* "A=ROW,ROW,ROW": what the fetch wrote into the first `rows` rows of the set. */
static void describe_set(char* out, size_t room, const char* name, const struct buffers* set, SQLULEN rows)
{
    size_t used = (size_t)snprintf(out, room, "%s=", name);
    for (SQLULEN row = 0; row < rows && used < room; ++row)
    {
        const int written = set->numbers[row] != UNWRITTEN_NUMBER || set->textLengths[row] != UNWRITTEN_LENGTH;
        if (!written)
        {
            used += (size_t)snprintf(out + used, room - used, "%s-", row == 0 ? "" : ",");
        }
        else
        {
            used += (size_t)snprintf(out + used, room - used, "%s%d:%s", row == 0 ? "" : ",", (int)set->numbers[row],
                                     set->textLengths[row] == SQL_NULL_DATA ? "NULL" : set->texts[row]);
        }
    }
}

static void step_fetch(const char* step, int number)
{
    SQLHSTMT statement = s_statements[number];
    SQLULEN rows = 1;
    SQLGetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, &rows, 0, NULL);
    if (rows > ROWS)
    {
        rows = ROWS;
    }
    reset_buffers();
    s_fetched[number] = 99;
    const SQLRETURN result = SQLFetch(statement);
    char a[160];
    char b[160];
    char what[340];
    describe_set(a, sizeof a, "A", &s_sets[0], rows);
    describe_set(b, sizeof b, "B", &s_sets[1], rows);
    snprintf(what, sizeof what, "n=%lu %s %s", (unsigned long)s_fetched[number], a, b);
    say(step, SQL_HANDLE_STMT, statement, result, what);
}

static void step_getdata(const char* step, int number, int column)
{
    SQLHSTMT statement = s_statements[number];
    char text[64];
    memset(text, 0, sizeof text);
    SQLLEN length = UNWRITTEN_LENGTH;
    const SQLRETURN result = SQLGetData(statement, (SQLUSMALLINT)column, SQL_C_CHAR, text, sizeof text, &length);
    char what[96];
    snprintf(what, sizeof what, "%ld %s", (long)length, SQL_SUCCEEDED(result) ? text : "");
    say(step, SQL_HANDLE_STMT, statement, result, what);
}

static void run_step(const char* sql, const char* step)
{
    char verb[16] = {0};
    const char* colon = strchr(step, ':');
    const size_t verbLength = colon != NULL ? (size_t)(colon - step) : strlen(step);
    memcpy(verb, step, verbLength < sizeof verb - 1 ? verbLength : sizeof verb - 1);
    const char* argument = colon != NULL ? colon + 1 : "";
    /* The numbers after the statement: "K:X:Y". */
    const char* second = strchr(argument, ':');
    second = second != NULL ? second + 1 : "";
    const char* third = strchr(second, ':');
    third = third != NULL ? third + 1 : "";
    char what[96] = "";
    SQLRETURN result;
    int number = 0;

    if (strcmp(verb, "info") == 0)
    {
        SQLUINTEGER bits = 0;
        result = SQLGetInfo(s_dbc, SQL_GETDATA_EXTENSIONS, &bits, sizeof bits, NULL);
        snprintf(what, sizeof what, "%lu", (unsigned long)bits);
        say(step, SQL_HANDLE_DBC, s_dbc, result, what);
        return;
    }
    if (strcmp(verb, "conn") == 0)
    {
        const SQLINTEGER attribute = atoi(argument);
        const SQLULEN value = strtoul(second, NULL, 10);
        say(step, SQL_HANDLE_DBC, s_dbc, SQLSetConnectAttr(s_dbc, attribute, (SQLPOINTER)(uintptr_t)value, 0), "");
        return;
    }
    if (strcmp(verb, "getconn") == 0)
    {
        SQLULEN value = 12345;
        result = SQLGetConnectAttr(s_dbc, atoi(argument), &value, 0, NULL);
        snprintf(what, sizeof what, "%lu", (unsigned long)value);
        say(step, SQL_HANDLE_DBC, s_dbc, result, what);
        return;
    }
    if (strcmp(verb, "descbind") == 0)
    {
        struct buffers* set = set_named(argument);
        result = describe_record(1, SQL_C_SLONG, sizeof set->numbers[0], set->numbers, set->numberLengths);
        if (SQL_SUCCEEDED(result))
        {
            result = describe_record(2, SQL_C_CHAR, TEXT, set->texts, set->textLengths);
        }
        say(step, SQL_HANDLE_DESC, s_descriptor, result, "");
        return;
    }
    if (strcmp(verb, "new") == 0)
    {
        if ((number = statement_number(step, argument, 0)) == 0)
        {
            return;
        }
        if (s_statements[number] != SQL_NULL_HSTMT)
        {
            SQLFreeHandle(SQL_HANDLE_STMT, s_statements[number]);
        }
        result = SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &s_statements[number]);
        if (SQL_SUCCEEDED(result))
        {
            SQLSetStmtAttr(s_statements[number], SQL_ATTR_ROWS_FETCHED_PTR, &s_fetched[number], 0);
        }
        say(step, SQL_HANDLE_DBC, s_dbc, result, "");
        return;
    }
    if ((number = statement_number(step, argument, 1)) == 0)
    {
        return;
    }
    SQLHSTMT statement = s_statements[number];
    if (strcmp(verb, "share") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLSetStmtAttr(statement, SQL_ATTR_APP_ROW_DESC, s_descriptor, 0), "");
    }
    else if (strcmp(verb, "bind") == 0)
    {
        struct buffers* set = set_named(second);
        result = bind_column(statement, 1, set);
        if (SQL_SUCCEEDED(result))
        {
            result = bind_column(statement, 2, set);
        }
        say(step, SQL_HANDLE_STMT, statement, result, "");
    }
    else if (strcmp(verb, "bindcol") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, bind_column(statement, atoi(second), set_named(third)), "");
    }
    else if (strcmp(verb, "unbind") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLFreeStmt(statement, SQL_UNBIND), "");
    }
    else if (strcmp(verb, "exec") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), "");
    }
    else if (strcmp(verb, "sql") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLExecDirect(statement, (SQLCHAR*)second, SQL_NTS), "");
    }
    else if (strcmp(verb, "pshare") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLSetStmtAttr(statement, SQL_ATTR_APP_PARAM_DESC, s_descriptor, 0), "");
    }
    else if (strcmp(verb, "pbind") == 0)
    {
        /* Parameters 1 and 2 as text sent at execution; their tokens are 1 and 2. */
        static SQLLEN atExecution[2] = {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC};
        result = SQL_SUCCESS;
        for (SQLUSMALLINT parameter = 1; parameter <= 2 && SQL_SUCCEEDED(result); ++parameter)
        {
            result = SQLBindParameter(statement, parameter, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 100, 0,
                                      (SQLPOINTER)(uintptr_t)parameter, 0, &atExecution[parameter - 1]);
        }
        say(step, SQL_HANDLE_STMT, statement, result, "");
    }
    else if (strcmp(verb, "paramdata") == 0)
    {
        SQLPOINTER token = NULL;
        result = SQLParamData(statement, &token);
        snprintf(what, sizeof what, "%lu", result == SQL_NEED_DATA ? (unsigned long)(uintptr_t)token : 0ul);
        say(step, SQL_HANDLE_STMT, statement, result, what);
    }
    else if (strcmp(verb, "put") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLPutData(statement, (SQLPOINTER)second, SQL_NTS), "");
    }
    else if (strcmp(verb, "close") == 0)
    {
        say(step, SQL_HANDLE_STMT, statement, SQLCloseCursor(statement), "");
    }
    else if (strcmp(verb, "fetch") == 0)
    {
        step_fetch(step, number);
    }
    else if (strcmp(verb, "getdata") == 0)
    {
        step_getdata(step, number, atoi(second));
    }
    else if (strcmp(verb, "set") == 0 || strcmp(verb, "setopt") == 0)
    {
        const SQLINTEGER attribute = atoi(second);
        const SQLULEN value = strtoul(third, NULL, 10);
        result = verb[3] == 0 ? SQLSetStmtAttr(statement, attribute, (SQLPOINTER)(uintptr_t)value, 0)
                              : SQLSetStmtOption(statement, (SQLUSMALLINT)attribute, value);
        say(step, SQL_HANDLE_STMT, statement, result, "");
    }
    else if (strcmp(verb, "get") == 0 || strcmp(verb, "getopt") == 0)
    {
        SQLULEN value = 12345;
        result = verb[3] == 0 ? SQLGetStmtAttr(statement, atoi(second), &value, 0, NULL)
                              : SQLGetStmtOption(statement, (SQLUSMALLINT)atoi(second), &value);
        snprintf(what, sizeof what, "%lu", (unsigned long)value);
        say(step, SQL_HANDLE_STMT, statement, result, what);
    }
    else
    {
        fail("unknown step %s", step);
    }
}

static void case_descriptor_steps(const char* connection, const char* sql, char** steps, int count)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    if (check(SQLAllocHandle(SQL_HANDLE_DESC, s_dbc, &s_descriptor), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(DESC)"))
    {
        for (int k = 0; k < count; ++k)
        {
            run_step(sql, steps[k]);
        }
    }
    for (int number = 1; number <= STATEMENTS; ++number)
    {
        if (s_statements[number] != SQL_NULL_HSTMT)
        {
            SQLFreeHandle(SQL_HANDLE_STMT, s_statements[number]);
            s_statements[number] = SQL_NULL_HSTMT;
        }
    }
    if (s_descriptor != SQL_NULL_HDESC)
    {
        SQLFreeHandle(SQL_HANDLE_DESC, s_descriptor);
        s_descriptor = SQL_NULL_HDESC;
    }
    disconnect();
}

int descriptors_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "descriptor-steps") != 0)
    {
        return 0;
    }
    if (argc < 5)
    {
        fail("usage: WIDTH descriptor-steps CONNECTION SQL STEP...");
        return 1;
    }
    case_descriptor_steps(argv[3], argv[4], argv + 5, argc - 5);
    return 1;
}
