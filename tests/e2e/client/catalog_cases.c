/* The catalog functions' cases.
 *
 *   odbc_client WIDTH catalog-calls CONNECTION [one]
 *       reads calls from standard input, one a line, fields separated by tabs:
 *       FUNCTION FORM METADATA-ID ARGUMENT..., FUNCTION "tables" (catalog,
 *       schema, table, types) or "columns" (catalog, schema, table, column),
 *       FORM "A" (the ANSI function, UTF-8 text) or "W" (the wide one),
 *       METADATA-ID 0 or 1 (SQL_ATTR_METADATA_ID), an argument "\N" for a null
 *       pointer; "\q" in an argument stands for the connection's identifier
 *       quote character. Each call has a connection of its own, or with
 *       "one" all calls run in turn on one connection (a statement each). Prints
 *       "quote Q", then for each call "call N", the
 *       SQLSTATE of a failure or the rows' first three (tables) or four
 *       (columns) cells as UTF-8 ("\N" for NULL), each row after "row", and
 *       "end".
 *   odbc_client WIDTH catalog-types CONNECTION VERSION
 *       under ODBC VERSION (2 or 3), every catalog result set's columns as
 *       SQLDescribeCol gives them against ODBC's table of that version (name,
 *       SQL type, nullability, order), and NUM_PREC_RADIX of SQLColumns bound
 *       as SQL_C_DEFAULT into the two bytes a SMALLINT takes. */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "client.h"

/* Wide text of the manager's width from UTF-8, terminated; free() it. */
static unsigned char* widen_utf8(const char* text, SQLSMALLINT* units)
{
    const unsigned char* in = (const unsigned char*)text;
    size_t length = strlen(text);
    /* A character takes at most two units, so 2 * length units hold any text. calloc's zeros leave
       the terminating unit in place, also for an empty text. */
    unsigned char* out = calloc(2 * length + 1, (size_t)s_width);
    size_t count = 0;
    for (size_t i = 0; i < length;)
    {
        unsigned long point = in[i];
        /* The lead byte gives the number of continuation bytes and the mask of its own payload
           bits. 0xE2 has two bytes after it and keeps 0x02; E2 82 AC then grows through 0x82 to
           0x20AC. */
        size_t extra = point >= 0xF0 ? 3 : point >= 0xE0 ? 2 : point >= 0xC0 ? 1 : 0;
        point &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        /* The test against length keeps a sequence cut off at the end of the text from being read
           past its terminator. */
        for (size_t k = 1; k <= extra && i + k < length; ++k)
        {
            point = (point << 6) | (in[i + k] & 0x3F);
        }
        i += extra + 1;
        unsigned long pieces[2] = {point, 0};
        size_t n = 1;
        /* At a width of 2 a point above 0xFFFF becomes a surrogate pair: 0x1F600 less 0x10000 is
           0xF600, whose upper bits 0x3D make 0xD83D and whose lower ten bits 0x200 make 0xDE00. At
           a width of 4 the point stays one unit. */
        if (s_width == 2 && point > 0xFFFF)
        {
            pieces[0] = 0xD800 + ((point - 0x10000) >> 10);
            pieces[1] = 0xDC00 + ((point - 0x10000) & 0x3FF);
            n = 2;
        }
        for (size_t p = 0; p < n; ++p, ++count)
        {
            /* Units are written low byte first: 0x20AC at a width of 2 becomes AC 20. unit_at
               reads them back in the same order, so the two must change together. */
            for (int b = 0; b < s_width; ++b)
            {
                out[count * (size_t)s_width + (size_t)b] = (unsigned char)(pieces[p] >> (8 * b));
            }
        }
    }
    *units = (SQLSMALLINT)count;
    return out;
}

/* Builds unit i from its highest byte down to its lowest, the reverse of how widen_utf8 stores it.
   Reading byte by byte lets the text sit in a plain byte buffer of any alignment and serves both
   widths. */
static unsigned long unit_at(const unsigned char* wide, size_t i)
{
    unsigned long unit = 0;
    for (int b = s_width - 1; b >= 0; --b)
    {
        unit = (unit << 8) | wide[i * (size_t)s_width + (size_t)b];
    }
    return unit;
}

/* UTF-8 of wide text of the manager's width (units of it), terminated. */
static void narrow_utf8(const unsigned char* wide, size_t units, char* out, size_t room)
{
    size_t at = 0;
    /* A character adds at most four bytes, so the margin of five leaves room for it and for the
       terminator. Text too long for `out` is cut between characters, not inside one. */
    for (size_t i = 0; i < units && at + 5 < room; ++i)
    {
        unsigned long point = unit_at(wide, i);
        /* Joins a surrogate pair and steps over its second unit: D83D DE00 gives 0x10000 + 0xF400
           + 0x200 = 0x1F600. A high surrogate in the last unit has no partner to read and is
           encoded by itself as three bytes. */
        if (s_width == 2 && point >= 0xD800 && point < 0xDC00 && i + 1 < units)
        {
            point = 0x10000 + ((point - 0xD800) << 10) + (unit_at(wide, ++i) - 0xDC00);
        }
        if (point < 0x80)
        {
            out[at++] = (char)point;
        }
        else if (point < 0x800)
        {
            out[at++] = (char)(0xC0 | (point >> 6));
            out[at++] = (char)(0x80 | (point & 0x3F));
        }
        else if (point < 0x10000)
        {
            /* 0x20AC, for example, comes out as E2 82 AC: its top four bits, then two groups of
               six. */
            out[at++] = (char)(0xE0 | (point >> 12));
            out[at++] = (char)(0x80 | ((point >> 6) & 0x3F));
            out[at++] = (char)(0x80 | (point & 0x3F));
        }
        else
        {
            out[at++] = (char)(0xF0 | (point >> 18));
            out[at++] = (char)(0x80 | ((point >> 12) & 0x3F));
            out[at++] = (char)(0x80 | ((point >> 6) & 0x3F));
            out[at++] = (char)(0x80 | (point & 0x3F));
        }
    }
    out[at] = 0;
}

/* One cell as UTF-8; "\N" for NULL. */
static int cell_text(SQLHSTMT statement, SQLUSMALLINT column, int wide, char* out, size_t room)
{
    unsigned char buffer[4096];
    SQLLEN indicator = 0;
    /* The buffer size is in bytes for wide text too. Four bytes are held back from the driver, the
       size of one unit at the larger width. */
    SQLRETURN result = SQLGetData(statement, column, wide ? SQL_C_WCHAR : SQL_C_CHAR, buffer, sizeof buffer - 4,
                                  &indicator);
    if (!check(result, SQL_HANDLE_STMT, statement, "SQLGetData"))
    {
        return 0;
    }
    /* This test has to come before the indicator is used as a length: SQL_NULL_DATA is negative
       and would turn into a huge unit count below. */
    if (indicator == SQL_NULL_DATA)
    {
        snprintf(out, room, "\\N");
    }
    else if (wide)
    {
        /* The indicator counts bytes while narrow_utf8 takes units, so 12 bytes at a width of 2
           are 6 units. */
        narrow_utf8(buffer, (size_t)indicator / (size_t)s_width, out, room);
    }
    else
    {
        snprintf(out, room, "%.*s", (int)indicator, (const char*)buffer);
    }
    return 1;
}

/* The argument as the call passes it: NULL for "\N", "\q" made the quote. */
static char* argument(const char* field, const char* quote)
{
    /* Just a field that is "\N" as a whole becomes a null pointer. An empty field stays an empty
       string, which ODBC's catalog functions tell apart from a null one. */
    if (strcmp(field, "\\N") == 0)
    {
        return NULL;
    }
    /* The two characters of "\q" may grow to the seven that the caller's quote[8] can hold, which
       is within four bytes for each character of the field; the extra byte is for the terminator.
       The caller frees the result. */
    char* out = malloc(strlen(field) * 4 + 1);
    size_t at = 0;
    for (const char* p = field; *p != 0; ++p)
    {
        /* Reading p[1] is fine at the last character too, where it is the terminator. A backslash
           before anything but "q" is copied as it stands. */
        if (p[0] == '\\' && p[1] == 'q')
        {
            at += (size_t)sprintf(out + at, "%s", quote);
            ++p;
        }
        else
        {
            out[at++] = *p;
        }
    }
    out[at] = 0;
    return out;
}

/* Passes the four arguments to SQLColumns or SQLTables in the ANSI or the wide form. `given` stays
   the caller's; the wide copies are made and freed in here. */
static SQLRETURN call_catalog(SQLHSTMT statement, int columns, int wide, char** given)
{
    if (!wide)
    {
        /* The ANSI form hands over the strings themselves with SQL_NTS, so the driver finds their
           ends; a null pointer goes through unchanged. */
        SQLCHAR* a[4];
        for (int i = 0; i < 4; ++i)
        {
            a[i] = (SQLCHAR*)given[i];
        }
        return columns ? SQLColumns(statement, a[0], SQL_NTS, a[1], SQL_NTS, a[2], SQL_NTS, a[3], SQL_NTS)
                       : SQLTables(statement, a[0], SQL_NTS, a[1], SQL_NTS, a[2], SQL_NTS, a[3], SQL_NTS);
    }
    unsigned char* w[4];
    SQLSMALLINT n[4];
    for (int i = 0; i < 4; ++i)
    {
        /* A null argument stays a null pointer with length 0 and is not widened; an empty one
           becomes a real pointer with length 0, so the two still differ for the driver. */
        n[i] = 0;
        w[i] = given[i] == NULL ? NULL : widen_utf8(given[i], &n[i]);
    }
    /* Lengths in characters of the manager's width, not SQL_NTS: a name is
     * given exactly as long as it is. */
    const SQLRETURN result =
        columns ? SQLColumnsW(statement, (SQLWCHAR*)w[0], n[0], (SQLWCHAR*)w[1], n[1], (SQLWCHAR*)w[2], n[2],
                              (SQLWCHAR*)w[3], n[3])
                : SQLTablesW(statement, (SQLWCHAR*)w[0], n[0], (SQLWCHAR*)w[1], n[1], (SQLWCHAR*)w[2], n[2],
                             (SQLWCHAR*)w[3], n[3]);
    /* Catalog arguments are input for the duration of the call, unlike bound parameters, so the
       copies can go before any row is fetched. free() accepts the null ones. */
    for (int i = 0; i < 4; ++i)
    {
        free(w[i]);
    }
    return result;
}

/* One call of the line's fields on a statement of its own: on a connection
 * of its own (`connection`), so that what the calls before it left in the
 * connection's caches plays no part, or (`connection` NULL) on the open one. */
static void catalog_call(const char* connection, char** fields, const char* quote)
{
    if (connection != NULL && !connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    /* When no statement can be had, the connection is closed only if this call opened it; a shared
       one is still needed for the lines that follow. */
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)"))
    {
        if (connection != NULL)
        {
            disconnect();
        }
        return;
    }
    const int columns = strcmp(fields[0], "columns") == 0;
    const int wide = strcmp(fields[1], "W") == 0;
    /* Has to precede the catalog call, since it decides whether the arguments are read as
       identifiers or as search patterns. It is set on the statement, so on a shared connection one
       line's choice does not carry over to the next. */
    SQLSetStmtAttr(statement, SQL_ATTR_METADATA_ID, (SQLPOINTER)(SQLULEN)(fields[2][0] == '1' ? SQL_TRUE : SQL_FALSE),
                   0);
    char* given[4];
    for (int i = 0; i < 4; ++i)
    {
        /* The arguments follow FUNCTION, FORM and METADATA-ID, so they are fields 3 to 6; the
           caller has made sure that there are seven fields. */
        given[i] = argument(fields[3 + i], quote);
    }
    const SQLRETURN result = call_catalog(statement, columns, wide, given);
    for (int i = 0; i < 4; ++i)
    {
        free(given[i]);
    }
    /* A refused call is an outcome to be compared, so its SQLSTATE goes to the output and the run
       goes on with the next line. */
    if (!SQL_SUCCEEDED(result))
    {
        char state[6] = {0};
        print_diagnostics(SQL_HANDLE_STMT, statement, state);
        printf("state %s\n", state);
    }
    else
    {
        SQLRETURN fetched;
        /* SQL_NO_DATA is tested first so that the normal end of the rows does not reach check().
           Any other failing fetch is reported and ends the loop. */
        while ((fetched = SQLFetch(statement)) != SQL_NO_DATA && check(fetched, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            printf("row");
            /* The cells are read in ascending column order, the order that SQLGetData can count on
               with any driver. A cell that fails leaves its row short, and the outer loop goes on
               to the next row. */
            for (SQLUSMALLINT column = 1; column <= (columns ? 4 : 3); ++column)
            {
                char text[4096];
                if (!cell_text(statement, column, wide, text, sizeof text))
                {
                    break;
                }
                printf("\x1f%s", text);
            }
            printf("\n");
        }
    }
    /* The statement goes before the connection it was allocated on. */
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    if (connection != NULL)
    {
        disconnect();
    }
}

/* Opens a connection in either mode, because the quote character has to be known before the first
   argument is expanded. It then stays open for all lines, or is closed so that catalog_call can
   open one for each line. */
static void case_catalog_calls(const char* connection, int oneConnection)
{
    if (!connect_ansi(connection))
    {
        return;
    }
    /* argument() sizes its output on this quote having at most seven characters; a larger buffer
       here needs a larger factor there. */
    char quote[8] = {0};
    SQLSMALLINT quoteLength = 0;
    check(SQLGetInfo(s_dbc, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &quoteLength), SQL_HANDLE_DBC, s_dbc,
          "SQLGetInfo(SQL_IDENTIFIER_QUOTE_CHAR)");
    printf("quote %s\n", quote);
    /* The calls work through the shared s_dbc, so this connection is closed before catalog_call
       connects anew. */
    if (!oneConnection)
    {
        disconnect();
    }
    char line[4096];
    for (int index = 1; fgets(line, sizeof line, stdin) != NULL; ++index)
    {
        /* Cuts the line feed off, and does no harm to a last line that came without one. */
        line[strcspn(line, "\n")] = 0;
        /* Seven fields are wanted; the eighth slot lets a line with too many be counted as 8 and
           refused, where seven slots would leave the surplus inside the last argument. */
        char* fields[8] = {0};
        int count = 0;
        /* Splits at each single tab, so that two tabs in a row give an empty field. strtok would
           merge them and lose an empty argument. */
        for (char* p = line; count < 8;)
        {
            fields[count++] = p;
            char* tab = strchr(p, '\t');
            if (tab == NULL)
            {
                break;
            }
            *tab = 0;
            p = tab + 1;
        }
        printf("call %d\n", index);
        /* A malformed line is reported and skipped. Its "call N" is already out but no "end"
           follows, and the numbering of later calls still matches the input lines. */
        if (count != 7)
        {
            fail("line %d has %d fields, not 7", index, count);
            continue;
        }
        catalog_call(oneConnection ? NULL : connection, fields, quote);
        printf("end\n");
    }
    if (oneConnection)
    {
        disconnect();
    }
}

/* ODBC's result-set columns of the catalog functions: the ODBC 3 name, the
 * ODBC 2 name where it differs (columns that ODBC 2 did not have keep their
 * ODBC 3 name), the type ('V' varchar, 'C' char, 'S' smallint, 'I' integer,
 * 'N' either of the two, where ODBC leaves the type to the driver) and 1 where
 * ODBC says "not NULL". */
struct odbc_column
{
    /* A null name marks the end of a table. */
    const char* name;
    /* NULL when the column has the same name under both versions. */
    const char* odbc2;
    char type;
    int notNull;
};

/* Each table has to end with this entry, since check_columns finds the number of columns by
   walking to it. */
#define END_OF_COLUMNS {NULL, NULL, 0, 0}

/* The order of entries is part of what is checked: entry i is compared with result column i + 1.
   TABLE_NAME may be NULL here, unlike in s_columns, because the lists of catalogs, schemas and
   table types share this result set and have no table to name. */
static const struct odbc_column s_tables[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0}, {"TABLE_NAME", NULL, 'V', 0},
    {"TABLE_TYPE", NULL, 'V', 0},             {"REMARKS", NULL, 'V', 0},              END_OF_COLUMNS};
/* NUM_PREC_RADIX is the tenth entry, and check_radix_binding binds it by that number. */
static const struct odbc_column s_columns[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0},
    {"TABLE_NAME", NULL, 'V', 1},             {"COLUMN_NAME", NULL, 'V', 1},
    {"DATA_TYPE", NULL, 'S', 1},              {"TYPE_NAME", NULL, 'V', 1},
    {"COLUMN_SIZE", "PRECISION", 'I', 0},     {"BUFFER_LENGTH", "LENGTH", 'I', 0},
    {"DECIMAL_DIGITS", "SCALE", 'S', 0},      {"NUM_PREC_RADIX", "RADIX", 'S', 0},
    {"NULLABLE", NULL, 'S', 1},               {"REMARKS", NULL, 'V', 0},
    {"COLUMN_DEF", NULL, 'V', 0},             {"SQL_DATA_TYPE", NULL, 'S', 1},
    {"SQL_DATETIME_SUB", NULL, 'S', 0},       {"CHAR_OCTET_LENGTH", NULL, 'I', 0},
    {"ORDINAL_POSITION", NULL, 'I', 1},       {"IS_NULLABLE", NULL, 'V', 0},
    END_OF_COLUMNS};
/* Everything that describes an index may be NULL, since a row can also hold the statistics of the
   table itself. ASC_OR_DESC is the one fixed CHAR column among these tables. */
static const struct odbc_column s_statistics[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0},
    {"TABLE_NAME", NULL, 'V', 1},             {"NON_UNIQUE", NULL, 'S', 0},
    {"INDEX_QUALIFIER", NULL, 'V', 0},        {"INDEX_NAME", NULL, 'V', 0},
    {"TYPE", NULL, 'S', 1},                   {"ORDINAL_POSITION", "SEQ_IN_INDEX", 'S', 0},
    {"COLUMN_NAME", NULL, 'V', 0},            {"ASC_OR_DESC", "COLLATION", 'C', 0},
    {"CARDINALITY", NULL, 'I', 0},            {"PAGES", NULL, 'I', 0},
    {"FILTER_CONDITION", NULL, 'V', 0},       END_OF_COLUMNS};
/* SCOPE may be NULL because it has no meaning for row-version columns, which the same function can
   return. */
static const struct odbc_column s_special_columns[] = {
    {"SCOPE", NULL, 'S', 0},           {"COLUMN_NAME", NULL, 'V', 1},      {"DATA_TYPE", NULL, 'S', 1},
    {"TYPE_NAME", NULL, 'V', 1},       {"COLUMN_SIZE", "PRECISION", 'I', 0}, {"BUFFER_LENGTH", "LENGTH", 'I', 0},
    {"DECIMAL_DIGITS", "SCALE", 'S', 0}, {"PSEUDO_COLUMN", NULL, 'S', 0},   END_OF_COLUMNS};
static const struct odbc_column s_primary_keys[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0}, {"TABLE_NAME", NULL, 'V', 1},
    {"COLUMN_NAME", NULL, 'V', 1},            {"KEY_SEQ", NULL, 'S', 1},              {"PK_NAME", NULL, 'V', 0},
    END_OF_COLUMNS};
/* The columns of the referenced table come first, then those of the table that holds the foreign
   key. */
static const struct odbc_column s_foreign_keys[] = {
    {"PKTABLE_CAT", "PKTABLE_QUALIFIER", 'V', 0}, {"PKTABLE_SCHEM", "PKTABLE_OWNER", 'V', 0},
    {"PKTABLE_NAME", NULL, 'V', 1},               {"PKCOLUMN_NAME", NULL, 'V', 1},
    {"FKTABLE_CAT", "FKTABLE_QUALIFIER", 'V', 0}, {"FKTABLE_SCHEM", "FKTABLE_OWNER", 'V', 0},
    {"FKTABLE_NAME", NULL, 'V', 1},               {"FKCOLUMN_NAME", NULL, 'V', 1},
    {"KEY_SEQ", NULL, 'S', 1},                    {"UPDATE_RULE", NULL, 'S', 0},
    {"DELETE_RULE", NULL, 'S', 0},                {"FK_NAME", NULL, 'V', 0},
    {"PK_NAME", NULL, 'V', 0},                    {"DEFERRABILITY", NULL, 'S', 0},
    END_OF_COLUMNS};
static const struct odbc_column s_procedures[] = {
    {"PROCEDURE_CAT", "PROCEDURE_QUALIFIER", 'V', 0}, {"PROCEDURE_SCHEM", "PROCEDURE_OWNER", 'V', 0},
    {"PROCEDURE_NAME", NULL, 'V', 1},                 {"NUM_INPUT_PARAMS", NULL, 'N', 0},
    {"NUM_OUTPUT_PARAMS", NULL, 'N', 0},              {"NUM_RESULT_SETS", NULL, 'N', 0},
    {"REMARKS", NULL, 'V', 0},                        {"PROCEDURE_TYPE", NULL, 'S', 0},
    END_OF_COLUMNS};
/* COLUMN_TYPE stands fifth, so from DATA_TYPE on the entries are those of s_columns moved by one
   place. */
static const struct odbc_column s_procedure_columns[] = {
    {"PROCEDURE_CAT", "PROCEDURE_QUALIFIER", 'V', 0}, {"PROCEDURE_SCHEM", "PROCEDURE_OWNER", 'V', 0},
    {"PROCEDURE_NAME", NULL, 'V', 1},                 {"COLUMN_NAME", NULL, 'V', 1},
    {"COLUMN_TYPE", NULL, 'S', 1},                    {"DATA_TYPE", NULL, 'S', 1},
    {"TYPE_NAME", NULL, 'V', 1},                      {"COLUMN_SIZE", "PRECISION", 'I', 0},
    {"BUFFER_LENGTH", "LENGTH", 'I', 0},              {"DECIMAL_DIGITS", "SCALE", 'S', 0},
    {"NUM_PREC_RADIX", "RADIX", 'S', 0},              {"NULLABLE", NULL, 'S', 1},
    {"REMARKS", NULL, 'V', 0},                        {"COLUMN_DEF", NULL, 'V', 0},
    {"SQL_DATA_TYPE", NULL, 'S', 1},                  {"SQL_DATETIME_SUB", NULL, 'S', 0},
    {"CHAR_OCTET_LENGTH", NULL, 'I', 0},              {"ORDINAL_POSITION", NULL, 'I', 1},
    {"IS_NULLABLE", NULL, 'V', 0},                    END_OF_COLUMNS};
static const struct odbc_column s_table_privileges[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0}, {"TABLE_NAME", NULL, 'V', 1},
    {"GRANTOR", NULL, 'V', 0},                {"GRANTEE", NULL, 'V', 1},              {"PRIVILEGE", NULL, 'V', 1},
    {"IS_GRANTABLE", NULL, 'V', 0},           END_OF_COLUMNS};
/* The columns of s_table_privileges with COLUMN_NAME put in as the fourth. */
static const struct odbc_column s_column_privileges[] = {
    {"TABLE_CAT", "TABLE_QUALIFIER", 'V', 0}, {"TABLE_SCHEM", "TABLE_OWNER", 'V', 0}, {"TABLE_NAME", NULL, 'V', 1},
    {"COLUMN_NAME", NULL, 'V', 1},            {"GRANTOR", NULL, 'V', 0},              {"GRANTEE", NULL, 'V', 1},
    {"PRIVILEGE", NULL, 'V', 1},              {"IS_GRANTABLE", NULL, 'V', 0},         END_OF_COLUMNS};
/* NUM_PREC_RADIX is an INTEGER in this result, while s_columns has it as a SMALLINT. */
static const struct odbc_column s_type_info[] = {
    {"TYPE_NAME", NULL, 'V', 1},         {"DATA_TYPE", NULL, 'S', 1},
    {"COLUMN_SIZE", "PRECISION", 'I', 0}, {"LITERAL_PREFIX", NULL, 'V', 0},
    {"LITERAL_SUFFIX", NULL, 'V', 0},    {"CREATE_PARAMS", NULL, 'V', 0},
    {"NULLABLE", NULL, 'S', 1},          {"CASE_SENSITIVE", NULL, 'S', 1},
    {"SEARCHABLE", NULL, 'S', 1},        {"UNSIGNED_ATTRIBUTE", NULL, 'S', 0},
    {"FIXED_PREC_SCALE", "MONEY", 'S', 1}, {"AUTO_UNIQUE_VALUE", "AUTO_INCREMENT", 'S', 0},
    {"LOCAL_TYPE_NAME", NULL, 'V', 0},   {"MINIMUM_SCALE", NULL, 'S', 0},
    {"MAXIMUM_SCALE", NULL, 'S', 0},     {"SQL_DATA_TYPE", NULL, 'S', 1},
    {"SQL_DATETIME_SUB", NULL, 'S', 0},  {"NUM_PREC_RADIX", NULL, 'I', 0},
    {"INTERVAL_PRECISION", NULL, 'S', 0}, END_OF_COLUMNS};

/* Text columns fit in their narrow or wide type, as a driver may describe them either way, but
   VARCHAR and CHAR do not stand in for each other. The default branch serves 'N'. */
static int type_fits(char expected, SQLSMALLINT type)
{
    switch (expected)
    {
    case 'V': return type == SQL_VARCHAR || type == SQL_WVARCHAR;
    case 'C': return type == SQL_CHAR || type == SQL_WCHAR;
    case 'S': return type == SQL_SMALLINT;
    case 'I': return type == SQL_INTEGER;
    default: return type == SQL_SMALLINT || type == SQL_INTEGER;
    }
}

/* Every documented column of the statement's result against the table;
 * columns the driver adds after them are not judged. */
static void check_columns(SQLHSTMT statement, const char* what, const struct odbc_column* expected, int odbc2)
{
    SQLSMALLINT count = 0;
    if (!check(SQLNumResultCols(statement, &count), SQL_HANDLE_STMT, statement, "SQLNumResultCols"))
    {
        return;
    }
    SQLSMALLINT documented = 0;
    while (expected[documented].name != NULL)
    {
        ++documented;
    }
    /* With too few columns the loop below would describe columns that do not exist, so the check
       ends with one message. */
    if (count < documented)
    {
        fail("%s: %d columns, ODBC documents %d", what, (int)count, (int)documented);
        return;
    }
    for (SQLSMALLINT i = 0; i < documented; ++i)
    {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!check(SQLDescribeCol(statement, (SQLUSMALLINT)(i + 1), name, sizeof name, &nameLength, &type, &size,
                                  &digits, &nullable),
                   SQL_HANDLE_STMT, statement, "SQLDescribeCol"))
        {
            return;
        }
        const struct odbc_column* column = &expected[i];
        /* With odbc2 set, COLUMN_SIZE is expected as "PRECISION", while TABLE_NAME, which has no
           second name, is expected unchanged. */
        const char* wanted = odbc2 && column->odbc2 != NULL ? column->odbc2 : column->name;
        /* The comparison is exact: a driver that answers SQL_NULLABLE_UNKNOWN matches neither kind
           of column. */
        const SQLSMALLINT wantedNullable = column->notNull ? SQL_NO_NULLS : SQL_NULLABLE;
        /* A mismatch does not end the loop, so one run reports all the columns that differ. */
        if (strcmp((const char*)name, wanted) != 0 || !type_fits(column->type, type) || nullable != wantedNullable)
        {
            fail("%s column %d: %s type %d nullable %d; ODBC: %s %c %s", what, (int)(i + 1), (const char*)name,
                 (int)type, (int)nullable, wanted, column->type, column->notNull ? "not NULL" : "nullable");
        }
    }
    printf("%s: %d columns as ODBC documents them\n", what, (int)documented);
}

/* NUM_PREC_RADIX of the first row bound as SQL_C_DEFAULT into the two bytes
 * of a SMALLINT, with guard bytes after them. */
static void check_radix_binding(SQLHSTMT statement)
{
    /* The guard bytes follow the value without padding, so a driver that writes four or eight
       bytes instead of two hits them within the struct. */
    struct
    {
        SQLSMALLINT value;
        unsigned char guard[6];
    } radix;
    /* The value is filled as well: if the driver leaves it unwritten it reads as -23131, which the
       check of the radix below refuses. */
    memset(&radix, 0xA5, sizeof radix);
    SQLLEN indicator = 0;
    /* SQL_C_DEFAULT lets the column's SQL type choose the C type, so a column treated as INTEGER
       would write four bytes. The buffer length given here does not prevent that, as ODBC ignores
       it for fixed-length types. */
    if (!check(SQLBindCol(statement, 10, SQL_C_DEFAULT, &radix.value, sizeof radix.value, &indicator),
               SQL_HANDLE_STMT, statement, "SQLBindCol(NUM_PREC_RADIX)"))
    {
        return;
    }
    if (!check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch"))
    {
        return;
    }
    for (size_t i = 0; i < sizeof radix.guard; ++i)
    {
        if (radix.guard[i] != 0xA5)
        {
            /* The number counts from the start of the value, so guard[0] is byte 2. */
            fail("NUM_PREC_RADIX as SQL_C_DEFAULT wrote past its two bytes (byte %d)", (int)(i + 2));
            return;
        }
    }
    /* The radix is 10 for decimal digits or 2 for bits. With a NULL indicator the value means
       nothing and is not judged. */
    if (indicator != SQL_NULL_DATA && radix.value != 10 && radix.value != 2)
    {
        fail("NUM_PREC_RADIX as SQL_C_DEFAULT: %d", (int)radix.value);
        return;
    }
    /* A NULL radix is printed as -1. */
    printf("NUM_PREC_RADIX as SQL_C_DEFAULT: %d in two bytes\n", indicator == SQL_NULL_DATA ? -1 : (int)radix.value);
}

static void case_catalog_types(const char* connection, int odbc2)
{
    /* Set ahead of connect_statement, because ODBC wants the version on the environment before a
       connection is allocated there. */
    s_odbcVersion = odbc2 ? SQL_OV_ODBC2 : SQL_OV_ODBC3;
    SQLHSTMT statement = connect_statement(connection);
    if (statement == SQL_NULL_HSTMT)
    {
        return;
    }
    SQLCHAR* schema = (SQLCHAR*)"default";
    SQLCHAR* table = (SQLCHAR*)"orders";
    SQLCHAR* all = (SQLCHAR*)"%";
    SQLCHAR* none = (SQLCHAR*)"";
    /* All steps run in turn on one statement, so each has to leave it without bindings and without
       an open cursor. The default branch is step 13, the last; a new case needs the limit raised
       with it. */
    for (int step = 0; step < 14; ++step)
    {
        const char* what = "";
        const struct odbc_column* expected = NULL;
        SQLRETURN result = SQL_ERROR;
        switch (step)
        {
        case 0:
            what = "SQLTables";
            expected = s_tables;
            result = SQLTables(statement, NULL, 0, schema, SQL_NTS, NULL, 0, NULL, 0);
            break;
        case 1:
            what = "SQLTables (catalogs)";
            expected = s_tables;
            /* `all` as the catalog with `none` for schema and table asks for the list of catalogs
               instead of tables. Steps 2 and 3 do the same with the schema and the type. */
            result = SQLTables(statement, all, SQL_NTS, none, 0, none, 0, NULL, 0);
            break;
        case 2:
            what = "SQLTables (schemas)";
            expected = s_tables;
            result = SQLTables(statement, none, 0, all, SQL_NTS, none, 0, NULL, 0);
            break;
        case 3:
            what = "SQLTables (table types)";
            expected = s_tables;
            result = SQLTables(statement, none, 0, none, 0, none, 0, all, SQL_NTS);
            break;
        case 4:
            what = "SQLColumns";
            expected = s_columns;
            result = SQLColumns(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS, NULL, 0);
            break;
        case 5:
            what = "SQLStatistics";
            expected = s_statistics;
            /* SQL_QUICK lets the driver leave CARDINALITY and PAGES NULL when they are not at
               hand, which s_statistics allows. */
            result = SQLStatistics(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
            break;
        case 6:
            what = "SQLSpecialColumns";
            expected = s_special_columns;
            result = SQLSpecialColumns(statement, SQL_BEST_ROWID, NULL, 0, schema, SQL_NTS, table, SQL_NTS,
                                       SQL_SCOPE_CURROW, SQL_NULLABLE);
            break;
        case 7:
            what = "SQLPrimaryKeys";
            expected = s_primary_keys;
            result = SQLPrimaryKeys(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS);
            break;
        case 8:
            what = "SQLForeignKeys";
            expected = s_foreign_keys;
            /* The table is given as the referenced one and the other side is left null, which asks
               for the foreign keys in other tables that point to it. */
            result = SQLForeignKeys(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS, NULL, 0, NULL, 0, NULL, 0);
            break;
        case 9:
            what = "SQLProcedures";
            expected = s_procedures;
            result = SQLProcedures(statement, NULL, 0, NULL, 0, all, SQL_NTS);
            break;
        case 10:
            what = "SQLProcedureColumns";
            expected = s_procedure_columns;
            result = SQLProcedureColumns(statement, NULL, 0, NULL, 0, all, SQL_NTS, all, SQL_NTS);
            break;
        case 11:
            what = "SQLTablePrivileges";
            expected = s_table_privileges;
            result = SQLTablePrivileges(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS);
            break;
        case 12:
            what = "SQLColumnPrivileges";
            expected = s_column_privileges;
            result = SQLColumnPrivileges(statement, NULL, 0, schema, SQL_NTS, table, SQL_NTS, all, SQL_NTS);
            break;
        default:
            what = "SQLGetTypeInfo";
            expected = s_type_info;
            result = SQLGetTypeInfo(statement, SQL_ALL_TYPES);
            break;
        }
        /* A step whose call fails is reported under its name, and the loop still goes on to the
           remaining functions. */
        if (check(result, SQL_HANDLE_STMT, statement, what))
        {
            /* Works on the description of the result and fetches nothing, so a function that
               returns no rows is judged as well. */
            check_columns(statement, what, expected, odbc2);
            /* Runs while the cursor still stands before the first row, since the binding takes
               effect with the fetch that follows it. */
            if (step == 4)
            {
                check_radix_binding(statement);
            }
        }
        /* The radix binding points into a local struct of check_radix_binding, gone by now; left
           in place, a later fetch on this statement would write there. */
        SQLFreeStmt(statement, SQL_UNBIND);
        /* The next catalog function would be refused with an invalid cursor state while this
           result is open. */
        SQLFreeStmt(statement, SQL_CLOSE);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

/* Returns 1 when the name was one of its cases, whatever came of the case, and 0 to let
   run_area_case ask the next area. */
int catalog_cases(const char* name, int argc, char** argv)
{
    if (strcmp(name, "catalog-calls") == 0)
    {
        case_catalog_calls(argv[3], argc > 4 && strcmp(argv[4], "one") == 0);
        return 1;
    }
    /* Without a VERSION argument the case is not taken, and the name counts as unknown to this
       area. */
    if (strcmp(name, "catalog-types") == 0 && argc > 4)
    {
        /* Any VERSION other than "2" runs as ODBC 3. */
        case_catalog_types(argv[3], strcmp(argv[4], "2") == 0);
        return 1;
    }
    return 0;
}
