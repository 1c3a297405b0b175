#include "odbc/exports/AnsiInputText.h"

#include "odbc/exports/CInterfaceUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IODBCStringConverter.h"

#include <sql.h>

#include <climits>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

AnsiInputText::AnsiInputText(const unsigned char* text, int64_t length, EncodingType appEncoding, bool inBytes) :
    m_length(length), m_callerLength(length), m_isNull(text == nullptr)
{
    if (m_isNull)
    {
        return;
    }
    if ((length < 0 && length != SQL_NTS) || length > INT_MAX)
    {
        CInterfaceUtilities::RaiseInvalidLength();
    }
    IODBCStringConverter& converter = CInterfaceUtilities::GetConverter();
    const int64_t unit = EncodingInfo::GetNumBytesInCodeUnit(CInterfaceUtilities::GetWideEncoding());
    const int64_t capacity =
        converter.GetSQLCHARToSQLWCHARMaxBufferLength(text, static_cast<int>(length), inBytes, true);
    const int64_t bytes = inBytes ? capacity : capacity * unit;
    // Whole 32-bit elements with room for the capacity, and one spare zero unit.
    m_buffer.Reallocate(static_cast<size_t>(bytes / 4 + 2));
    bool truncated = false;
    m_length = CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(converter, text, length, appEncoding,
                                                                         m_buffer.Get(), capacity, inBytes, truncated);
    if (truncated)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InputStringToUnicodeConvErr"), -1,
                               -1));
    }
}

} // namespace ODBC
} // namespace Kelvra
