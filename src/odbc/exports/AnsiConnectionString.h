#ifndef KELVRA_ODBC_EXPORTS_ANSICONNECTIONSTRING_H
#define KELVRA_ODBC_EXPORTS_ANSICONNECTIONSTRING_H

#include "odbc/connection/Connection.h"
#include "odbc/connection/settings/ConnectionSettingParser.h"
#include "odbc/connection/settings/ConnectionStringOutput.h"
#include "odbc/exports/AnsiInputText.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/utilities/MalformedTextException.h"

#include <sql.h>

#include <memory>

namespace Kelvra {
namespace ODBC {

/// The ANSI forms of SQLDriverConnect and SQLBrowseConnect (and SQLConnect's
/// texts). The 8-bit input
/// connection string reaches the wide operation whole, however long; bytes
/// that are not text in the application's encoding are refused with HY000
/// naming the attribute they stand in. The wide operation writes the string
/// it returns (the completed one, or a browse request) straight into the
/// application's buffer in 8-bit text (ConnectionStringOutput::AnsiScope):
/// the length is the whole text's bytes whatever the buffer, a cut keeps
/// whole characters and says 01004.
class AnsiConnectionString
{
public:
    /// call(wide input, its length, the application's buffer, its length in
    /// bytes) runs the wide operation.
    template <typename Call>
    static SQLRETURN Exchange(Connection& connection, const SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                              SQLSMALLINT bufferLength, Call call)
    {
        if (out != nullptr && bufferLength < 0)
        {
            CInterfaceUtilities::RaiseInvalidLength();
        }
        const std::unique_ptr<AnsiInputText> wideIn = Read(connection, in, inLength, nullptr);
        const ConnectionStringOutput::AnsiScope ansi(connection);
        return call(wideIn->GetText(), wideIn->GetLengthAs<SQLSMALLINT>(), out, bufferLength);
    }

    /// Connection text in wide form, read in the connection's application
    /// encoding: a connection string (attribute null) or one of SQLConnect's
    /// texts, which names its attribute (DSN, UID, PWD) when it is refused.
    static std::unique_ptr<AnsiInputText> Read(const Connection& connection, const SQLCHAR* text, SQLSMALLINT length,
                                               const char* attribute)
    {
        try
        {
            return std::unique_ptr<AnsiInputText>(new AnsiInputText(text, length, connection.GetAppCharEncoding()));
        }
        catch (const MalformedTextException& fault)
        {
            if (attribute == nullptr)
            {
                ConnectionSettingParser::RaiseNotText(fault);
            }
            ConnectionSettingParser::RaiseNotText(fault, Support::kelvra_wstring(attribute));
        }
    }
};

} // namespace ODBC
} // namespace Kelvra

#endif
