/* A driver with one race planted in it, for the ThreadSanitizer runs'
 * self-test (planted_race.sh). The first connect starts a thread of the
 * driver's own that writes a word, itself or (built with
 * PLANTED_THROUGH_HELPER) through a library built without the checker
 * (planted_race_helper.c); every disconnect reads that word once the thread
 * has written it. Nothing orders the write before the read for the
 * thread checker (the thread is not joined and the flag is a relaxed atomic),
 * so the race is there on every run, whatever the timing and whatever locks
 * the driver manager takes around its calls; and the reading thread's stack
 * holds the manager's frame, since the application's call comes through it.
 * If the checker stays silent, its settings or suppressions hide the driver's
 * races whenever an application calls through a manager.
 *
 * Everything else answers just enough for the managers and the C client's
 * "threads" case: handles are small blocks, every call succeeds, and there
 * are no diagnostics. */

#include <sql.h>
#include <sqlext.h>

#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <string.h>

#define PLANTED_EXPORT __attribute__((visibility("default")))

/* The planted race: written by the driver's thread, read by every disconnect. */
static long s_plantedWord = 0;
/* Set once the word is written: relaxed, so that it orders nothing. */
static int s_written = 0;
static int s_started = 0;
static pthread_once_t s_startOnce = PTHREAD_ONCE_INIT;

#ifdef PLANTED_THROUGH_HELPER
void planted_helper_copy(void* to, const void* from, size_t size);
#endif

static void* planted_writer(void* unused)
{
    (void)unused;
    static const long word = 42;
#ifdef PLANTED_THROUGH_HELPER
    planted_helper_copy(&s_plantedWord, &word, sizeof word);
#else
    s_plantedWord = word;
#endif
    __atomic_store_n(&s_written, 1, __ATOMIC_RELAXED);
    return NULL;
}

static void start_writer(void)
{
    pthread_t writer;
    if (pthread_create(&writer, NULL, planted_writer, NULL) == 0)
    {
        pthread_detach(writer);
        s_started = 1;
    }
}

static SQLRETURN planted_connect(SQLHDBC connection)
{
    if (connection == SQL_NULL_HDBC)
    {
        return SQL_INVALID_HANDLE;
    }
    pthread_once(&s_startOnce, start_writer);
    return s_started ? SQL_SUCCESS : SQL_ERROR;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLDisconnect(SQLHDBC connection)
{
    (void)connection;
    while (!__atomic_load_n(&s_written, __ATOMIC_RELAXED))
    {
        sched_yield();
    }
    return s_plantedWord == 42 ? SQL_SUCCESS : SQL_ERROR;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
    (void)input;
    if (output == NULL || type < SQL_HANDLE_ENV || type > SQL_HANDLE_DESC)
    {
        return SQL_ERROR;
    }
    *output = calloc(1, 16);
    return *output != NULL ? SQL_SUCCESS : SQL_ERROR;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLFreeHandle(SQLSMALLINT type, SQLHANDLE handle)
{
    (void)type;
    free(handle);
    return SQL_SUCCESS;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLDriverConnect(SQLHDBC connection, SQLHWND window, SQLCHAR* in,
                                                  SQLSMALLINT inLength, SQLCHAR* out, SQLSMALLINT outRoom,
                                                  SQLSMALLINT* outLength, SQLUSMALLINT completion)
{
    (void)window, (void)completion;
    const size_t length = in == NULL ? 0 : inLength == SQL_NTS ? strlen((const char*)in) : (size_t)inLength;
    if (outLength != NULL)
    {
        *outLength = (SQLSMALLINT)length;
    }
    if (out != NULL && outRoom > 0)
    {
        const size_t copied = length < (size_t)outRoom ? length : (size_t)outRoom - 1;
        if (copied > 0)
        {
            memcpy(out, in, copied);
        }
        out[copied] = '\0';
    }
    return planted_connect(connection);
}

PLANTED_EXPORT SQLRETURN SQL_API SQLConnect(SQLHDBC connection, SQLCHAR* server, SQLSMALLINT serverLength,
                                            SQLCHAR* user, SQLSMALLINT userLength, SQLCHAR* password,
                                            SQLSMALLINT passwordLength)
{
    (void)server, (void)serverLength, (void)user, (void)userLength, (void)password, (void)passwordLength;
    return planted_connect(connection);
}

PLANTED_EXPORT SQLRETURN SQL_API SQLSetEnvAttr(SQLHENV env, SQLINTEGER attribute, SQLPOINTER value,
                                               SQLINTEGER length)
{
    (void)env, (void)attribute, (void)value, (void)length;
    return SQL_SUCCESS;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLSetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value,
                                                   SQLINTEGER length)
{
    (void)connection, (void)attribute, (void)value, (void)length;
    return SQL_SUCCESS;
}

/* iODBC asks a new statement for its four descriptors: the statement's own
 * block stands in for each. */
PLANTED_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER attribute, SQLPOINTER value,
                                                SQLINTEGER room, SQLINTEGER* length)
{
    (void)attribute, (void)room, (void)length;
    if (value != NULL)
    {
        *(SQLPOINTER*)value = statement;
    }
    return SQL_SUCCESS;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLFreeStmt(SQLHSTMT statement, SQLUSMALLINT option)
{
    (void)statement, (void)option;
    return SQL_SUCCESS;
}

/* The managers ask which ODBC version the driver speaks; every other answer
 * is empty or zero. */
PLANTED_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value,
                                            SQLSMALLINT room, SQLSMALLINT* length)
{
    (void)connection;
    const int version = type == SQL_DRIVER_ODBC_VER;
    if (value != NULL && room > 0)
    {
        memset(value, 0, (size_t)room);
        if (version && room > 5)
        {
            memcpy(value, "03.80", 5);
        }
    }
    if (length != NULL)
    {
        *length = version ? 5 : 0;
    }
    return SQL_SUCCESS;
}

PLANTED_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT record,
                                               SQLCHAR* state, SQLINTEGER* native, SQLCHAR* message,
                                               SQLSMALLINT room, SQLSMALLINT* length)
{
    (void)type, (void)handle, (void)record, (void)state, (void)native, (void)message, (void)room, (void)length;
    return SQL_NO_DATA;
}
