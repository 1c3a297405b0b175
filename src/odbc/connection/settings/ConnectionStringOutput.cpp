#include "odbc/connection/settings/ConnectionStringOutput.h"

#include "odbc/connection/Connection.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"

#include <climits>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// The connection whose ANSI connect call the thread is running, if any.
thread_local const Connection* t_ansiCaller = nullptr;

} // namespace

ConnectionStringOutput::AnsiScope::AnsiScope(const Connection& connection) : m_previous(t_ansiCaller)
{
    t_ansiCaller = &connection;
}

ConnectionStringOutput::AnsiScope::~AnsiScope()
{
    t_ansiCaller = m_previous;
}

bool ConnectionStringOutput::Write(const Connection& connection, const kelvra_wstring& text, void* out,
                                   int16_t bufferLength, int16_t* outLength)
{
    // Checked before anything is sized: only a non-negative length is a buffer length.
    if (bufferLength < 0)
    {
        throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                             -1);
    }
    bool truncated = false;
    if (t_ansiCaller != &connection)
    {
        KelvraWStringHelper::ExtractWStringForODBCReturnValue(text, true, out, static_cast<short>(bufferLength),
                                                              outLength, nullptr, &truncated);
        return truncated;
    }
    int64_t whole = 0;
    truncated = KelvraWStringHelper::ExtractAnsiStringForODBCReturnValue(text, connection.GetAppCharEncoding(), out,
                                                                         bufferLength, &whole);
    if (outLength != nullptr)
    {
        // An SQLSMALLINT holds no more; the cut still says the text was longer.
        *outLength = static_cast<int16_t>(whole > SHRT_MAX ? SHRT_MAX : whole);
    }
    return truncated;
}

} // namespace ODBC
} // namespace Kelvra
