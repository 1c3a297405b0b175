#include "odbc/exports/AnsiOutputText.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

AnsiOutputText::AnsiOutputText(unsigned char* buffer, int64_t bufferLength, bool inBytes, int64_t capacityLimit) :
    m_application(buffer), m_applicationLength(bufferLength), m_capacity(bufferLength), m_unit(2), m_truncated(false)
{
    if (buffer == nullptr)
    {
        return;
    }
    if (bufferLength < 0)
    {
        CInterfaceUtilities::RaiseInvalidLength();
    }
    const EncodingType wide = CInterfaceUtilities::GetWideEncoding();
    m_unit = EncodingInfo::GetNumBytesInCodeUnit(wide);
    // Each byte of the application's text is at most one character, which
    // takes at most this many code units (bytes) in the wide encoding.
    const int64_t perCharacter =
        inBytes ? EncodingInfo::GetMaxBytesInCodePoint(wide) : EncodingInfo::GetMaxCodeUnitsInCodePoint(wide);
    int64_t capacity = bufferLength * perCharacter;
    if (capacity > capacityLimit)
    {
        capacity = capacityLimit;
    }
    if (inBytes)
    {
        capacity -= capacity % m_unit;
    }
    m_capacity = capacity;
    const int64_t bytes = inBytes ? capacity : capacity * m_unit;
    // Zeroed, with a spare unit: a wide operation that wrote nothing still
    // leaves a terminated text.
    m_buffer.Reallocate(static_cast<size_t>(bytes / 4 + 2));
}

int64_t AnsiOutputText::WideTextUnits() const
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_buffer.Get());
    const int64_t total = static_cast<int64_t>(m_buffer.GetLength() * 4) / m_unit;
    for (int64_t unit = 0; unit < total; ++unit)
    {
        if (ODBCStringConverter::IsNullTerminator(bytes + unit * m_unit, m_unit))
        {
            return unit;
        }
    }
    return total;
}

SQLRETURN AnsiOutputText::FinishValue(SQLRETURN result, int64_t* length, DiagManager* diagnostics,
                                      bool wideLengthInBytes, bool convertNeedData)
{
    if (length != nullptr && wideLengthInBytes && *length > 0)
    {
        *length /= m_unit;
    }
    const bool succeeded = result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO ||
                           (convertNeedData && result == SQL_NEED_DATA);
    if (!succeeded || m_application == nullptr)
    {
        return result;
    }
    int64_t converted = 0;
    CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer(m_buffer.Get(), SQL_NTS, m_application,
                                                              m_applicationLength, &converted, false,
                                                              kelvra_wstring::s_appCharEncoding, m_truncated);
    if (length != nullptr && *length > WideTextUnits())
    {
        // The wide operation itself cut the text: the application's copy is cut too.
        m_truncated = true;
    }
    if (length != nullptr && *length < converted)
    {
        *length = converted;
    }
    if (m_truncated)
    {
        if (diagnostics != nullptr)
        {
            diagnostics->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"),
                                     -1, -1);
        }
        if (result == SQL_SUCCESS)
        {
            result = SQL_SUCCESS_WITH_INFO;
        }
    }
    return result;
}

} // namespace ODBC
} // namespace Kelvra
