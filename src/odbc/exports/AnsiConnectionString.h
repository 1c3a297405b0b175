#ifndef KELVRA_ODBC_EXPORTS_ANSICONNECTIONSTRING_H
#define KELVRA_ODBC_EXPORTS_ANSICONNECTIONSTRING_H

#include "odbc/connection/Connection.h"
#include "odbc/exports/AnsiInputText.h"
#include "odbc/exports/AnsiOutputText.h"

#include <sql.h>

#include <climits>

namespace Kelvra {
namespace ODBC {

/// The ANSI forms of SQLDriverConnect and SQLBrowseConnect: the 8-bit input
/// connection string goes to the wide operation, and the string it returns
/// (the completed one, or a browse request when convertNeedData) comes back
/// in 8-bit text, cut at a whole character, with the larger of the wide and
/// the byte length and 01004 when it was cut. The input reaches the wide
/// operation whole, however long.
class AnsiConnectionString
{
public:
    /// call(wide input, its length, wide output buffer, its capacity) runs the
    /// wide operation.
    template <typename Call>
    static SQLRETURN Exchange(Connection& connection, const SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                              SQLSMALLINT bufferLength, SQLSMALLINT* lengthPtr, bool convertNeedData, Call call)
    {
        const AnsiInputText wideIn(in, inLength);
        AnsiOutputText wideOut(out, bufferLength, false, SHRT_MAX);
        const SQLRETURN result =
            call(wideIn.GetText(), wideIn.GetLengthAs<SQLSMALLINT>(), wideOut.GetBuffer(),
                 static_cast<SQLSMALLINT>(wideOut.GetCapacity()));
        return wideOut.Finish(result, lengthPtr, &connection.GetDiagManager(), false, convertNeedData);
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
