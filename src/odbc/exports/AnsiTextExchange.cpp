#include "odbc/exports/AnsiTextExchange.h"

#include "odbc/diagnostics/DiagManager.h"
#include "odbc/exports/CInterfaceUtilities.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/platform/Platform.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <sqlext.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// A zeroed buffer for `units` code units and one more, whole 4-byte words (a
// wide operation may treat the memory as wchar_t).
std::vector<unsigned char> WideBuffer(int64_t units, unsigned unitSize)
{
    const size_t bytes = static_cast<size_t>(units + 1) * unitSize;
    return std::vector<unsigned char>((bytes + 3) / 4 * 4, 0);
}

} // namespace

void AnsiTextExchange::ThrowInvalidLength()
{
    throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                         -1);
}

SQLRETURN AnsiTextExchange::ReportTruncation(const Outcome& outcome, DiagManager& diagnostics)
{
    if (!outcome.truncated || (outcome.result != SQL_SUCCESS && outcome.result != SQL_SUCCESS_WITH_INFO))
    {
        return outcome.result;
    }
    diagnostics.PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"), -1, -1);
    return SQL_SUCCESS_WITH_INFO;
}

SQLRETURN AnsiTextExchange::GetIntegerLengthText(const IntegerLengthGet& get, void* value, SQLINTEGER bufferLength,
                                                  SQLINTEGER* lengthPtr, DiagManager& diagnostics,
                                                  EncodingType appEncoding)
{
    if (bufferLength < 0)
    {
        ThrowInvalidLength();
    }
    const AnsiTextExchange exchange(appEncoding);
    const Outcome outcome = exchange.Read(
        [&](void* buffer, int64_t capacity, int64_t& length) {
            SQLINTEGER wideLength = -1;
            const SQLRETURN result = get(buffer, static_cast<SQLINTEGER>(capacity), &wideLength);
            length = wideLength;
            return result;
        },
        true, INT32_MAX, value, bufferLength);
    if (lengthPtr != nullptr && outcome.lengthKnown)
    {
        *lengthPtr = static_cast<SQLINTEGER>(outcome.length);
    }
    return ReportTruncation(outcome, diagnostics);
}

AnsiTextExchange::AnsiTextExchange(EncodingType appEncoding) :
    AnsiTextExchange(*Platform::s_platform->GetODBCStringConverter(), kelvra_wstring::s_driverManagerEncoding,
                     appEncoding)
{
}

unsigned AnsiTextExchange::ProcessUnitSize()
{
    return EncodingInfo::GetNumBytesInCodeUnit(kelvra_wstring::s_driverManagerEncoding);
}

AnsiTextExchange::AnsiTextExchange(IODBCStringConverter& converter, EncodingType wideEncoding,
                                   EncodingType appEncoding) :
    m_converter(converter),
    m_wideEncoding(wideEncoding),
    m_appEncoding(appEncoding),
    m_unitSize(EncodingInfo::GetNumBytesInCodeUnit(wideEncoding))
{
}

AnsiTextExchange::WideInput::WideInput(const AnsiTextExchange& exchange, const void* text, int64_t length) :
    m_isNull(text == nullptr), m_characters(length), m_bytes(length)
{
    if (m_isNull)
    {
        return;
    }
    if ((length < 0 && length != SQL_NTS) || length > INT_MAX)
    {
        ThrowInvalidLength();
    }
    const kelvra_wstring value = KelvraWStringHelper::ReadSQLCHARText(text, length, exchange.m_appEncoding);
    const int bytes = exchange.m_converter.GetLengthAsSQLWCHARString(value, true);
    m_buffer = WideBuffer(bytes / exchange.m_unitSize, exchange.m_unitSize);
    bool truncated = false;
    m_bytes = exchange.m_converter.ConvertWStringToSQLWCHARString(value, m_buffer.data(),
                                                                  static_cast<int>(m_buffer.size()), true, truncated);
    m_characters = m_bytes / exchange.m_unitSize;
}

AnsiTextExchange::Outcome AnsiTextExchange::Read(const WideRead& read, bool wideCountsBytes, int64_t maxCapacity,
                                                 void* buffer, int64_t bufferLength) const
{
    Outcome outcome = {SQL_SUCCESS, 0, false, false};
    const int64_t maxUnits = wideCountsBytes ? maxCapacity / m_unitSize : maxCapacity;
    const int64_t unitFactor = wideCountsBytes ? m_unitSize : 1;
    auto succeeded = [](SQLRETURN result) { return result == SQL_SUCCESS || result == SQL_SUCCESS_WITH_INFO; };

    // Each byte of 8-bit text is at most one character, and a character at
    // most this many wide code units: with the terminator, enough for any
    // text that can fit the application's buffer.
    int64_t capacity = 0;
    if (buffer != nullptr)
    {
        const int64_t perCharacter = EncodingInfo::GetMaxCodeUnitsInCodePoint(m_wideEncoding);
        capacity = std::min(bufferLength * perCharacter + 1, maxUnits);
    }
    std::vector<unsigned char> wide = WideBuffer(capacity, m_unitSize);
    int64_t length = -1;
    outcome.result = read(buffer != nullptr ? wide.data() : nullptr, capacity * unitFactor, length);
    if (!succeeded(outcome.result))
    {
        return outcome;
    }
    if (length < 0)
    {
        // The operation reports no length (nothing to read): nothing to hand back.
        return outcome;
    }
    int64_t units = wideCountsBytes ? length / m_unitSize : length;
    if (units > 0 && units + 1 > capacity)
    {
        // The whole text is needed for its 8-bit length, or it was cut.
        capacity = std::min(units + 1, maxUnits);
        wide = WideBuffer(capacity, m_unitSize);
        length = -1;
        outcome.result = read(wide.data(), capacity * unitFactor, length);
        if (!succeeded(outcome.result))
        {
            return outcome;
        }
        units = wideCountsBytes ? length / m_unitSize : length;
    }
    units = std::max<int64_t>(0, std::min(units, capacity - 1));

    kelvra_wstring text;
    if (units > 0)
    {
        m_converter.ConvertSQLWCHARCharsToWString(wide.data(), static_cast<int>(units), false, text);
    }
    outcome.truncated =
        KelvraWStringHelper::ExtractAnsiStringForODBCReturnValue(text, m_appEncoding, buffer, bufferLength,
                                                                 &outcome.length);
    outcome.lengthKnown = true;
    return outcome;
}

} // namespace ODBC
} // namespace Kelvra
