// The native SQL and cursor-name exports: SQLNativeSql[W] (on a connection)
// and SQLGetCursorName[W], SQLSetCursorName[W] (on a statement). The wide
// forms pass through; the ANSI forms convert their text, in characters, and
// SQLNativeSql keeps 32-bit lengths throughout.

#include "odbc/exports/AnsiTextExchange.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/exports/DoTask.h"
#include "odbc/exports/EntryFrame.h"
#include "odbc/exports/ExportVisibility.h"

#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC;

namespace
{

// An unknown statement handle leaves a name length of 0.
struct ZeroNameLength
{
    // The application's own pointer, null when it did not ask for the length. It is borrowed for
    // the duration of the export call.
    SQLSMALLINT* length;
    void operator()() const
    {
        // The const operator may still write here, because only the pointer is const and not the
        // length it points to.
        if (length != nullptr)
        {
            *length = 0;
        }
    }
};

} // namespace

extern "C" {

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLNativeSqlW(SQLHDBC ConnectionHandle, SQLWCHAR* InStatementText,
                                                   SQLINTEGER TextLength1, SQLWCHAR* OutStatementText,
                                                   SQLINTEGER BufferLength, SQLINTEGER* TextLength2Ptr)
{
    // Both lengths are passed on as given, so a TextLength1 of SQL_NTS reaches the connection
    // unchanged.
    return RunEntryPoint<Connection>("SQLNativeSqlW", SQL_API_SQLNATIVESQL, ConnectionHandle,
                                     EntryFrame::OOM_AS_GENERAL_ERROR, [&](Connection& connection) {
                                         return connection.SQLNativeSqlW(InStatementText, TextLength1, OutStatementText,
                                                                         BufferLength, TextLength2Ptr);
                                     });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLNativeSql(SQLHDBC ConnectionHandle, SQLCHAR* InStatementText,
                                                  SQLINTEGER TextLength1, SQLCHAR* OutStatementText,
                                                  SQLINTEGER BufferLength, SQLINTEGER* TextLength2Ptr)
{
    return RunEntryPoint<Connection>(
        "SQLNativeSql", SQL_API_SQLNATIVESQL, ConnectionHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Connection& connection) {
            // A negative BufferLength is refused as soon as either text pointer is given: a
            // statement with a null output buffer and a length of -1 throws. With both pointers
            // null the test is skipped and the connection receives the call.
            if ((InStatementText != nullptr || OutStatementText != nullptr) && BufferLength < 0)
            {
                AnsiTextExchange::ThrowInvalidLength();
            }
            // The encoding belongs to the connection, and the same exchange serves both
            // directions: the statement text going in and the translated text coming out.
            const AnsiTextExchange exchange(connection.GetAppCharEncoding());
            // Must be declared after exchange, which it is built from, and before Read, whose
            // lambda uses the converted text. Both objects therefore outlive every use of
            // text.Data().
            AnsiTextExchange::WideInput text(exchange, InStatementText, TextLength1);
            const AnsiTextExchange::Outcome outcome = exchange.Read(
                [&](void* buffer, int64_t capacity, int64_t& length) {
                    // A separate 32-bit variable is needed because the connection writes through
                    // an SQLINTEGER pointer, while Read works with 64-bit lengths. The -1 marks a
                    // length that was never written.
                    SQLINTEGER wideLength = -1;
                    // The length passed on is worked out from the converted text, since
                    // TextLength1 counts the 8-bit input. In UTF-8 an accented letter can take two
                    // bytes and become one wide character, so the old count would run past the end
                    // of the converted text.
                    const SQLRETURN result =
                        connection.SQLNativeSqlW(
                            text.Data(), CInterfaceUtilities::InputLength<SQLINTEGER>(text.Characters(), TextLength1),
                            buffer, static_cast<SQLINTEGER>(capacity), &wideLength);
                    // Widening keeps the sign, so an unwritten -1 is still -1 for Read.
                    length = wideLength;
                    return result;
                },
                false, INT32_MAX, OutStatementText, BufferLength);
            // The comparison is made in 64 bits and the cast follows it: a length of 3000000000 is
            // stored as 2147483647. Casting first could give a negative length.
            if (TextLength2Ptr != nullptr && outcome.lengthKnown)
            {
                *TextLength2Ptr = static_cast<SQLINTEGER>(std::min<int64_t>(outcome.length, INT32_MAX));
            }
            // Any truncation is recorded in the connection's diagnostics, as this call has no
            // statement handle.
            return AnsiTextExchange::ReportTruncation(outcome, connection.GetDiagManager());
        });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName,
                                                       SQLSMALLINT BufferLength, SQLSMALLINT* NameLengthPtr)
{
    // The wide form hands the caller's own buffer to the statement, so there is no intermediate
    // text and no length to convert.
    return RunEntryPoint<Statement>(
        "SQLGetCursorNameW", SQL_API_SQLGETCURSORNAME, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Statement& statement) { return statement.SQLGetCursorNameW(CursorName, BufferLength, NameLengthPtr); },
        ZeroNameLength{NameLengthPtr});
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLGetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName,
                                                      SQLSMALLINT BufferLength, SQLSMALLINT* NameLengthPtr)
{
    return RunEntryPoint<Statement>(
        "SQLGetCursorName", SQL_API_SQLGETCURSORNAME, StatementHandle, EntryFrame::OOM_AS_MEM_ALLOC_ERR,
        [&](Statement& statement) {
            // Unlike the text branch of SQLGetInfo, a null buffer skips this test, so an
            // application can ask for the name's length alone with any BufferLength.
            if (CursorName != nullptr && BufferLength < 0)
            {
                AnsiTextExchange::ThrowInvalidLength();
            }
            // A statement has no encoding of its own here; the one used is that of the connection
            // it belongs to.
            const AnsiTextExchange exchange(statement.GetConnection().GetAppCharEncoding());
            const AnsiTextExchange::Outcome outcome = exchange.Read(
                [&](void* buffer, int64_t capacity, int64_t& length) {
                    SQLSMALLINT wideLength = -1;
                    // The capacity fits an SQLSMALLINT as long as the limit given to Read stays at
                    // INT16_MAX. Raising the limit without changing this cast could wrap it.
                    const SQLRETURN result =
                        statement.SQLGetCursorNameW(buffer, static_cast<SQLSMALLINT>(capacity), &wideLength);
                    length = wideLength;
                    return result;
                },
                false, INT16_MAX, CursorName, BufferLength);
            // Stored only when Read knows the length; otherwise the caller's variable keeps its
            // value. The cap keeps the cast within 16 bits.
            if (NameLengthPtr != nullptr && outcome.lengthKnown)
            {
                *NameLengthPtr = static_cast<SQLSMALLINT>(std::min<int64_t>(outcome.length, INT16_MAX));
            }
            // The diagnostics are the statement's and not the connection's, because the
            // application asks for them on the handle it called with.
            return AnsiTextExchange::ReportTruncation(outcome, statement.GetDiagManager());
        },
        ZeroNameLength{NameLengthPtr});
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetCursorNameW(SQLHSTMT StatementHandle, SQLWCHAR* CursorName,
                                                       SQLSMALLINT NameLength)
{
    // NameLength is not examined here, so SQL_NTS arrives at the statement as it was given.
    return RunEntryPoint<Statement>(
        "SQLSetCursorNameW", SQL_API_SQLSETCURSORNAME, StatementHandle, EntryFrame::OOM_AS_GENERAL_ERROR,
        [&](Statement& statement) { return statement.SQLSetCursorNameW(CursorName, NameLength); });
}

KELVRA_ODBC_EXPORT SQLRETURN SQL_API SQLSetCursorName(SQLHSTMT StatementHandle, SQLCHAR* CursorName,
                                                      SQLSMALLINT NameLength)
{
    return RunEntryPoint<Statement>("SQLSetCursorName", SQL_API_SQLSETCURSORNAME, StatementHandle,
                                    EntryFrame::OOM_AS_MEM_ALLOC_ERR, [&](Statement& statement) {
                                        // Setting a name returns no text, so this form needs no
                                        // Read, no truncation report and no length to hand back.
                                        const AnsiTextExchange exchange(
                                            statement.GetConnection().GetAppCharEncoding());
                                        // Must stay alive until the statement's call returns,
                                        // because the call is given name.Data().
                                        AnsiTextExchange::WideInput name(exchange, CursorName, NameLength);
                                        // The count is taken from the converted name, since
                                        // NameLength measures the 8-bit text and may differ from
                                        // the number of wide characters.
                                        return statement.SQLSetCursorNameW(
                                            name.Data(), CInterfaceUtilities::InputLength<SQLSMALLINT>(
                                                             name.Characters(), NameLength));
                                    });
}

} // extern "C"
