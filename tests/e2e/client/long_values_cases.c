/* Long values read in pieces with SQLGetData.
 *
 * "long-value" (WIDTH long-value CONNECTION SQL CTYPE PIECE BYTES) runs the
 * SQL, fetches its first row and reads its first column with SQLGetData into
 * a buffer of PIECE bytes until SQL_NO_DATA: CTYPE "binary" (SQL_C_BINARY,
 * the bytes themselves), "char" (SQL_C_CHAR) or "wchar" (SQL_C_WCHAR), the
 * last two the value's hexadecimal digits. The value must be the first BYTES
 * bytes of long_value_byte(). Every call but the last must answer 01004 with
 * at least one unit of the value (a byte; a digit of the manager's width for
 * the hexadecimal digits), a binary piece filling the buffer and a digits'
 * piece ending in a terminator, and the length SQL_NO_TOTAL or what is left;
 * the last call SQL_SUCCESS with the length of its piece, and the call after
 * it SQL_NO_DATA. Prints "pieces: N" (the calls that delivered data),
 * "units: N" (the units they delivered) and "took: MS ms".
 *
 * "bound-value" (the same arguments) binds the first column to a buffer of
 * PIECE bytes instead and fetches the first row: the buffer holds the value's
 * first units as one piece of the read above, held to the same rules. Prints
 * "units: N". */
#include "client.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

/* Byte i of the value the tests store: a pattern whose period (60,491 bytes)
 * no piece size divides, so that a piece delivered from a wrong offset never
 * matches by chance. */
static unsigned char long_value_byte(size_t i)
{
    return (unsigned char)(i % 251 + 3 * (i / 251 % 241));
}

/* Unit `index` of the value as the C type delivers it: the byte, or the
 * hexadecimal digit (upper case). */
static unsigned expected_unit(size_t index, int hex)
{
    if (!hex)
    {
        return long_value_byte(index);
    }
    const unsigned byte = long_value_byte(index / 2);
    return (unsigned)"0123456789ABCDEF"[index % 2 == 0 ? byte >> 4 : byte & 0x0F];
}

/* Unit `index` of the buffer: a byte, or a character of `width` bytes in the
 * manager's (little-endian) wide text. */
static unsigned buffer_unit(const unsigned char* buffer, size_t index, int width)
{
    unsigned unit = 0;
    for (int b = width - 1; b >= 0; --b)
    {
        unit = (unit << 8) | buffer[index * (size_t)width + (size_t)b];
    }
    return unit;
}

static SQLSMALLINT c_type_of(const char* ctype)
{
    return strcmp(ctype, "binary") == 0 ? SQL_C_BINARY : strcmp(ctype, "char") == 0 ? SQL_C_CHAR : SQL_C_WCHAR;
}

/* The units a buffer of PIECE bytes has room for (a digits' piece keeps one
 * for its terminator), or 0 after a failure when it has room for none. */
static size_t room_of(long piece, int hex, int width)
{
    if (piece < (long)width * (hex ? 2 : 1))
    {
        fail("a buffer of %ld bytes has no room for a unit", piece);
        return 0;
    }
    return (size_t)piece / (size_t)width - (hex ? 1 : 0);
}

/* Checks one piece as the call that wrote it answered (RESULT, LENGTH), with
 * DONE of TOTAL units delivered before it. Returns the units it delivered, or
 * -1 after a failure. */
static long check_piece(SQLHSTMT statement, SQLRETURN result, SQLLEN length, const unsigned char* buffer, long piece,
                        int hex, int width, size_t room, size_t done, size_t total)
{
    const size_t left = total - done;
    size_t got = left;
    if (result == SQL_SUCCESS_WITH_INFO)
    {
        SQLCHAR state[6] = "";
        SQLCHAR message[512];
        SQLINTEGER native = 0;
        SQLSMALLINT written = 0;
        SQLGetDiagRec(SQL_HANDLE_STMT, statement, 1, state, &native, message, sizeof message, &written);
        if (strcmp((char*)state, "01004") != 0)
        {
            fail("a piece with %s, not 01004", (char*)state);
            return -1;
        }
        if (length != SQL_NO_TOTAL && length != (SQLLEN)(left * (size_t)width))
        {
            fail("a cut piece with the length %ld, %zu units left", (long)length, left);
            return -1;
        }
        got = hex ? 0 : (size_t)piece;
        while (hex && got < room && buffer_unit(buffer, got, width) != 0)
        {
            ++got;
        }
        if (got == 0 || got >= left)
        {
            fail("a cut piece of %zu units, %zu left", got, left);
            return -1;
        }
    }
    else if (length != (SQLLEN)(left * (size_t)width) || left > room)
    {
        fail("the last piece with the length %ld, %zu units left in room for %zu", (long)length, left, room);
        return -1;
    }
    if (hex && buffer_unit(buffer, got, width) != 0)
    {
        fail("a piece of %zu digits without its terminator", got);
        return -1;
    }
    for (size_t k = 0; k < got; ++k)
    {
        const unsigned unit = buffer_unit(buffer, k, width);
        if ((hex ? (unsigned)toupper((int)unit) : unit) != expected_unit(done + k, hex))
        {
            fail("unit %zu is 0x%X, not 0x%X", done + k, unit, expected_unit(done + k, hex));
            return -1;
        }
    }
    return (long)got;
}

static void case_long_value(const char* connection, const char* sql, const char* ctype, long piece, long bytes)
{
    const SQLSMALLINT type = c_type_of(ctype);
    const int hex = type != SQL_C_BINARY;
    const int width = type == SQL_C_WCHAR ? s_width : 1;
    const size_t total = (size_t)bytes * (hex ? 2 : 1);
    const size_t room = room_of(piece, hex, width);
    if (room == 0 || !connect_ansi(connection))
    {
        return;
    }
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)") ||
        !check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect") ||
        !check(SQLFetch(statement), SQL_HANDLE_STMT, statement, "SQLFetch"))
    {
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        disconnect();
        return;
    }
    unsigned char* buffer = malloc((size_t)piece + 8);
    size_t done = 0;
    long pieces = 0;
    const double started = now_ms();
    for (;;)
    {
        memset(buffer, 0xEE, (size_t)piece + 8);
        SQLLEN length = -99;
        const SQLRETURN result = SQLGetData(statement, 1, type, buffer, piece, &length);
        if (result == SQL_NO_DATA)
        {
            fail("SQL_NO_DATA after %zu of %zu units", done, total);
            break;
        }
        if (!check(result, SQL_HANDLE_STMT, statement, "SQLGetData"))
        {
            break;
        }
        const long got = check_piece(statement, result, length, buffer, piece, hex, width, room, done, total);
        if (got < 0)
        {
            break;
        }
        done += (size_t)got;
        ++pieces;
        if (result == SQL_SUCCESS)
        {
            const SQLRETURN after = SQLGetData(statement, 1, type, buffer, piece, &length);
            if (after != SQL_NO_DATA)
            {
                fail("the call after the last piece returned %d", (int)after);
            }
            break;
        }
    }
    printf("pieces: %ld\nunits: %zu\ntook: %.0f ms\n", pieces, done, now_ms() - started);
    free(buffer);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

static void case_bound_value(const char* connection, const char* sql, const char* ctype, long piece, long bytes)
{
    const SQLSMALLINT type = c_type_of(ctype);
    const int hex = type != SQL_C_BINARY;
    const int width = type == SQL_C_WCHAR ? s_width : 1;
    const size_t room = room_of(piece, hex, width);
    if (room == 0 || !connect_ansi(connection))
    {
        return;
    }
    unsigned char* buffer = malloc((size_t)piece + 8);
    memset(buffer, 0xEE, (size_t)piece + 8);
    SQLLEN length = -99;
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (check(SQLAllocHandle(SQL_HANDLE_STMT, s_dbc, &statement), SQL_HANDLE_DBC, s_dbc, "SQLAllocHandle(STMT)") &&
        check(SQLBindCol(statement, 1, type, buffer, piece, &length), SQL_HANDLE_STMT, statement, "SQLBindCol") &&
        check(SQLExecDirect(statement, (SQLCHAR*)sql, SQL_NTS), SQL_HANDLE_STMT, statement, "SQLExecDirect"))
    {
        const SQLRETURN result = SQLFetch(statement);
        if (check(result, SQL_HANDLE_STMT, statement, "SQLFetch"))
        {
            const long got = check_piece(statement, result, length, buffer, piece, hex, width, room, 0,
                                         (size_t)bytes * (hex ? 2 : 1));
            printf("units: %ld\n", got);
        }
    }
    free(buffer);
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    disconnect();
}

int long_values_cases(const char* name, int argc, char** argv)
{
    const int bound = strcmp(name, "bound-value") == 0;
    if (!bound && strcmp(name, "long-value") != 0)
    {
        return 0;
    }
    if (argc < 8)
    {
        fail("usage: WIDTH long-value|bound-value CONNECTION SQL binary|char|wchar PIECE BYTES");
        return 1;
    }
    (bound ? case_bound_value : case_long_value)(argv[3], argv[4], argv[5], atol(argv[6]), atol(argv[7]));
    return 1;
}
