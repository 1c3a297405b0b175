/* The names, keywords and number words the driver folds, under the locale of
 * the client's environment (LANG, LC_ALL): the case calls setlocale(LC_ALL, "")
 * first, as C, pyodbc, PHP and Perl applications do.
 *
 *   locale STEP...
 *       prints "locale: NAME CODESET" and runs the steps in turn, each on a
 *       connection of its own (one environment for all of them):
 *       connect CONNECTION SQL
 *           "connect: OK" or "connect: STATE NATIVE", then, when it connected,
 *           "column: TYPE SIZE" of the result's first column and "value: TEXT"
 *           of its first row (as SQL_C_CHAR), or "query: STATE NATIVE".
 *       cells CONNECTION SQL CTYPE
 *           every column of every row read once with SQLGetData into CTYPE
 *           (double, float or char): "cell: STATE VALUE" ("-" for no state).
 *       param CONNECTION SQL TEXT
 *           the SQL run with TEXT bound as SQL_C_CHAR to an SQL_DOUBLE
 *           parameter: "param: STATE NATIVE" ("- 0" when it ran).
 *
 * Numbers are printed as in the C locale (the application's own printf writes
 * the locale's decimal comma), infinities as inf and -inf, NaN as nan. */
#include "client.h"

#include <langinfo.h>
#include <locale.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

/* The first diagnostic's state and native code, "-" and 0 without one. */
static void print_state(SQLSMALLINT type, SQLHANDLE handle)
{
    SQLCHAR state[6] = {0};
    SQLCHAR message[1024] = {0};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length)))
    {
        printf("%s %d", (char*)state, (int)native);
    }
    else
    {
        printf("- 0");
    }
}

/* A number as the C locale writes it, whatever the application's locale. */
static void print_number(double value, int digits)
{
    if (isnan(value))
    {
        printf("nan");
        return;
    }
    if (isinf(value))
    {
        printf(value < 0 ? "-inf" : "inf");
        return;
    }
    char text[64];
    snprintf(text, sizeof text, "%.*g", digits, value);
    const char* point = localeconv()->decimal_point;
    char* found = point[0] != '\0' && strcmp(point, ".") != 0 ? strstr(text, point) : NULL;
    if (found != NULL)
    {
        *found = '.';
        memmove(found + 1, found + strlen(point), strlen(found + strlen(point)) + 1);
    }
    printf("%s", text);
}

/* A connection of the step, or SQL_NULL_HDBC after printing why it failed. */
static SQLHDBC step_connect(const char* connection, const char* label)
{
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)"))
    {
        return SQL_NULL_HDBC;
    }
    SQLCHAR out[2048];
    SQLSMALLINT length = 0;
    const SQLRETURN result =
        SQLDriverConnect(dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, sizeof out, &length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result))
    {
        printf("%s: ", label);
        print_state(SQL_HANDLE_DBC, dbc);
        printf("\n");
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return SQL_NULL_HDBC;
    }
    return dbc;
}

static void step_disconnect(SQLHDBC dbc, SQLHSTMT statement)
{
    if (statement != SQL_NULL_HSTMT)
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
    }
    check(SQLDisconnect(dbc), SQL_HANDLE_DBC, dbc, "SQLDisconnect");
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
}

static SQLHSTMT step_statement(SQLHDBC dbc)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &statement), SQL_HANDLE_DBC, dbc, "SQLAllocHandle(STMT)");
    return statement;
}

static void step_connect_and_query(const char* connection, const char* sql)
{
    SQLHDBC dbc = step_connect(connection, "connect");
    if (dbc == SQL_NULL_HDBC)
    {
        return;
    }
    printf("connect: OK\n");
    SQLHSTMT statement = step_statement(dbc);
    if (!SQL_SUCCEEDED(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS)))
    {
        printf("query: ");
        print_state(SQL_HANDLE_STMT, statement);
        printf("\n");
        step_disconnect(dbc, statement);
        return;
    }
    SQLCHAR name[128];
    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (check(SQLDescribeCol(statement, 1, name, sizeof name, &nameLength, &type, &size, &digits, &nullable),
              SQL_HANDLE_STMT, statement, "SQLDescribeCol"))
    {
        printf("column: %d %lu\n", (int)type, (unsigned long)size);
    }
    char value[256] = {0};
    SQLLEN indicator = 0;
    if (check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch") &&
        check(SQLGetData(statement, 1, SQL_C_CHAR, value, sizeof value, &indicator), SQL_HANDLE_STMT, statement,
              "SQLGetData"))
    {
        printf("value: %s\n", indicator == SQL_NULL_DATA ? "NULL" : value);
    }
    step_disconnect(dbc, statement);
}

static void step_cells(const char* connection, const char* sql, const char* typeName)
{
    const SQLSMALLINT type = strcmp(typeName, "double") == 0  ? SQL_C_DOUBLE
                             : strcmp(typeName, "float") == 0 ? SQL_C_FLOAT
                             : strcmp(typeName, "char") == 0  ? SQL_C_CHAR
                                                              : 0;
    if (type == 0)
    {
        fail("cells: no C type %s", typeName);
        return;
    }
    SQLHDBC dbc = step_connect(connection, "cells");
    if (dbc == SQL_NULL_HDBC)
    {
        return;
    }
    SQLHSTMT statement = step_statement(dbc);
    SQLSMALLINT columns = 0;
    if (!check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") ||
        !check(SQLNumResultCols(statement, &columns), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        step_disconnect(dbc, statement);
        return;
    }
    for (SQLRETURN fetched; (fetched = SQLFetch(statement)) != SQL_NO_DATA;)
    {
        if (!check(fetched, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            break;
        }
        for (SQLUSMALLINT column = 1; column <= (SQLUSMALLINT)columns; ++column)
        {
            union
            {
                double d;
                float f;
                char text[64];
            } value;
            memset(&value, 0, sizeof value);
            SQLLEN indicator = 0;
            const SQLRETURN result = SQLGetData(statement, column, type, &value, sizeof value, &indicator);
            printf("cell: ");
            if (!SQL_SUCCEEDED(result))
            {
                print_state(SQL_HANDLE_STMT, statement);
            }
            else if (indicator == SQL_NULL_DATA)
            {
                printf("- NULL");
            }
            else if (type == SQL_C_CHAR)
            {
                printf("- %s", value.text);
            }
            else
            {
                printf("- ");
                print_number(type == SQL_C_DOUBLE ? value.d : (double)value.f, type == SQL_C_DOUBLE ? 17 : 9);
            }
            printf("\n");
        }
    }
    step_disconnect(dbc, statement);
}

static void step_param(const char* connection, const char* sql, const char* text)
{
    SQLHDBC dbc = step_connect(connection, "param");
    if (dbc == SQL_NULL_HDBC)
    {
        return;
    }
    SQLHSTMT statement = step_statement(dbc);
    SQLLEN length = (SQLLEN)strlen(text);
    check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DOUBLE, 15, 0, (SQLPOINTER)text, length,
                           &length),
          SQL_HANDLE_STMT, statement, "SQLBindParameter");
    SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS);
    printf("param: ");
    print_state(SQL_HANDLE_STMT, statement);
    printf("\n");
    step_disconnect(dbc, statement);
}

static void case_locale(int argc, char** argv)
{
    const char* name = setlocale(LC_ALL, "");
    if (name == NULL)
    {
        fail("setlocale(LC_ALL, \"\") refused the environment's locale");
        return;
    }
    printf("locale: %s %s\n", name, nl_langinfo(CODESET));
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    for (int i = 3; i < argc;)
    {
        const char* step = argv[i];
        if (strcmp(step, "connect") == 0 && i + 2 < argc)
        {
            step_connect_and_query(argv[i + 1], argv[i + 2]);
            i += 3;
        }
        else if (strcmp(step, "cells") == 0 && i + 3 < argc)
        {
            step_cells(argv[i + 1], argv[i + 2], argv[i + 3]);
            i += 4;
        }
        else if (strcmp(step, "param") == 0 && i + 3 < argc)
        {
            step_param(argv[i + 1], argv[i + 2], argv[i + 3]);
            i += 4;
        }
        else
        {
            fail("locale: no step %s with its arguments", step);
            break;
        }
    }
    SQLFreeHandle(SQL_HANDLE_ENV, s_env);
    s_env = SQL_NULL_HENV;
}

int locale_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "locale") == 0)
    {
        case_locale(argc, argv);
        return 1;
    }
    return 0;
}
