#include "odbc/utilities/KelvraWStringHelper.h"

#include "odbc/utilities/MalformedTextException.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/interfaces/IWarningListener.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Platform.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/IWStringConverter.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/StrictTextDecoder.h"
#include "support/text/TextCodec.h"

#include <unicode/unistr.h>

#include <climits>
#include <cstring>
#include <vector>

namespace Kelvra {
namespace ODBC {
namespace KelvraWStringHelper {

using namespace Kelvra::Support;

namespace {

const int NTS = -3; // SQL_NTS

IODBCStringConverter* GetConverter()
{
    Platform* platform = Platform::s_platform;
    if (platform == nullptr)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, KL_EK_INVALID_OPR, -1, -1));
    }
    return platform->GetODBCStringConverter();
}

[[noreturn]] void RaiseInvalidLength()
{
    KLTHROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                           -1));
}

// The length of text without the NULs that end it. Applications often count
// a terminator, or the whole of a zero-padded buffer, in a length they give:
// nothing follows those NULs, so dropping them cuts nothing, while a NUL with
// text after it stays for the caller to refuse.
size_t WithoutTrailingNuls(const void* text, size_t bytes, size_t unit)
{
    const unsigned char* at = static_cast<const unsigned char*>(text);
    while (bytes >= unit)
    {
        for (size_t b = bytes - unit; b < bytes; ++b)
        {
            if (at[b] != 0)
            {
                return bytes;
            }
        }
        bytes -= unit;
    }
    return bytes;
}

// The whole text, or MalformedTextException where it stops being text.
kelvra_wstring DecodeWhole(const void* text, size_t bytes, EncodingType encoding)
{
    kelvra_wstring out;
    const StrictTextDecoder::Outcome outcome = StrictTextDecoder::Decode(text, bytes, encoding, out);
    if (!outcome.wellFormed)
    {
        KLTHROW(MalformedTextException(encoding, out, outcome.faultCharacter));
    }
    return out;
}

} // namespace

size_t WholeCharacterPrefix(const kelvra_wstring& text, const std::string& encoded, size_t limit, EncodingType encoding)
{
    if (limit >= encoded.size())
    {
        return encoded.size();
    }
    if (EncodingInfo::GetMaxBytesInCodePoint(encoding) == 1)
    {
        return limit;
    }
    if (encoding == ENC_UTF_8)
    {
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(encoded[cut]) & 0xC0) == 0x80)
        {
            --cut;
        }
        return cut;
    }
    // Any other multi-byte encoding: the most code points whose encoding fits.
    const icu::UnicodeString* impl = text.GetImpl();
    int32_t low = 0;
    int32_t high = impl->countChar32();
    size_t best = 0;
    while (low < high)
    {
        const int32_t middle = low + (high - low + 1) / 2;
        kelvra_wstring prefix;
        prefix.SetImpl(new icu::UnicodeString(impl->tempSubString(0, impl->moveIndex32(0, middle))));
        const size_t length = prefix.GetAsAnsiString(encoding).size();
        if (length <= limit)
        {
            low = middle;
            best = length;
        }
        else
        {
            high = middle - 1;
        }
    }
    return best;
}

bool ExtractAnsiStringForODBCReturnValue(const kelvra_wstring& source, EncodingType encoding, void* buffer,
                                         int64_t bufferLength, int64_t* wholeLength)
{
    const std::string encoded = source.IsNull() ? std::string() : source.GetAsAnsiString(encoding);
    if (wholeLength != nullptr)
    {
        *wholeLength = static_cast<int64_t>(encoded.size());
    }
    if (buffer == nullptr)
    {
        return false;
    }
    if (bufferLength > 0)
    {
        const size_t kept = WholeCharacterPrefix(source, encoded, static_cast<size_t>(bufferLength - 1), encoding);
        std::memcpy(buffer, encoded.data(), kept);
        static_cast<unsigned char*>(buffer)[kept] = 0;
    }
    return static_cast<int64_t>(encoded.size()) + 1 > bufferLength;
}

namespace {

// Wide text of `length` code units, or bytes when inBytes, or SQL_NTS.
kelvra_wstring ReadWide(const void* text, int length, bool inBytes)
{
    if (length < 0 && length != NTS)
    {
        RaiseInvalidLength();
    }
    kelvra_wstring out;
    if (text == nullptr)
    {
        return out;
    }
    IODBCStringConverter* converter = GetConverter();
    const ODBCStringConverter* known = dynamic_cast<const ODBCStringConverter*>(converter);
    const EncodingType encoding = known != nullptr ? known->GetEncoding() : kelvra_wstring::s_driverManagerEncoding;
    const size_t unit = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    if (inBytes && length != NTS && static_cast<size_t>(length) % unit != 0)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("StrByteAlignErr"), -1, -1));
    }
    const size_t bytes = length == NTS ? TextCodec::GetWStringConverter().GetNulTerminatedStringLength(text, encoding)
                         : inBytes     ? static_cast<size_t>(length)
                                       : static_cast<size_t>(length) * unit;
    return DecodeWhole(text, WithoutTrailingNuls(text, bytes, unit), encoding);
}

} // namespace

kelvra_wstring ReadSQLWCHARText(const void* text, int length)
{
    return ReadWide(text, length, false);
}

kelvra_wstring ReadSQLWCHARBytes(const void* text, int length)
{
    return ReadWide(text, length, true);
}

kelvra_wstring ReadSQLWCHARStatement(const void* text, int length)
{
    kelvra_wstring statement = ReadSQLWCHARText(text, length);
    const long long nul = StrictTextDecoder::FindNul(statement);
    if (nul >= 0)
    {
        KLTHROW(ErrorException(DIAG_SYNTAX_ERR_OR_ACCESS_VIOLATION, ODBC_ERROR, kelvra_wstring("SqlTextNul"),
                               std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt64ToWString(nul + 1)), -1,
                               -1));
    }
    return statement;
}

kelvra_wstring ReadSQLCHARText(const void* text, int64_t length, EncodingType encoding)
{
    if (length < 0 && length != NTS)
    {
        RaiseInvalidLength();
    }
    if (text == nullptr)
    {
        return kelvra_wstring();
    }
    const size_t bytes = length == NTS ? std::strlen(static_cast<const char*>(text)) : static_cast<size_t>(length);
    return DecodeWhole(text, WithoutTrailingNuls(text, bytes, 1), encoding);
}

void DoExtract(IODBCStringConverter* converter, const kelvra_wstring& source, bool inCharacters, void* buffer,
               int bufferLength, IWarningListener* listener, bool* truncated)
{
    if (buffer == nullptr)
    {
        if (truncated != nullptr)
        {
            *truncated = false;
        }
        return;
    }
    if (bufferLength < 0 && bufferLength != NTS)
    {
        std::vector<kelvra_wstring> params;
        params.push_back(kelvra_wstring(__FILE__));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG), params));
    }
    bool cut = false;
    converter->ConvertWStringToSQLWCHARString(source, static_cast<unsigned char*>(buffer), bufferLength,
                                              !inCharacters, cut);
    if (cut && listener != nullptr)
    {
        listener->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"), -1, -1);
    }
    if (truncated != nullptr)
    {
        *truncated = cut;
    }
}

void ExtractWStringForODBCReturnValue(const kelvra_wstring& source, bool inCharacters, void* buffer,
                                      short bufferLength, short* returnedLength, IWarningListener* listener,
                                      bool* truncated)
{
    IODBCStringConverter* converter = GetConverter();
    DoExtract(converter, source, inCharacters, buffer, bufferLength, listener, truncated);
    if (returnedLength != nullptr)
    {
        const int length = converter->GetLengthAsSQLWCHARString(source, !inCharacters);
        // An SQLSMALLINT cannot hold more; clamping keeps the length from turning
        // negative, and the truncation warning still tells the text was cut.
        *returnedLength = static_cast<short>(length > SHRT_MAX ? SHRT_MAX : length);
    }
}

void ExtractWStringForODBCReturnValue(const kelvra_wstring& source, bool inCharacters, void* buffer,
                                      int bufferLength, int* returnedLength, IWarningListener* listener,
                                      bool* truncated)
{
    IODBCStringConverter* converter = GetConverter();
    DoExtract(converter, source, inCharacters, buffer, bufferLength, listener, truncated);
    if (returnedLength != nullptr)
    {
        *returnedLength = converter->GetLengthAsSQLWCHARString(source, !inCharacters);
    }
}

} // namespace KelvraWStringHelper
} // namespace ODBC
} // namespace Kelvra
