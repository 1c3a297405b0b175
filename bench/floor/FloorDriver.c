/* The driver manager's floor: an ODBC driver that answers every call at once.
 *
 * The fetch benchmark reads rows through it with the same calls it makes on
 * libzorbelodbc.so (one SQLFetch and seven SQLGetData a row), so that the
 * run shows what the driver manager and the loop cost on their own. Its
 * statement yields the number of rows its SQL text names ("FLOOR 1000000"),
 * seven columns, each cell a fixed value of the C type asked for. It exports
 * only what unixODBC calls on that road, keeps no state beyond the row
 * counter and checks nothing an application would need checked: it is a
 * measuring stick, not a driver. */
#include <sql.h>
#include <sqlext.h>

#include <stdlib.h>
#include <string.h>

typedef struct FloorStatement
{
    unsigned long long rows;
    unsigned long long row;
    int descriptors[4];
} FloorStatement;

static int s_environment;
static int s_connection;

SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    (void)input;
    switch (type)
    {
    case SQL_HANDLE_ENV:
        *output = &s_environment;
        return SQL_SUCCESS;
    case SQL_HANDLE_DBC:
        *output = &s_connection;
        return SQL_SUCCESS;
    case SQL_HANDLE_STMT:
        *output = calloc(1, sizeof(FloorStatement));
        return *output != NULL ? SQL_SUCCESS : SQL_ERROR;
    default:
        return SQL_ERROR;
    }
}

SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    if (type == SQL_HANDLE_STMT)
    {
        free(handle);
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in, SQLSMALLINT inLength,
                                   SQLCHAR* out, SQLSMALLINT outCapacity, SQLSMALLINT* outLength,
                                   SQLUSMALLINT completion)
{
    (void)connection;
    (void)window;
    (void)in;
    (void)inLength;
    (void)completion;
    if (out != NULL && outCapacity > 0)
    {
        out[0] = '\0';
    }
    if (outLength != NULL)
    {
        *outLength = 0;
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLDisconnect(SQLHDBC connection)
{
    (void)connection;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity,
                             SQLSMALLINT* length)
{
    (void)connection;
    const char* text = type == SQL_DRIVER_ODBC_VER ? "03.80" : "";
    if (value != NULL && capacity > 0)
    {
        strncpy((char*)value, text, (size_t)capacity);
        ((char*)value)[capacity - 1] = '\0';
    }
    if (length != NULL)
    {
        *length = (SQLSMALLINT)strlen(text);
    }
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER capacity,
                                 SQLINTEGER* length)
{
    FloorStatement* statement = (FloorStatement*)handle;
    (void)capacity;
    if (length != NULL)
    {
        *length = sizeof(SQLPOINTER);
    }
    switch (attribute)
    {
    case SQL_ATTR_APP_ROW_DESC:
    case SQL_ATTR_APP_PARAM_DESC:
    case SQL_ATTR_IMP_ROW_DESC:
    case SQL_ATTR_IMP_PARAM_DESC:
        /* Handles the driver manager wraps; nothing is ever asked of them. */
        *(SQLPOINTER*)value = &statement->descriptors[attribute - SQL_ATTR_APP_ROW_DESC];
        return SQL_SUCCESS;
    default:
        *(SQLULEN*)value = 0;
        return SQL_SUCCESS;
    }
}

SQLRETURN SQL_API SQLExecDirect(SQLHSTMT handle, SQLCHAR* text, SQLINTEGER length)
{
    FloorStatement* statement = (FloorStatement*)handle;
    (void)length;
    statement->rows = strtoull((const char*)text + (strncmp((const char*)text, "FLOOR ", 6) == 0 ? 6 : 0), NULL, 10);
    statement->row = 0;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT* count)
{
    (void)statement;
    *count = 7;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLFetch(SQLHSTMT handle)
{
    FloorStatement* statement = (FloorStatement*)handle;
    if (statement->row >= statement->rows)
    {
        return SQL_NO_DATA;
    }
    ++statement->row;
    return SQL_SUCCESS;
}

SQLRETURN SQL_API SQLGetData(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target,
                             SQLLEN capacity, SQLLEN* indicator)
{
    static const SQL_DATE_STRUCT date = {2024, 1, 15};
    static const SQL_TIMESTAMP_STRUCT timestamp = {2024, 1, 15, 10, 20, 30, 0};
    static const char text[] = "customer-0000001";
    const void* value = NULL;
    SQLLEN size = 0;
    SQLINTEGER integer = 12345;
    SQLBIGINT big = 5000012345LL;
    double real = 123.456;
    (void)statement;
    (void)column;
    switch (cType)
    {
    case SQL_C_SLONG:
        value = &integer;
        size = sizeof integer;
        break;
    case SQL_C_SBIGINT:
        value = &big;
        size = sizeof big;
        break;
    case SQL_C_DOUBLE:
        value = &real;
        size = sizeof real;
        break;
    case SQL_C_TYPE_DATE:
        value = &date;
        size = sizeof date;
        break;
    case SQL_C_TYPE_TIMESTAMP:
        value = &timestamp;
        size = sizeof timestamp;
        break;
    default:
        if (capacity < (SQLLEN)sizeof text)
        {
            return SQL_ERROR;
        }
        memcpy(target, text, sizeof text);
        *indicator = (SQLLEN)sizeof text - 1;
        return SQL_SUCCESS;
    }
    memcpy(target, value, (size_t)size);
    *indicator = size;
    return SQL_SUCCESS;
}
