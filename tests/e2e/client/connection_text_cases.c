/* Connection strings and text at the boundary of the driver:
 *
 *   text-call FORM COMPLETION TEXT [SQL]
 *       one call with TEXT given with its explicit length: FORM is
 *       driver-connect, browse-connect (their ANSI forms), driver-connect-w,
 *       browse-connect-w (wide), connect-pwd or connect-pwd-w (SQLConnect to
 *       the data source named by the last argument, TEXT as the password), exec or
 *       exec-w (TEXT as the statement of SQLExecDirect on the connection
 *       string given as SQL), or, on a statement of that connection,
 *       catalog or catalog-w (TEXT as the table name, or the procedure's, of
 *       every catalog function in turn), current-catalog or
 *       current-catalog-w (SQLSetConnectAttr of SQL_ATTR_CURRENT_CATALOG),
 *       desc-name or desc-name-w (SQLSetDescField of the first parameter's
 *       SQL_DESC_NAME in the IPD), cursor-name or cursor-name-w
 *       (SQLSetCursorName); COMPLETION is noprompt, complete,
 *       complete-required or prompt, with no window. Prints the result and
 *       every diagnostic record (for catalog, "FUNCTION result: N" and the
 *       records of each function).
 *   statement-attrs-on-connection CONNECTION
 *       sets SQL_ATTR_QUERY_TIMEOUT on the connection with SQLSetConnectAttr
 *       and SQL_ATTR_MAX_ROWS with SQLSetConnectOption, as an ODBC 2
 *       application does; a statement made then starts with both, and one
 *       made after a reset of the connection (SQL_ATTR_RESET_CONNECTION)
 *       with their defaults.
 *   text-lengths CONNECTION FAILING-SQL
 *       the ANSI outputs that carry non-ASCII text, each read into no
 *       buffer, buffers that cut it and one that holds it: the length is the
 *       whole text's bytes every time, a cut keeps whole characters and says
 *       01004.
 *
 * Escapes in TEXT: "\0" a NUL, "\xHH" one byte (in wide text one code unit
 * of that value), "\uHHHH" one code unit of wide text (in 8-bit text the
 * three bytes it would take in UTF-8, which for a surrogate are not UTF-8),
 * "\\" a backslash. Everything else is UTF-8. */
#include "client.h"

#include <stdlib.h>
#include <string.h>

/* One piece of an argument: a character, or a raw byte or code unit. */
enum piece_kind
{
    PIECE_CHARACTER,
    PIECE_BYTE,
    PIECE_UNIT
};

static unsigned long hex_value(const char* digits, int count)
{
    char copy[9] = {0};
    memcpy(copy, digits, (size_t)count);
    return strtoul(copy, NULL, 16);
}

/* Appends one code unit of the manager's width. */
static size_t put_unit(unsigned char* out, size_t at, unsigned long unit)
{
    for (int b = 0; b < s_width; ++b)
    {
        out[at * (size_t)s_width + (size_t)b] = (unsigned char)(unit >> (8 * b));
    }
    return at + 1;
}

static size_t put_utf8(unsigned char* out, size_t at, unsigned long c)
{
    if (c < 0x80)
    {
        out[at++] = (unsigned char)c;
    }
    else if (c < 0x800)
    {
        out[at++] = (unsigned char)(0xC0 | (c >> 6));
        out[at++] = (unsigned char)(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out[at++] = (unsigned char)(0xE0 | (c >> 12));
        out[at++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
        out[at++] = (unsigned char)(0x80 | (c & 0x3F));
    }
    else
    {
        out[at++] = (unsigned char)(0xF0 | (c >> 18));
        out[at++] = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
        out[at++] = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
        out[at++] = (unsigned char)(0x80 | (c & 0x3F));
    }
    return at;
}

/* The next piece of the argument at *p, which moves past it. */
static enum piece_kind next_piece(const char** p, unsigned long* value)
{
    const unsigned char* s = (const unsigned char*)*p;
    if (s[0] == '\\' && s[1] == '0')
    {
        *value = 0;
        *p += 2;
        return PIECE_CHARACTER;
    }
    if (s[0] == '\\' && s[1] == '\\')
    {
        *value = '\\';
        *p += 2;
        return PIECE_CHARACTER;
    }
    if (s[0] == '\\' && s[1] == 'x')
    {
        *value = hex_value(*p + 2, 2);
        *p += 4;
        return PIECE_BYTE;
    }
    if (s[0] == '\\' && s[1] == 'u')
    {
        *value = hex_value(*p + 2, 4);
        *p += 6;
        return PIECE_UNIT;
    }
    int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : s[0] >= 0xC0 ? 1 : 0;
    unsigned long c = extra == 0 ? s[0] : (unsigned long)(s[0] & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i)
    {
        c = (c << 6) | (s[i] & 0x3F);
    }
    *value = c;
    *p += 1 + extra;
    return PIECE_CHARACTER;
}

/* The argument as 8-bit text (wide 0) or wide text of the manager's width,
 * terminated; *length receives its bytes or code units. free() it. */
static unsigned char* decode_text(const char* text, int wide, size_t* length)
{
    unsigned char* out = calloc(strlen(text) + 1, 4 * (size_t)s_width);
    size_t at = 0;
    for (const char* p = text; *p != 0;)
    {
        unsigned long value = 0;
        const enum piece_kind kind = next_piece(&p, &value);
        if (!wide)
        {
            at = kind == PIECE_BYTE ? (out[at] = (unsigned char)value, at + 1) : put_utf8(out, at, value);
        }
        else if (kind == PIECE_CHARACTER && value >= 0x10000 && s_width == 2)
        {
            at = put_unit(out, at, 0xD800 + ((value - 0x10000) >> 10));
            at = put_unit(out, at, 0xDC00 + ((value - 0x10000) & 0x3FF));
        }
        else
        {
            at = put_unit(out, at, value);
        }
    }
    *length = at;
    return out;
}

static SQLUSMALLINT completion_of(const char* name)
{
    return strcmp(name, "complete") == 0            ? SQL_DRIVER_COMPLETE
           : strcmp(name, "complete-required") == 0 ? SQL_DRIVER_COMPLETE_REQUIRED
           : strcmp(name, "prompt") == 0            ? SQL_DRIVER_PROMPT
                                                    : SQL_DRIVER_NOPROMPT;
}

static int allocate_connection(void)
{
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_env), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(ENV)"))
    {
        return 0;
    }
    SQLSetEnvAttr(s_env, SQL_ATTR_ODBC_VERSION, (SQLPOINTER)SQL_OV_ODBC3, 0);
    return check(SQLAllocHandle(SQL_HANDLE_DBC, s_env, &s_dbc), SQL_HANDLE_ENV, s_env, "SQLAllocHandle(DBC)");
}

static void free_connection(void)
{
    SQLFreeHandle(SQL_HANDLE_DBC, s_dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, s_env);
    s_dbc = SQL_NULL_HDBC;
    s_env = SQL_NULL_HENV;
}

/* ---- Text on a connected statement. */

static int is_statement_form(const char* form)
{
    static const char* const forms[] = {"exec", "catalog", "current-catalog", "desc-name", "cursor-name"};
    for (size_t i = 0; i < sizeof forms / sizeof forms[0]; ++i)
    {
        const size_t n = strlen(forms[i]);
        if (strncmp(form, forms[i], n) == 0 && (form[n] == 0 || strcmp(form + n, "-w") == 0))
        {
            return 1;
        }
    }
    return 0;
}

/* Every catalog function with the name as its table (or procedure) and
 * nothing else it can do without. */
static void catalog_calls(SQLHSTMT statement, unsigned char* name, size_t units, int wide)
{
    static const char* const functions[] = {
        "SQLTables", "SQLColumns", "SQLStatistics", "SQLPrimaryKeys", "SQLForeignKeys", "SQLProcedures",
        "SQLProcedureColumns", "SQLSpecialColumns", "SQLTablePrivileges", "SQLColumnPrivileges"};
    SQLWCHAR* w = (SQLWCHAR*)name;
    SQLCHAR* a = name;
    const SQLSMALLINT n = (SQLSMALLINT)units;
    for (size_t i = 0; i < sizeof functions / sizeof functions[0]; ++i)
    {
        SQLRETURN result = SQL_ERROR;
        switch (i)
        {
        case 0:
            result = wide ? SQLTablesW(statement, NULL, 0, NULL, 0, w, n, NULL, 0)
                          : SQLTables(statement, NULL, 0, NULL, 0, a, n, NULL, 0);
            break;
        case 1:
            result = wide ? SQLColumnsW(statement, NULL, 0, NULL, 0, w, n, NULL, 0)
                          : SQLColumns(statement, NULL, 0, NULL, 0, a, n, NULL, 0);
            break;
        case 2:
            result = wide ? SQLStatisticsW(statement, NULL, 0, NULL, 0, w, n, SQL_INDEX_ALL, SQL_QUICK)
                          : SQLStatistics(statement, NULL, 0, NULL, 0, a, n, SQL_INDEX_ALL, SQL_QUICK);
            break;
        case 3:
            result = wide ? SQLPrimaryKeysW(statement, NULL, 0, NULL, 0, w, n)
                          : SQLPrimaryKeys(statement, NULL, 0, NULL, 0, a, n);
            break;
        case 4:
            result = wide ? SQLForeignKeysW(statement, NULL, 0, NULL, 0, w, n, NULL, 0, NULL, 0, NULL, 0)
                          : SQLForeignKeys(statement, NULL, 0, NULL, 0, a, n, NULL, 0, NULL, 0, NULL, 0);
            break;
        case 5:
            result = wide ? SQLProceduresW(statement, NULL, 0, NULL, 0, w, n)
                          : SQLProcedures(statement, NULL, 0, NULL, 0, a, n);
            break;
        case 6:
            result = wide ? SQLProcedureColumnsW(statement, NULL, 0, NULL, 0, w, n, NULL, 0)
                          : SQLProcedureColumns(statement, NULL, 0, NULL, 0, a, n, NULL, 0);
            break;
        case 7:
            result = wide ? SQLSpecialColumnsW(statement, SQL_BEST_ROWID, NULL, 0, NULL, 0, w, n, SQL_SCOPE_CURROW,
                                               SQL_NULLABLE)
                          : SQLSpecialColumns(statement, SQL_BEST_ROWID, NULL, 0, NULL, 0, a, n, SQL_SCOPE_CURROW,
                                              SQL_NULLABLE);
            break;
        case 8:
            result = wide ? SQLTablePrivilegesW(statement, NULL, 0, NULL, 0, w, n)
                          : SQLTablePrivileges(statement, NULL, 0, NULL, 0, a, n);
            break;
        default:
            result = wide ? SQLColumnPrivilegesW(statement, NULL, 0, NULL, 0, w, n, NULL, 0)
                          : SQLColumnPrivileges(statement, NULL, 0, NULL, 0, a, n, NULL, 0);
            break;
        }
        printf("%s result: %d\n", functions[i], (int)result);
        print_diagnostics(SQL_HANDLE_STMT, statement, NULL);
        SQLFreeStmt(statement, SQL_CLOSE);
    }
}

/* One call of a statement form with TEXT (units of it) given with its
 * explicit length: in code units for names and statements, in bytes for
 * attribute and descriptor values. */
static void statement_form_call(const char* form, SQLHSTMT statement, unsigned char* in, size_t units, int wide)
{
    const SQLINTEGER bytes = (SQLINTEGER)(wide ? units * (size_t)s_width : units);
    SQLRETURN result = SQL_ERROR;
    SQLSMALLINT type = SQL_HANDLE_STMT;
    SQLHANDLE handle = statement;
    if (strncmp(form, "catalog", 7) == 0)
    {
        catalog_calls(statement, in, units, wide);
        return;
    }
    if (strncmp(form, "exec", 4) == 0)
    {
        result = wide ? SQLExecDirectW(statement, (SQLWCHAR*)in, (SQLINTEGER)units)
                      : SQLExecDirect(statement, in, (SQLINTEGER)units);
    }
    else if (strncmp(form, "current-catalog", 15) == 0)
    {
        type = SQL_HANDLE_DBC;
        handle = s_dbc;
        result = wide ? SQLSetConnectAttrW(s_dbc, SQL_ATTR_CURRENT_CATALOG, in, bytes)
                      : SQLSetConnectAttr(s_dbc, SQL_ATTR_CURRENT_CATALOG, in, bytes);
    }
    else if (strncmp(form, "desc-name", 9) == 0)
    {
        static SQLCHAR value[16];
        static SQLLEN indicator = SQL_NTS;
        SQLHDESC ipd = SQL_NULL_HDESC;
        if (!check(SQLBindParameter(statement, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 10, 0, value, sizeof value,
                                    &indicator),
                   SQL_HANDLE_STMT, statement, "SQLBindParameter") ||
            !check(SQLGetStmtAttr(statement, SQL_ATTR_IMP_PARAM_DESC, &ipd, 0, NULL), SQL_HANDLE_STMT, statement,
                   "SQLGetStmtAttr(SQL_ATTR_IMP_PARAM_DESC)"))
        {
            return;
        }
        type = SQL_HANDLE_DESC;
        handle = ipd;
        result = wide ? SQLSetDescFieldW(ipd, 1, SQL_DESC_NAME, in, bytes)
                      : SQLSetDescField(ipd, 1, SQL_DESC_NAME, in, bytes);
    }
    else
    {
        result = wide ? SQLSetCursorNameW(statement, (SQLWCHAR*)in, (SQLSMALLINT)units)
                      : SQLSetCursorName(statement, in, (SQLSMALLINT)units);
    }
    printf("result: %d\n", (int)result);
    print_diagnostics(type, handle, NULL);
}

static void case_text_call(const char* form, const char* completion, const char* text, const char* connection)
{
    if (!allocate_connection())
    {
        return;
    }
    const int wide = strstr(form, "-w") != NULL;
    size_t units = 0;
    unsigned char* in = decode_text(text, wide, &units);
    unsigned char out[8192];
    SQLSMALLINT length = -1;
    SQLRETURN result = SQL_ERROR;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    const SQLSMALLINT room = (SQLSMALLINT)(wide ? sizeof out / (size_t)s_width : sizeof out);
    if (strncmp(form, "driver-connect", 14) == 0)
    {
        result = wide ? SQLDriverConnectW(s_dbc, NULL, (SQLWCHAR*)in, (SQLSMALLINT)units, (SQLWCHAR*)out, room,
                                          &length, completion_of(completion))
                      : SQLDriverConnect(s_dbc, NULL, in, (SQLSMALLINT)units, out, room, &length,
                                         completion_of(completion));
    }
    else if (strncmp(form, "browse-connect", 14) == 0)
    {
        result = wide ? SQLBrowseConnectW(s_dbc, (SQLWCHAR*)in, (SQLSMALLINT)units, (SQLWCHAR*)out, room, &length)
                      : SQLBrowseConnect(s_dbc, in, (SQLSMALLINT)units, out, room, &length);
    }
    else if (strncmp(form, "connect-pwd", 11) == 0 && wide)
    {
        unsigned char* server = widen(connection);
        unsigned char* user = widen("someone");
        result = SQLConnectW(s_dbc, (SQLWCHAR*)server, SQL_NTS, (SQLWCHAR*)user, SQL_NTS, (SQLWCHAR*)in,
                             (SQLSMALLINT)units);
        free(user);
        free(server);
    }
    else if (strncmp(form, "connect-pwd", 11) == 0)
    {
        result = SQLConnect(s_dbc, (SQLCHAR*)connection, SQL_NTS, (SQLCHAR*)"someone", SQL_NTS, in,
                            (SQLSMALLINT)units);
    }
    else if (is_statement_form(form))
    {
        result = SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, room, &length, SQL_DRIVER_NOPROMPT);
        if (check(result, SQL_HANDLE_DBC, s_dbc, "SQLDriverConnect") &&
            check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
        {
            statement_form_call(form, statement, in, units, wide);
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            SQLDisconnect(s_dbc);
        }
        free(in);
        free_connection();
        return;
    }
    else
    {
        fail("unknown form %s", form);
    }
    printf("result: %d\n", (int)result);
    print_diagnostics(SQL_HANDLE_DBC, s_dbc, NULL);
    if (result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO || result == SQL_NEED_DATA)
    {
        SQLDisconnect(s_dbc);
    }
    free(in);
    free_connection();
}

/* ---- The ANSI lengths. */

/* One ANSI output: writes into buffer (null, or size bytes) and stores the
 * whole text's length. */
typedef SQLRETURN (*text_output)(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length);

static size_t utf8_size(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

/* Reads the output into no buffer, into buffers that cut it (one of them in
 * the middle of its first non-ASCII character, one of 50 bytes when it is
 * longer) and into one just large enough; judges every reading against the
 * whole text. */
static void check_lengths(const char* what, text_output output, void* context)
{
    SQLCHAR whole[4096];
    SQLLEN length = -1;
    memset(whole, 0, sizeof whole);
    SQLRETURN result = output(context, whole, (SQLSMALLINT)sizeof whole, &length);
    if (!SQL_SUCCEEDED(result))
    {
        fail("%s: returned %d", what, (int)result);
        return;
    }
    const size_t bytes = strlen((const char*)whole);
    const char* wide = NULL;
    for (const char* c = (const char*)whole; *c != 0; ++c)
    {
        if ((unsigned char)*c >= 0xC0)
        {
            wide = c;
            break;
        }
    }
    if (wide == NULL || length != (SQLLEN)bytes)
    {
        fail("%s: '%s' (%zu bytes) holds no character beyond ASCII, or its length says %ld", what, (const char*)whole,
             bytes, (long)length);
        return;
    }
    int checks = 0;
    length = -1;
    result = output(context, NULL, 0, &length);
    ++checks;
    if (!SQL_SUCCEEDED(result) || length != (SQLLEN)bytes)
    {
        fail("%s: without a buffer returned %d with length %ld, not %zu", what, (int)result, (long)length, bytes);
    }
    const size_t sizes[] = {1, (size_t)(wide - (const char*)whole) + 2, 50, bytes, bytes + 1};
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i)
    {
        const size_t size = sizes[i];
        if (size > bytes + 1 || (size == 50 && bytes < 50))
        {
            continue;
        }
        SQLCHAR buffer[4096];
        memset(buffer, 0xEE, sizeof buffer);
        length = -1;
        result = output(context, buffer, (SQLSMALLINT)size, &length);
        ++checks;
        const size_t kept = strnlen((const char*)buffer, size);
        const int cut = size <= bytes;
        if (length != (SQLLEN)bytes)
        {
            fail("%s: into %zu bytes the length says %ld, not %zu", what, size, (long)length, bytes);
        }
        if (cut ? result != SQL_SUCCESS_WITH_INFO : !SQL_SUCCEEDED(result))
        {
            fail("%s: into %zu bytes returned %d", what, size, (int)result);
        }
        if (kept >= size || buffer[size] != 0xEE || memcmp(buffer, whole, kept) != 0)
        {
            fail("%s: into %zu bytes wrote '%.*s' (%zu bytes), not a terminated prefix within the buffer", what, size,
                 (int)kept, (const char*)buffer, kept);
        }
        else if (kept < bytes && ((whole[kept] & 0xC0) == 0x80 || kept + utf8_size(whole[kept]) <= size - 1))
        {
            fail("%s: into %zu bytes kept %zu bytes, not the whole characters that fit", what, size, kept);
        }
    }
    printf("%s: %zu bytes, %d readings\n", what, bytes, checks);
}

struct lengths_context
{
    const char* connection;
    SQLHSTMT statement;
    const char* text;
};

static SQLRETURN lengths_driver_connect(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    const SQLRETURN result =
        SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)c->connection, SQL_NTS, buffer, size, &small, SQL_DRIVER_NOPROMPT);
    *length = small;
    if (SQL_SUCCEEDED(result))
    {
        SQLDisconnect(s_dbc);
    }
    return result;
}

static SQLRETURN lengths_browse_connect(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    SQLRETURN result = SQLBrowseConnect(s_dbc, (SQLCHAR*)c->connection, SQL_NTS, buffer, size, &small);
    *length = small;
    if (result == SQL_NEED_DATA)
    {
        /* A complete string that does not fit does not connect: the cut is said all the same. */
        SQLCHAR state[6] = {0};
        SQLINTEGER native = 0;
        SQLSMALLINT ignored = 0;
        SQLGetDiagRec(SQL_HANDLE_DBC, s_dbc, 1, state, &native, NULL, 0, &ignored);
        result = strcmp((const char*)state, "01004") == 0 ? SQL_SUCCESS_WITH_INFO : SQL_ERROR;
    }
    SQLDisconnect(s_dbc);
    return result;
}

static SQLRETURN lengths_diag_rec(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLCHAR state[6];
    SQLINTEGER native = 0;
    SQLSMALLINT small = -1;
    const SQLRETURN result = SQLGetDiagRec(SQL_HANDLE_STMT, c->statement, 1, state, &native, buffer, size, &small);
    *length = small;
    return result;
}

static SQLRETURN lengths_diag_field(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    const SQLRETURN result =
        SQLGetDiagField(SQL_HANDLE_STMT, c->statement, 1, SQL_DIAG_MESSAGE_TEXT, buffer, size, &small);
    *length = small;
    return result;
}

static SQLRETURN lengths_info(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    (void)context;
    SQLSMALLINT small = -1;
    const SQLRETURN result = SQLGetInfo(s_dbc, SQL_DATABASE_NAME, buffer, size, &small);
    *length = small;
    return result;
}

static SQLRETURN lengths_connect_attr(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    (void)context;
    SQLINTEGER integer = -1;
    const SQLRETURN result = SQLGetConnectAttr(s_dbc, SQL_ATTR_CURRENT_CATALOG, buffer, size, &integer);
    *length = integer;
    return result;
}

static SQLRETURN lengths_native_sql(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLINTEGER integer = -1;
    const SQLRETURN result = SQLNativeSql(s_dbc, (SQLCHAR*)c->text, SQL_NTS, buffer, size, &integer);
    *length = integer;
    return result;
}

static SQLRETURN lengths_describe_col(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    SQLSMALLINT type = 0;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    const SQLRETURN result =
        SQLDescribeCol(c->statement, 1, buffer, size, &small, &type, &columnSize, &digits, &nullable);
    *length = small;
    return result;
}

static SQLRETURN lengths_col_attribute(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    const SQLRETURN result = SQLColAttribute(c->statement, 1, SQL_DESC_NAME, buffer, size, &small, NULL);
    *length = small;
    return result;
}

static SQLRETURN lengths_desc_field(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLHDESC descriptor = SQL_NULL_HDESC;
    SQLGetStmtAttr(c->statement, SQL_ATTR_IMP_ROW_DESC, &descriptor, 0, NULL);
    SQLINTEGER integer = -1;
    const SQLRETURN result = SQLGetDescField(descriptor, 1, SQL_DESC_NAME, buffer, size, &integer);
    *length = integer;
    return result;
}

static SQLRETURN lengths_cursor_name(void* context, SQLCHAR* buffer, SQLSMALLINT size, SQLLEN* length)
{
    const struct lengths_context* c = context;
    SQLSMALLINT small = -1;
    const SQLRETURN result = SQLGetCursorName(c->statement, buffer, size, &small);
    *length = small;
    return result;
}

/* failingSql: a statement that fails with a message holding non-ASCII text
 * (the diagnostic read). */
static void case_text_lengths(const char* connection, const char* failingSql)
{
    if (!allocate_connection())
    {
        return;
    }
    struct lengths_context context = {connection, SQL_NULL_HSTMT, NULL};
    check_lengths("SQLDriverConnect", lengths_driver_connect, &context);
    check_lengths("SQLBrowseConnect", lengths_browse_connect, &context);
    SQLCHAR out[4096];
    SQLSMALLINT outLength = 0;
    if (!check(SQLDriverConnect(s_dbc, NULL, (SQLCHAR*)connection, SQL_NTS, out, sizeof out, &outLength,
                                SQL_DRIVER_NOPROMPT),
               SQL_HANDLE_DBC, s_dbc, "SQLDriverConnect"))
    {
        free_connection();
        return;
    }
    check(SQLSetConnectAttr(s_dbc, SQL_ATTR_CURRENT_CATALOG, (SQLPOINTER) "catalogue_\xc3\xa9t\xc3\xa9", SQL_NTS),
          SQL_HANDLE_DBC, s_dbc, "SQLSetConnectAttr(SQL_ATTR_CURRENT_CATALOG)");
    check_lengths("SQLGetInfo(SQL_DATABASE_NAME)", lengths_info, &context);
    check_lengths("SQLGetConnectAttr(SQL_ATTR_CURRENT_CATALOG)", lengths_connect_attr, &context);
    context.text = "SELECT 'd\xc3\xa9j\xc3\xa0 vu \xe2\x82\xac' AS r\xc3\xa9sum\xc3\xa9";
    check_lengths("SQLNativeSql", lengths_native_sql, &context);

    check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &context.statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)");
    if (check(SQLExecDirect(context.statement, (SQLCHAR*)context.text, SQL_NTS), SQL_HANDLE_STMT, context.statement,
              "SQLExecDirect"))
    {
        check_lengths("SQLDescribeCol", lengths_describe_col, &context);
        check_lengths("SQLColAttribute(SQL_DESC_NAME)", lengths_col_attribute, &context);
        check_lengths("SQLGetDescField(SQL_DESC_NAME)", lengths_desc_field, &context);
    }
    SQLCloseCursor(context.statement);
    if (check(SQLSetCursorName(context.statement, (SQLCHAR*)"curseur_\xc3\xa9t\xc3\xa9", SQL_NTS), SQL_HANDLE_STMT,
              context.statement, "SQLSetCursorName"))
    {
        check_lengths("SQLGetCursorName", lengths_cursor_name, &context);
    }
    if (SQLExecDirect(context.statement, (SQLCHAR*)failingSql, SQL_NTS) == SQL_ERROR)
    {
        check_lengths("SQLGetDiagRec", lengths_diag_rec, &context);
        check_lengths("SQLGetDiagField(SQL_DIAG_MESSAGE_TEXT)", lengths_diag_field, &context);
    }
    else
    {
        fail("%s did not fail", failingSql);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, context.statement);
    SQLDisconnect(s_dbc);
    free_connection();
}

/* ---- Statement attributes set on the connection. */

/* A new statement's SQL_ATTR_QUERY_TIMEOUT and SQL_ATTR_MAX_ROWS, printed
 * after `when`; fails unless they are the two given. */
static void check_new_statement(const char* when, SQLULEN timeout, SQLULEN rows)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    SQLULEN values[2] = {99, 99};
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        return;
    }
    check(SQLGetStmtAttr(statement, SQL_ATTR_QUERY_TIMEOUT, &values[0], 0, NULL), SQL_HANDLE_STMT, statement,
          "SQLGetStmtAttr(SQL_ATTR_QUERY_TIMEOUT)");
    check(SQLGetStmtAttr(statement, SQL_ATTR_MAX_ROWS, &values[1], 0, NULL), SQL_HANDLE_STMT, statement,
          "SQLGetStmtAttr(SQL_ATTR_MAX_ROWS)");
    printf("%s: query timeout %lu, max rows %lu\n", when, (unsigned long)values[0], (unsigned long)values[1]);
    if (values[0] != timeout || values[1] != rows)
    {
        fail("%s: a new statement has query timeout %lu and max rows %lu, not %lu and %lu", when,
             (unsigned long)values[0], (unsigned long)values[1], (unsigned long)timeout, (unsigned long)rows);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
}

static void case_statement_attrs_on_connection(const char* connection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    check_new_statement("before", 0, 0);
    check(SQLSetConnectAttr(s_dbc, SQL_ATTR_QUERY_TIMEOUT, (SQLPOINTER)7, 0), SQL_HANDLE_DBC, s_dbc,
          "SQLSetConnectAttr(SQL_ATTR_QUERY_TIMEOUT)");
    check(SQLSetConnectOption(s_dbc, SQL_MAX_ROWS, 5), SQL_HANDLE_DBC, s_dbc, "SQLSetConnectOption(SQL_MAX_ROWS)");
    check_new_statement("set on the connection", 7, 5);
    check(SQLSetConnectAttr(s_dbc, SQL_ATTR_RESET_CONNECTION, (SQLPOINTER)SQL_RESET_CONNECTION_YES, 0),
          SQL_HANDLE_DBC, s_dbc, "SQLSetConnectAttr(SQL_ATTR_RESET_CONNECTION)");
    check_new_statement("after a reset", 0, 0);
    disconnect();
}

int connection_text_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "text-call") == 0 && argc > 5)
    {
        case_text_call(argv[3], argv[4], argv[5], argc > 6 ? argv[6] : "");
        return 1;
    }
    if (strcmp(name, "statement-attrs-on-connection") == 0 && argc > 3)
    {
        case_statement_attrs_on_connection(argv[3]);
        return 1;
    }
    if (strcmp(name, "text-lengths") == 0 && argc > 4)
    {
        case_text_lengths(argv[3], argv[4]);
        return 1;
    }
    return 0;
}
