#include "support/text/ODBCStringConverter.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/text/IWStringConverter.h"
#include "support/text/TextCodec.h"
#include "support/text/WideStringConverter.h"

#include <sql.h>

#include <unicode/unistr.h>

#include <climits>
#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

[[noreturn]] void RaiseStringError(const char* key)
{
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring(key), -1, -1));
}

// A buffer length the application gave that no buffer can have.
[[noreturn]] void RaiseInvalidStringLength()
{
    KLTHROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                           -1));
}

} // namespace

ODBCStringConverter::ODBCStringConverter()
    : m_encoding(kelvra_wstring::s_driverManagerEncoding),
      m_codeUnitSize(0),
      m_maxCodeUnitsInCodePoint(0),
      m_maxBytesInCodePoint(0),
      m_converter(nullptr),
      m_needsReset(false),
      m_wideConverter(nullptr)
{
    Init(TextCodec::GetWStringConverter());
}

ODBCStringConverter::ODBCStringConverter(EncodingType sqlwcharEncoding, IWStringConverter& wideConverter)
    : m_encoding(sqlwcharEncoding),
      m_codeUnitSize(0),
      m_maxCodeUnitsInCodePoint(0),
      m_maxBytesInCodePoint(0),
      m_converter(nullptr),
      m_needsReset(false),
      m_wideConverter(nullptr)
{
    Init(wideConverter);
}

void ODBCStringConverter::Init(IWStringConverter& wideConverter)
{
    m_wideConverter = &wideConverter;
    m_codeUnitSize = EncodingInfo::GetNumBytesInCodeUnit(m_encoding);
    m_maxCodeUnitsInCodePoint = EncodingInfo::GetMaxCodeUnitsInCodePoint(m_encoding);
    m_maxBytesInCodePoint = EncodingInfo::GetMaxBytesInCodePoint(m_encoding);
    m_converter = WideStringConverter::OpenConverter(m_encoding);
}

ODBCStringConverter::~ODBCStringConverter()
{
    WideStringConverter::CloseConverter(m_converter);
}

bool ODBCStringConverter::IsNullTerminator(const unsigned char* bytes, unsigned int width)
{
    for (unsigned int i = 0; i < width; ++i)
    {
        if (bytes[i] != 0)
        {
            return false;
        }
    }
    return true;
}

void ODBCStringConverter::WriteTerminator(unsigned char* at) const
{
    std::memset(at, 0, m_codeUnitSize);
}

int ODBCStringConverter::ResultLength(const unsigned char* out, const unsigned char* end, bool lengthInBytes) const
{
    const long long bytes = end - out;
    return static_cast<int>(lengthInBytes ? bytes : bytes / m_codeUnitSize);
}

int ODBCStringConverter::ConvertWStringToSQLWCHARString(const kelvra_wstring& in, unsigned char* out, int outLength,
                                                        bool lengthInBytes, bool& truncated)
{
    if (outLength < 0)
    {
        // SQL_NTS included: an output buffer has no length of its own to measure.
        RaiseInvalidStringLength();
    }
    if (outLength == 0 || out == nullptr)
    {
        truncated = true;
        return 0;
    }
    const unsigned int unit = m_codeUnitSize;
    long long n = lengthInBytes ? outLength : static_cast<long long>(outLength) * unit;
    const long long fillable = (static_cast<long long>(in.GetLength()) + 1) * m_maxBytesInCodePoint;
    if (n > fillable)
    {
        n = fillable;
    }
    n -= n % unit; // whole code units only
    if (n < unit)
    {
        truncated = true;
        return 0;
    }
    if (in.IsNull())
    {
        WriteTerminator(out);
        truncated = false;
        return 0;
    }

    CriticalSectionLock lock(m_lock);
    if (m_needsReset)
    {
        ucnv_reset(m_converter);
        m_needsReset = false;
    }

    const UChar* source = in.GetConstBuffer();
    const UChar* const sourceEnd = source + in.GetLength();
    char* const start = reinterpret_cast<char*>(out);
    char* target = start;
    char* const limit = start + n - unit; // the terminator's place stays free
    const long long spare = static_cast<long long>(m_maxBytesInCodePoint) + unit;

    // Flushing whenever the source range reaches the end of the text makes ICU write
    // an unpaired surrogate at the end as a substitute instead of keeping it for the
    // next call, and leaves the converter clean after a complete conversion.
    if (n > spare)
    {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_converter, &target, start + n - spare, &source, sourceEnd, nullptr, true, &status);
        if (status == U_ZERO_ERROR)
        {
            truncated = false;
            WriteTerminator(reinterpret_cast<unsigned char*>(target));
            return ResultLength(out, reinterpret_cast<unsigned char*>(target), lengthInBytes);
        }
        if (status != U_BUFFER_OVERFLOW_ERROR)
        {
            m_needsReset = true;
            RaiseStringError("ICUConvErrNotRecog");
        }
        // Write out what ICU held back of the character that overflowed.
        status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_converter, &target, limit, &source, source, nullptr, source == sourceEnd, &status);
        if (U_FAILURE(status))
        {
            m_needsReset = true;
            RaiseStringError("ICUConvErr");
        }
    }

    // Near the end of the buffer: one code unit at a time, so that a character
    // that does not fit is left out whole.
    truncated = false;
    for (;;)
    {
        char* const remembered = target;
        const UChar* const next = source < sourceEnd ? source + 1 : source;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_converter, &target, limit, &source, next, nullptr, next == sourceEnd, &status);
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            std::memset(remembered, 0, static_cast<size_t>(limit - remembered));
            target = remembered;
            truncated = true;
            break;
        }
        if (U_FAILURE(status))
        {
            m_needsReset = true;
            RaiseStringError("ICUConvErrNotRecog");
        }
        if (source == sourceEnd)
        {
            break;
        }
        if (target == limit)
        {
            truncated = true;
            break;
        }
    }
    WriteTerminator(reinterpret_cast<unsigned char*>(target));
    if (truncated)
    {
        m_needsReset = true;
    }
    return ResultLength(out, reinterpret_cast<unsigned char*>(target), lengthInBytes);
}

int ODBCStringConverter::GetLengthAsSQLWCHARString(const kelvra_wstring& in, bool lengthInBytes)
{
    if (in.IsNull())
    {
        return 0;
    }
    int32_t bytes = 0;
    {
        CriticalSectionLock lock(m_lock);
        if (m_needsReset)
        {
            ucnv_reset(m_converter);
            m_needsReset = false;
        }
        UErrorCode status = U_ZERO_ERROR;
        bytes = in.GetImpl()->extract(nullptr, 0, m_converter, status);
        if (status != U_ZERO_ERROR && status != U_BUFFER_OVERFLOW_ERROR && status != U_STRING_NOT_TERMINATED_WARNING)
        {
            m_needsReset = true;
            RaiseStringError("ICUConvErrNotRecog");
        }
        m_needsReset = status != U_ZERO_ERROR;
    }
    if (bytes % m_codeUnitSize != 0)
    {
        RaiseStringError("StrByteAlignErr");
    }
    return lengthInBytes ? bytes : bytes / m_codeUnitSize;
}

void ODBCStringConverter::ConvertSQLWCHARCharsToWString(const unsigned char* in, int length, bool lengthInBytes,
                                                        kelvra_wstring& out)
{
    if (in == nullptr)
    {
        out.Clear();
        return;
    }
    const unsigned int unit = m_codeUnitSize;
    long long bytes = 0;
    if (length == SQL_NTS)
    {
        bytes = static_cast<long long>(GetSQLWCHARStringLength(in));
    }
    else if (length == 0)
    {
        out.SetImpl(new icu::UnicodeString());
        return;
    }
    else
    {
        bytes = lengthInBytes ? length : static_cast<long long>(length) * unit;
        if (bytes % unit != 0)
        {
            RaiseStringError("StrByteAlignErr");
        }
        if (bytes < 0)
        {
            out.SetImpl(new icu::UnicodeString());
            return;
        }
        for (long long at = 0; at < bytes; at += unit)
        {
            if (IsNullTerminator(in + at, unit))
            {
                bytes = at;
                break;
            }
        }
    }
    if (bytes > INT_MAX)
    {
        RaiseInvalidStringLength();
    }
    if (bytes == 0)
    {
        out.SetImpl(new icu::UnicodeString());
        return;
    }
    m_wideConverter->ConvertToWString(in, static_cast<int>(bytes), m_encoding, out);
}

void ODBCStringConverter::ConvertSQLCHARCharsToWString(const unsigned char* in, EncodingType encoding, int length,
                                                       bool /*lengthInBytes*/, kelvra_wstring& out)
{
    if (in == nullptr)
    {
        out.Clear();
        return;
    }
    if (length == SQL_NTS)
    {
        const size_t measured = std::strlen(reinterpret_cast<const char*>(in));
        if (measured > static_cast<size_t>(INT_MAX))
        {
            RaiseInvalidStringLength();
        }
        length = static_cast<int>(measured);
    }
    if (length <= 0)
    {
        out.SetImpl(new icu::UnicodeString());
        return;
    }
    m_wideConverter->ConvertToWString(in, length, encoding, out);
}

int ODBCStringConverter::GetSQLCHARToSQLWCHARMaxBufferLength(const unsigned char* in, int length, bool lengthInBytes,
                                                             bool withNullTerminator)
{
    if (in == nullptr)
    {
        RaiseStringError("InvalidNullParam");
    }
    long long characters = 0;
    if (length == SQL_NTS)
    {
        characters = static_cast<long long>(std::strlen(reinterpret_cast<const char*>(in)));
    }
    else if (length < 0)
    {
        RaiseInvalidStringLength();
    }
    else
    {
        characters = length;
    }
    if (withNullTerminator)
    {
        ++characters;
    }
    const long long result =
        characters * (lengthInBytes ? m_maxBytesInCodePoint : m_maxCodeUnitsInCodePoint);
    return result > INT_MAX ? INT_MAX : static_cast<int>(result);
}

size_t ODBCStringConverter::GetSQLWCHARStringLength(const unsigned char* in)
{
    return m_wideConverter->GetNulTerminatedStringLength(in, m_encoding);
}

void ODBCStringConverter::FlushConverter()
{
    CriticalSectionLock lock(m_lock);
    if (m_needsReset)
    {
        ucnv_reset(m_converter);
        m_needsReset = false;
    }
}

} // namespace Support
} // namespace Kelvra
