/* The application's ANSI text in the code set of its locale, both ways:
 *
 *   locale-text CONNECTION WORD STEP...
 *       sets the locale from the environment (setlocale(LC_ALL, "")), prints
 *       "codeset: NAME" and connects with the ANSI SQLDriverConnect to
 *       CONNECTION (followed by WORD when it ends in '=', as in
 *       "...;COMMENT="), printing the completed string as "connect: RC STATE
 *       LENGTH TEXT". WORD is text in the locale's code set, as the
 *       application has it; each step
 *       prints lines "what: RC STATE ..." with the 8-bit text it got back
 *       (bytes outside ASCII and the backslash as \xHH), lengths in bytes,
 *       and wide text as its code units:
 *
 *   select     SQLExecDirect of SELECT 'WORD' AS "WORD": the column's name
 *              (SQLDescribeCol, SQLColAttribute SQL_DESC_NAME) and the cell
 *              read as SQL_C_CHAR with SQLGetData, bound with SQLBindCol,
 *              and as SQL_C_WCHAR;
 *   param      SELECT ? AS x with WORD bound as an SQL_C_CHAR parameter
 *              (SQL_NTS), the cell read as SQL_C_WCHAR, then again with the
 *              length in bytes given, read as SQL_C_CHAR;
 *   catalog    SQLTables of the table t_WORD and SQLColumns of its column
 *              WORD: the names as SQL_C_CHAR;
 *   native     SQLNativeSql of SELECT 'WORD';
 *   diag       SQLExecDirect of SELECT * FROM no_WORD: the SQLSTATE, whether
 *              the message (SQLGetDiagRec) names no_WORD, and whether its
 *              length is the message's bytes;
 *   reconnect:LOCALE:WORD2
 *              disconnects, sets LOCALE (LC_ALL) and connects the same
 *              connection handle again with WORD2: the next steps run on the
 *              new connection, with WORD2.
 *
 * unixODBC hands the driver the ANSI calls; iODBC reads the texts of an ANSI
 * call with the locale itself and calls the wide functions, so there only the
 * SQL_C_CHAR data reaches the driver in the locale's code set. */
#include "client.h"

#include <langinfo.h>
#include <locale.h>
#include <stdlib.h>
#include <string.h>

/* The text as the case prints it: ASCII as it is, other bytes and the
 * backslash as \xHH. */
static void put_text(const unsigned char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        const unsigned char c = text[i];
        printf(c >= 32 && c < 127 && c != '\\' ? "%c" : "\\x%02X", c);
    }
}

/* Wide text as its code units of the manager's width. */
static void put_units(const unsigned char* wide, SQLLEN bytes)
{
    printf("[");
    for (SQLLEN i = 0; i + s_width <= bytes; i += s_width)
    {
        unsigned long unit = 0;
        for (int b = s_width - 1; b >= 0; --b)
        {
            unit = (unit << 8) | wide[i + b];
        }
        printf(i == 0 ? "%04lx" : " %04lx", unit);
    }
    printf("]");
}

/* "what: RC STATE" and the first diagnostic's text on failure. */
static void put_result(const char* what, SQLRETURN result, SQLSMALLINT type, SQLHANDLE handle)
{
    char state[6] = "-";
    if (result != SQL_SUCCESS && result != SQL_NO_DATA)
    {
        SQLCHAR found[6] = {0};
        SQLINTEGER native = 0;
        SQLCHAR message[512] = {0};
        SQLSMALLINT length = 0;
        if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, found, &native, message, sizeof message, &length)))
        {
            memcpy(state, found, 6);
            fprintf(stderr, "%s: %s\n", what, (char*)message);
        }
    }
    printf("%s: %d %s", what, (int)result, state);
}

static void put_char_cell(const char* what, SQLRETURN result, SQLHSTMT statement, const SQLCHAR* cell,
                          SQLLEN indicator)
{
    put_result(what, result, SQL_HANDLE_STMT, statement);
    if (SQL_SUCCEEDED(result))
    {
        printf(" %ld ", (long)indicator);
        put_text(cell, indicator >= 0 ? strlen((const char*)cell) : 0);
    }
    printf("\n");
}

static SQLRETURN exec_text(SQLHSTMT statement, const char* before, const char* word, const char* between,
                           const char* after)
{
    char sql[512];
    snprintf(sql, sizeof sql, "%s%s%s%s%s", before, word, between, between[0] != 0 ? word : "", after);
    SQLFreeStmt(statement, SQL_CLOSE);
    return SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
}

static void step_select(SQLHSTMT statement, const char* word)
{
    SQLRETURN result = exec_text(statement, "SELECT '", word, "' AS \"", "\"");
    put_result("select", result, SQL_HANDLE_STMT, statement);
    printf("\n");
    if (!SQL_SUCCEEDED(result))
    {
        return;
    }
    SQLCHAR name[64] = {0};
    SQLSMALLINT nameLength = -1;
    SQLSMALLINT type = 0;
    SQLULEN size = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    result = SQLDescribeCol(statement, 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
    put_result("describe", result, SQL_HANDLE_STMT, statement);
    printf(" %d ", (int)nameLength);
    put_text(name, strlen((char*)name));
    printf("\n");
    memset(name, 0, sizeof name);
    nameLength = -1;
    result = SQLColAttribute(statement, 1, SQL_DESC_NAME, name, sizeof name, &nameLength, NULL);
    put_result("name", result, SQL_HANDLE_STMT, statement);
    printf(" %d ", (int)nameLength);
    put_text(name, strlen((char*)name));
    printf("\n");

    SQLCHAR cell[64] = {0};
    SQLLEN indicator = 0;
    result = SQLFetch(statement);
    if (SQL_SUCCEEDED(result))
    {
        result = SQLGetData(statement, 1, SQL_C_CHAR, cell, sizeof cell, &indicator);
    }
    put_char_cell("get-char", result, statement, cell, indicator);

    unsigned char wide[256] = {0};
    result = exec_text(statement, "SELECT '", word, "", "'");
    if (SQL_SUCCEEDED(result) && SQL_SUCCEEDED(result = SQLFetch(statement)))
    {
        result = SQLGetData(statement, 1, SQL_C_WCHAR, wide, sizeof wide, &indicator);
    }
    put_result("get-wchar", result, SQL_HANDLE_STMT, statement);
    if (SQL_SUCCEEDED(result))
    {
        printf(" %ld ", (long)indicator);
        put_units(wide, indicator);
    }
    printf("\n");

    memset(cell, 0, sizeof cell);
    result = exec_text(statement, "SELECT '", word, "", "'");
    if (SQL_SUCCEEDED(result))
    {
        SQLBindCol(statement, 1, SQL_C_CHAR, cell, sizeof cell, &indicator);
        result = SQLFetch(statement);
        SQLFreeStmt(statement, SQL_UNBIND);
    }
    put_char_cell("bind-char", result, statement, cell, indicator);
}

static void step_param(SQLHSTMT statement, const char* word)
{
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLRETURN result = SQLPrepare(statement, (SQLCHAR*)"SELECT ? AS x", SQL_NTS);
    SQLLEN length = SQL_NTS;
    if (SQL_SUCCEEDED(result))
    {
        result = SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 64, 0, (SQLPOINTER)word,
                                  (SQLLEN)strlen(word) + 1, &length);
    }
    unsigned char wide[256] = {0};
    SQLLEN indicator = 0;
    if (SQL_SUCCEEDED(result) && SQL_SUCCEEDED(result = SQLExecute(statement)) &&
        SQL_SUCCEEDED(result = SQLFetch(statement)))
    {
        result = SQLGetData(statement, 1, SQL_C_WCHAR, wide, sizeof wide, &indicator);
    }
    put_result("param-wchar", result, SQL_HANDLE_STMT, statement);
    if (SQL_SUCCEEDED(result))
    {
        printf(" %ld ", (long)indicator);
        put_units(wide, indicator);
    }
    printf("\n");

    SQLCHAR cell[64] = {0};
    SQLFreeStmt(statement, SQL_CLOSE);
    length = (SQLLEN)strlen(word);
    if (SQL_SUCCEEDED(result = SQLExecute(statement)) && SQL_SUCCEEDED(result = SQLFetch(statement)))
    {
        result = SQLGetData(statement, 1, SQL_C_CHAR, cell, sizeof cell, &indicator);
    }
    put_char_cell("param-char", result, statement, cell, indicator);
    SQLFreeStmt(statement, SQL_RESET_PARAMS);
}

/* The first row's column of a catalog result, as SQL_C_CHAR, and the rows. */
static void put_catalog_name(const char* what, SQLRETURN result, SQLHSTMT statement, SQLUSMALLINT column)
{
    SQLCHAR cell[64] = {0};
    SQLLEN indicator = 0;
    long rows = 0;
    if (SQL_SUCCEEDED(result))
    {
        while (SQL_SUCCEEDED(result = SQLFetch(statement)))
        {
            if (rows++ == 0)
            {
                result = SQLGetData(statement, column, SQL_C_CHAR, cell, sizeof cell, &indicator);
                if (!SQL_SUCCEEDED(result))
                {
                    break;
                }
            }
        }
        if (result == SQL_NO_DATA)
        {
            result = SQL_SUCCESS;
        }
    }
    put_result(what, result, SQL_HANDLE_STMT, statement);
    if (SQL_SUCCEEDED(result))
    {
        printf(" rows %ld %ld ", rows, (long)indicator);
        put_text(cell, rows > 0 ? strlen((char*)cell) : 0);
    }
    printf("\n");
    SQLFreeStmt(statement, SQL_CLOSE);
}

static void step_catalog(SQLHSTMT statement, const char* word)
{
    char table[128];
    snprintf(table, sizeof table, "t_%s", word);
    SQLFreeStmt(statement, SQL_CLOSE);
    SQLRETURN result = SQLTables(statement, NULL, 0, NULL, 0, (SQLCHAR*)table, SQL_NTS, NULL, 0);
    put_catalog_name("tables", result, statement, 3);
    result = SQLColumns(statement, NULL, 0, NULL, 0, (SQLCHAR*)table, SQL_NTS, (SQLCHAR*)word, SQL_NTS);
    put_catalog_name("columns", result, statement, 4);
}

static void step_native(const char* word)
{
    char sql[256];
    snprintf(sql, sizeof sql, "SELECT '%s'", word);
    SQLCHAR out[256] = {0};
    SQLINTEGER length = -1;
    SQLRETURN result = SQLNativeSql(s_dbc, (SQLCHAR*)sql, SQL_NTS, out, sizeof out, &length);
    put_result("native", result, SQL_HANDLE_DBC, s_dbc);
    printf(" %d ", (int)length);
    put_text(out, strlen((char*)out));
    printf("\n");
}

static void step_diag(SQLHSTMT statement, const char* word)
{
    SQLRETURN result = exec_text(statement, "SELECT * FROM no_", word, "", "");
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {0};
    SQLSMALLINT length = -1;
    SQLRETURN got = SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native, message, sizeof message, &length);
    char name[128];
    snprintf(name, sizeof name, "no_%s", word);
    printf("diag: %d %d %s names-it %s length-in-bytes %s\n", (int)result, (int)got, (char*)state,
           strstr((char*)message, name) != NULL ? "yes" : "no",
           length == (SQLSMALLINT)strlen((char*)message) ? "yes" : "no");
}

/* Connects s_dbc with the ANSI SQLDriverConnect and prints the completed
 * string; a statement on the connection, or SQL_NULL_HSTMT. A base that ends
 * in '=' ends with WORD. */
static SQLHSTMT connect_printing(const char* base, const char* word)
{
    char connection[1024];
    const size_t baseLength = strlen(base);
    snprintf(connection, sizeof connection, "%s%s", base,
             baseLength > 0 && base[baseLength - 1] == '=' ? word : "");
    SQLCHAR out[1024] = {0};
    SQLSMALLINT length = -1;
    SQLRETURN result = SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, sizeof out, &length,
                                        SQL_DRIVER_NOPROMPT);
    put_result("connect", result, SQL_HANDLE_DBC, s_dbc);
    printf(" %d ", (int)length);
    put_text(out, strlen((char*)out));
    printf("\n");
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(result) || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement)))
    {
        fail("not connected");
        return SQL_NULL_HSTMT;
    }
    return statement;
}

/* The same handle connected again, under another locale. */
static SQLHSTMT reconnect(const char* connection, SQLHSTMT statement, const char* locale, const char* word)
{
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (!check(SQLDisconnect(s_dbc), SQL_HANDLE_DBC, s_dbc, "SQLDisconnect"))
    {
        return SQL_NULL_HSTMT;
    }
    if (setlocale(LC_ALL, locale) == NULL)
    {
        fail("the locale %s is not there", locale);
        return SQL_NULL_HSTMT;
    }
    printf("codeset: %s\n", nl_langinfo(CODESET));
    return connect_printing(connection, word);
}

static void case_locale_text(const char* connection, const char* word, int steps, char** step)
{
    if (setlocale(LC_ALL, "") == NULL)
    {
        fail("the environment's locale is not there");
        return;
    }
    printf("codeset: %s\n", nl_langinfo(CODESET));
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)") ||
        !check(SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)s_odbcVersion, 0), SQL_HANDLE_ENV, s_env,
               "SQLSetEnvAttr") ||
        !check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)"))
    {
        return;
    }
    SQLHSTMT statement = connect_printing(connection, word);
    for (int i = 0; i < steps && statement != SQL_NULL_HSTMT; ++i)
    {
        if (strcmp(step[i], "select") == 0)
        {
            step_select(statement, word);
        }
        else if (strcmp(step[i], "param") == 0)
        {
            step_param(statement, word);
        }
        else if (strcmp(step[i], "catalog") == 0)
        {
            step_catalog(statement, word);
        }
        else if (strcmp(step[i], "native") == 0)
        {
            step_native(word);
        }
        else if (strcmp(step[i], "diag") == 0)
        {
            step_diag(statement, word);
        }
        else if (strncmp(step[i], "reconnect:", 10) == 0)
        {
            char locale[64] = {0};
            const char* colon = strchr(step[i] + 10, ':');
            if (colon == NULL || (size_t)(colon - step[i] - 10) >= sizeof locale)
            {
                fail("reconnect:LOCALE:WORD");
                break;
            }
            memcpy(locale, step[i] + 10, (size_t)(colon - step[i] - 10));
            word = colon + 1;
            statement = reconnect(connection, statement, locale, word);
        }
        else
        {
            fail("unknown step %s", step[i]);
        }
    }
    if (statement != SQL_NULL_HSTMT)
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    disconnect();
}

int locale_text_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "locale-text") == 0 && argc > 4)
    {
        case_locale_text(argv[3], argv[4], argc - 5, argv + 5);
        return 1;
    }
    return 0;
}
