#include "odbc/exports/TaskOutputText.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

void TaskOutputText::Allocate(bool hasBuffer, SQLSMALLINT bufferLength)
{
    m_firstBufferLength = bufferLength;
    if (hasBuffer && bufferLength > 0)
    {
        const size_t unit = EncodingInfo::GetNumBytesInCodeUnit(CInterfaceUtilities::GetWideEncoding());
        m_buffer.Reallocate(static_cast<size_t>(bufferLength) * unit);
    }
}

SQLRETURN TaskOutputText::Deliver(SQLRETURN result, void* buffer, SQLSMALLINT bufferLength, SQLSMALLINT* lengthPtr,
                                  DiagManager& diagnostics)
{
    if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO && result != SQL_NEED_DATA)
    {
        return result;
    }
    if (lengthPtr != nullptr)
    {
        *lengthPtr = m_length;
    }
    if (m_buffer.IsNull() || buffer == nullptr || bufferLength == 0)
    {
        return result;
    }
    bool truncated = false;
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(m_buffer, m_length, buffer, bufferLength, false,
                                                           truncated, true);
    if (truncated && bufferLength < m_firstBufferLength)
    {
        diagnostics.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"), -1,
                                -1);
        if (result == SQL_SUCCESS)
        {
            result = SQL_SUCCESS_WITH_INFO;
        }
    }
    return result;
}

} // namespace ODBC
} // namespace Kelvra
