// The information exports: SQLGetInfo[W] and SQLGetFunctions. The connection
// answers; the ANSI form converts text answers into the application's 8-bit
// text and refuses an unknown information type itself.

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"
#include "odbc/exports/InfoTypeKinds.h"

#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetInfoW(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType,
                                                 SQLPOINTER InfoValuePtr, SQLSMALLINT BufferLength,
                                                 SQLSMALLINT* StringLengthPtr)
{
    return RunEntryPoint<Connection>(
        "SQLGetInfoW", SQL_API_SQLGETINFO, ConnectionHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Connection& connection) {
            return connection.SQLGetInfoW(InfoType, InfoValuePtr, BufferLength, StringLengthPtr);
        },
        [&]() {
            // Runs for an unknown handle, when no connection can fill the length in. The caller
            // may pass null here.
            if (StringLengthPtr != nullptr)
            {
                *StringLengthPtr = 0;
            }
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC ConnectionHandle, SQLUSMALLINT InfoType,
                                                SQLPOINTER InfoValuePtr, SQLSMALLINT BufferLength,
                                                SQLSMALLINT* StringLengthPtr)
{
    return RunEntryPoint<Connection>(
        "SQLGetInfo", SQL_API_SQLGETINFO, ConnectionHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Connection& connection) {
            // The kind is looked up before the connection is asked, so an unknown type throws
            // here. A numeric answer has the same bytes in both forms and is written straight into
            // the caller's buffer.
            if (InfoTypeKinds::GetInfoSqlType(InfoType) != ATTR_WSTRING)
            {
                return connection.SQLGetInfoW(InfoType, InfoValuePtr, BufferLength, StringLengthPtr);
            }
            // Reached for text answers only, and tested even when InfoValuePtr is null. A numeric
            // type has already returned, whatever its BufferLength.
            if (BufferLength < 0)
            {
                AnsiTextExchange::ThrowInvalidLength();
            }
            const AnsiTextExchange exchange(connection.GetAppCharEncoding());
            const AnsiTextExchange::Outcome outcome = exchange.Read(
                [&](void* buffer, int64_t capacity, int64_t& length) {
                    // Starts at -1 so that a call which leaves it unwritten is not mistaken for an
                    // empty answer of length 0.
                    SQLSMALLINT wideLength = -1;
                    // The INT16_MAX limit given to Read matches this narrowing to 16 bits: a
                    // capacity of 40000 would turn into -25536. ODBC has SQLGetInfoW count in
                    // bytes, while the cursor name and native SQL calls count characters; the flag
                    // before the limit is true here and false there.
                    const SQLRETURN result =
                        connection.SQLGetInfoW(InfoType, buffer, static_cast<SQLSMALLINT>(capacity), &wideLength);
                    length = wideLength;
                    return result;
                },
                true, INT16_MAX, InfoValuePtr, BufferLength);
            // An unknown length leaves the caller's variable untouched. A known one is capped
            // before the cast, so 40000 is stored as 32767 and not as a negative number.
            if (StringLengthPtr != nullptr && outcome.lengthKnown)
            {
                *StringLengthPtr = static_cast<SQLSMALLINT>(std::min<int64_t>(outcome.length, INT16_MAX));
            }
            // Comes after the length is stored, so the caller has the length even when the text
            // was cut.
            return AnsiTextExchange::ReportTruncation(outcome, connection.GetDiagManager());
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetFunctions(SQLHDBC ConnectionHandle, SQLUSMALLINT FunctionId,
                                                     SQLUSMALLINT* SupportedPtr)
{
    return RunEntryPoint<Connection>(
        "SQLGetFunctions", SQL_API_SQLGETFUNCTIONS, ConnectionHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Connection& connection) { return connection.SQLGetFunctions(FunctionId, SupportedPtr); },
        [&]() {
            // 0 is SQL_FALSE, so with an unknown handle the function reads as not supported.
            if (SupportedPtr != nullptr)
            {
                *SupportedPtr = 0;
            }
        });
}

} // extern "C"
