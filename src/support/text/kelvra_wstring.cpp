/*
 * Keeps text as a single owned ICU UnicodeString, where a null m_impl is a null string, distinct
 * from an empty one. Byte and wchar_t input mostly runs through Decode to the process's converter,
 * which hands the text back through SetImpl or the writable buffer. Output runs through Encode,
 * which sizes a buffer, converts and tries again if the text was cut. Lengths count UTF-16 code
 * units unless a name says bytes or code points, whereas the raw buffer calls take and return
 * bytes.
 */
#include "support/text/kelvra_wstring.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/platform/StdErrMirror.h"
#include "support/text/EncodingInfo.h"
#include "support/text/ICUUtils.h"
#include "support/text/IWStringConverter.h"
#include "support/text/TextCodec.h"

#include <sql.h>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstring>
#include <cwchar>

namespace Kelvra {
namespace Support {

namespace {

int ByteCountOf(size_t codeUnits, size_t unitSize)
{
    // Lengths of this interface are 32-bit; longer text cannot be represented.
    size_t bytes = codeUnits * unitSize;
    // Dividing the limit keeps the test itself from overflowing; a product that wrapped is never
    // returned. With four-byte units the largest count is 536,870,911. The message is built from a
    // const char*, which does not come back through this function, so raising cannot recurse.
    if (codeUnits > static_cast<size_t>(INT32_MAX) / unitSize)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUConvErr"), -1, -1));
    }
    return static_cast<int>(bytes);
}

} // namespace

EncodingType kelvra_wstring::s_appCharEncoding = ENC_UTF_8;
// While this is false, GetCurrentAppCharEncoding ignores s_appCharEncoding and asks ICUUtils for
// the default.
bool kelvra_wstring::s_appCharEncodingIsConfigured = false;
EncodingType kelvra_wstring::s_driverManagerEncoding = ENC_UTF_8;
// Read by the byte constructor that takes no encoding, at the moment of construction; a later
// change does not touch existing strings.
EncodingType kelvra_wstring::s_databaseWCharEncoding = ENC_UTF_8;
EncodingType kelvra_wstring::s_databaseCharEncoding = ENC_UTF_8;

// ---------------------------------------------------------------------------
// Decoding and encoding: through the process's converter, whether the platform
// object exists yet or not.

void kelvra_wstring::Decode(const void* bytes, int byteCount, EncodingType encoding, kelvra_wstring& target)
{
    TextCodec::GetWStringConverter().ConvertToWString(static_cast<const unsigned char*>(bytes), byteCount, encoding,
                                                      target);
}

std::string kelvra_wstring::Encode(const icu::UnicodeString& text, EncodingType encoding)
{
    // Leaving early means that &result[0] below normally points at real storage.
    if (text.isEmpty())
    {
        return std::string();
    }
    IWStringConverter& converter = TextCodec::GetWStringConverter();
    const UChar* units = text.getBuffer();
    const unsigned int count = static_cast<unsigned int>(text.length());
    int size = converter.GetUpperBoundLengthAsEncoding(units, count, encoding);
    std::string result(static_cast<size_t>(size), '\0');
    bool truncated = false;
    int written = converter.ConvertFromWString(units, count, reinterpret_cast<unsigned char*>(&result[0]), size,
                                               encoding, truncated);
    // A written count above size is the full length ICU reports when it overflows. A count within
    // size only tells how much was copied, so the text is measured separately.
    if (truncated)
    {
        // The bound was not enough after all (a stateful encoding): size exactly.
        size = written > size ? written : converter.GetLengthAsEncoding(units, count, encoding);
        result.assign(static_cast<size_t>(size), '\0');
        written = converter.ConvertFromWString(units, count, reinterpret_cast<unsigned char*>(&result[0]), size,
                                               encoding, truncated);
    }
    // Drops the slack the upper bound left over, and keeps a reported length larger than the
    // buffer from padding the result with zeros.
    result.resize(static_cast<size_t>(written < size ? written : size));
    return result;
}

void kelvra_wstring::DecodeNullable(const void* bytes, int byteCount, EncodingType encoding)
{
    if (bytes == nullptr)
    {
        Clear();
        return;
    }
    Decode(bytes, byteCount, encoding, *this);
}

// ---------------------------------------------------------------------------
// Construction and assignment.

kelvra_wstring::kelvra_wstring() : m_impl(nullptr) {}

// Null is copied as null, and the copy gets a UnicodeString object of its own, so each string can
// delete its m_impl.
kelvra_wstring::kelvra_wstring(const kelvra_wstring& other)
    : m_impl(other.m_impl ? new icu::UnicodeString(*other.m_impl) : nullptr)
{
}

// The source is left as a null string, not an empty one.
kelvra_wstring::kelvra_wstring(kelvra_wstring&& other) noexcept : m_impl(other.m_impl)
{
    other.m_impl = nullptr;
}

kelvra_wstring::kelvra_wstring(const std::string& text) : m_impl(nullptr)
{
    // data() is not null even for an empty std::string, so the result here is empty text and never
    // a null string.
    Decode(text.data(), ByteCountOf(text.size(), 1), ENC_UTF_8, *this);
}

kelvra_wstring::kelvra_wstring(const std::wstring& text) : m_impl(nullptr)
{
    Decode(text.data(), ByteCountOf(text.size(), sizeof(wchar_t)), ENC_UTF_32LE, *this);
}

kelvra_wstring::kelvra_wstring(char ch, int count) : m_impl(nullptr)
{
    // Without the cast a char of 0x80 or more could turn negative. The byte becomes the code point
    // of the same value, E9 giving U+00E9, and is not decoded as UTF-8. A count of zero or less
    // gives empty text.
    const UChar32 c = static_cast<unsigned char>(ch);
    m_impl = count > 0 ? new icu::UnicodeString(count, c, count) : new icu::UnicodeString();
}

kelvra_wstring::kelvra_wstring(const char* text) : m_impl(nullptr)
{
    DecodeNullable(text, SQL_NTS, ENC_UTF_8);
}

kelvra_wstring::kelvra_wstring(const char* text, int length) : m_impl(nullptr)
{
    // length may be SQL_NTS for zero-terminated text; any other negative value gives the empty
    // text.
    DecodeNullable(text, length, ENC_UTF_8);
}

kelvra_wstring::kelvra_wstring(const unsigned char* bytes, int length) : m_impl(nullptr)
{
    DecodeNullable(bytes, length, s_databaseWCharEncoding);
}

kelvra_wstring::kelvra_wstring(const unsigned char* bytes, int length, EncodingType encoding) : m_impl(nullptr)
{
    DecodeNullable(bytes, length, encoding);
}

kelvra_wstring::kelvra_wstring(const wchar_t* text) : m_impl(nullptr)
{
    // Null leaves m_impl null, whereas L"" decodes to an empty string. The text is passed as
    // UTF-32LE, which presumes a four-byte little-endian wchar_t: three characters make 12 bytes.
    if (text != nullptr)
    {
        Decode(text, ByteCountOf(std::wcslen(text), sizeof(wchar_t)), ENC_UTF_32LE, *this);
    }
}

kelvra_wstring::kelvra_wstring(const wchar_t* text, int count) : m_impl(nullptr)
{
    if (text != nullptr)
    {
        // Unlike in the byte constructors, SQL_NTS has no special meaning here: every negative
        // count is taken as 0 and gives empty text.
        Decode(text, ByteCountOf(count > 0 ? static_cast<size_t>(count) : 0, sizeof(wchar_t)), ENC_UTF_32LE, *this);
    }
}

kelvra_wstring::~kelvra_wstring()
{
    delete m_impl;
}

kelvra_wstring& kelvra_wstring::operator=(const kelvra_wstring& other)
{
    if (this == &other)
    {
        return *this;
    }
    // Null carries over as null. Otherwise an existing UnicodeString is reused, and a new one is
    // made only when this string was null.
    if (other.m_impl == nullptr)
    {
        Clear();
    }
    else if (m_impl != nullptr)
    {
        *m_impl = *other.m_impl;
    }
    else
    {
        m_impl = new icu::UnicodeString(*other.m_impl);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::operator=(kelvra_wstring&& other) noexcept
{
    // Without this test, moving a string into itself would delete its text and leave it null.
    if (this != &other)
    {
        delete m_impl;
        m_impl = other.m_impl;
        other.m_impl = nullptr;
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::operator=(const char* text)
{
    DecodeNullable(text, SQL_NTS, ENC_UTF_8);
    return *this;
}

kelvra_wstring& kelvra_wstring::operator=(const wchar_t* text)
{
    if (text == nullptr)
    {
        Clear();
    }
    else
    {
        Decode(text, ByteCountOf(std::wcslen(text), sizeof(wchar_t)), ENC_UTF_32LE, *this);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::operator=(const std::string& text)
{
    Decode(text.data(), ByteCountOf(text.size(), 1), ENC_UTF_8, *this);
    return *this;
}

kelvra_wstring& kelvra_wstring::operator=(const std::wstring& text)
{
    Decode(text.data(), ByteCountOf(text.size(), sizeof(wchar_t)), ENC_UTF_32LE, *this);
    return *this;
}

void kelvra_wstring::SetFromUTF8(const std::string& text)
{
    SetFromUTF8(text.data(), static_cast<int>(text.size()));
}

void kelvra_wstring::SetFromUTF8(const void* text, int length)
{
    // Null gives the empty text here, where the const char* constructor and assignment give a null
    // string.
    if (text == nullptr)
    {
        SetImpl(new icu::UnicodeString());
        return;
    }
    const char* bytes = static_cast<const char*>(text);
    if (length == SQL_NTS)
    {
        length = static_cast<int>(std::strlen(bytes));
    }
    // ICU decodes the UTF-8 itself, without the process's converter, and puts U+FFFD in place of
    // malformed bytes. Negative lengths other than SQL_NTS count as 0.
    SetImpl(new icu::UnicodeString(icu::UnicodeString::fromUTF8(
        icu::StringPiece(bytes, length > 0 ? length : 0))));
}

// Takes ownership of impl, which must come from new and belong to no other string; null makes this
// a null string. Passing the pointer already held changes nothing, where deleting first would
// leave it dangling.
void kelvra_wstring::SetImpl(icu::UnicodeString* impl)
{
    if (impl != m_impl)
    {
        delete m_impl;
        m_impl = impl;
    }
}

void kelvra_wstring::Clear()
{
    delete m_impl;
    m_impl = nullptr;
}

void kelvra_wstring::Swap(kelvra_wstring& other) noexcept
{
    std::swap(m_impl, other.m_impl);
}

// True for null and empty alike; comparing with a default-constructed string tells them apart.
bool kelvra_wstring::IsEmpty() const
{
    return m_impl == nullptr || m_impl->isEmpty();
}

void swap(kelvra_wstring& left, kelvra_wstring& right) noexcept
{
    left.Swap(right);
}

// ---------------------------------------------------------------------------
// Concatenation.

kelvra_wstring kelvra_wstring::operator+(const kelvra_wstring& other) const
{
    kelvra_wstring result(*this);
    result += other;
    return result;
}

kelvra_wstring& kelvra_wstring::operator+=(const kelvra_wstring& other)
{
    // Adding null changes nothing, so null plus null stays null, while null plus an empty string
    // becomes empty.
    if (other.m_impl == nullptr)
    {
        return *this;
    }
    if (m_impl == nullptr)
    {
        m_impl = new icu::UnicodeString(*other.m_impl);
    }
    else
    {
        // Appending a string to itself is safe: ICU copies the source first.
        m_impl->append(*other.m_impl);
    }
    return *this;
}

kelvra_wstring operator+(const std::string& left, const kelvra_wstring& right)
{
    return kelvra_wstring(left) + right;
}

kelvra_wstring operator+(const char* left, const kelvra_wstring& right)
{
    // A null left pointer makes a null string, so the result is then simply a copy of right.
    return kelvra_wstring(left) + right;
}

kelvra_wstring operator+(const wchar_t* left, const kelvra_wstring& right)
{
    return kelvra_wstring(left) + right;
}

// ---------------------------------------------------------------------------
// Comparison.

namespace {

// Null against null 0, null first; otherwise 2 (meaning: compare the texts).
int CompareNulls(const icu::UnicodeString* left, const icu::UnicodeString* right)
{
    if (left == nullptr)
    {
        return right == nullptr ? 0 : -1;
    }
    // 2 lies outside the -1 to 1 that comparisons return, so callers can tell "both present" from
    // a finished answer.
    return right == nullptr ? 1 : 2;
}

// Reduces ICU's result to -1, 0 or 1, the range Compare gives its callers.
int Sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

bool kelvra_wstring::operator==(const kelvra_wstring& other) const
{
    // Null equals only null, not the empty string, which agrees with Compare.
    if (m_impl == nullptr || other.m_impl == nullptr)
    {
        return m_impl == other.m_impl;
    }
    return *m_impl == *other.m_impl;
}

bool kelvra_wstring::operator!=(const kelvra_wstring& other) const
{
    return !(*this == other);
}

bool kelvra_wstring::operator<(const kelvra_wstring& other) const
{
    // The order goes by UTF-16 code units, with null first. U+1F600, stored as D83D DE00,
    // therefore sorts before U+FF21, although its code point is higher.
    return Compare(other, true) < 0;
}

bool kelvra_wstring::IsEqual(const kelvra_wstring& other, bool caseSensitive) const
{
    return Compare(other, caseSensitive) == 0;
}

// The type of the second argument picks the overload: Compare(x, true) takes the whole texts,
// Compare(x, 1) only the first unit of this one.
int kelvra_wstring::Compare(const kelvra_wstring& other, bool caseSensitive) const
{
    int nulls = CompareNulls(m_impl, other.m_impl);
    if (nulls != 2)
    {
        return nulls;
    }
    if (caseSensitive)
    {
        return Sign(m_impl->compare(*other.m_impl));
    }
    return Sign(m_impl->caseCompare(*other.m_impl, U_FOLD_CASE_DEFAULT));
}

int kelvra_wstring::Compare(const kelvra_wstring& other, int length) const
{
    int nulls = CompareNulls(m_impl, other.m_impl);
    if (nulls != 2)
    {
        return nulls;
    }
    // Only this string is cut to length; other counts in full. "ABCDEF" against "ABC" with length
    // 3 gives 0, but "ABC" against "ABCDEF" gives -1.
    return Sign(m_impl->compare(0, length < 0 ? 0 : length, *other.m_impl));
}

int kelvra_wstring::Compare(const kelvra_wstring& other, int length, bool caseSensitive) const
{
    if (caseSensitive)
    {
        return Compare(other, length);
    }
    int nulls = CompareNulls(m_impl, other.m_impl);
    if (nulls != 2)
    {
        return nulls;
    }
    const int32_t count = length < 0 ? 0 : length;
    // Here both texts are cut to count before case folding, so "abc" against "ABCDEF" with length
    // 3 gives 0.
    return Sign(m_impl->caseCompare(0, count, *other.m_impl, 0, count, U_FOLD_CASE_DEFAULT));
}

int kelvra_wstring::Compare(const kelvra_wstring& other, int start, int length) const
{
    int nulls = CompareNulls(m_impl, other.m_impl);
    if (nulls != 2)
    {
        return nulls;
    }
    // Compares the stretch from start with all of other: "xABC" with start 1 and length 3 equals
    // "ABC". ICU pins a start or length that runs past the end.
    return Sign(m_impl->compare(start < 0 ? 0 : start, length < 0 ? 0 : length, *other.m_impl));
}

bool kelvra_wstring::StartsWith(const kelvra_wstring& other) const
{
    // Null on either side gives false, even null against null, whereas an empty other is a prefix
    // of any string that is not null.
    if (m_impl == nullptr || other.m_impl == nullptr)
    {
        return false;
    }
    return m_impl->startsWith(*other.m_impl);
}

bool kelvra_wstring::CaseInsensitiveComparator::operator()(const kelvra_wstring& left,
                                                           const kelvra_wstring& right) const
{
    // Strings that differ only in case are equivalent under this order, just as IsEqual finds them
    // with caseSensitive false.
    return left.Compare(right, false) < 0;
}

// ---------------------------------------------------------------------------
// Lengths and raw buffers.

int kelvra_wstring::GetLength() const
{
    return m_impl ? m_impl->length() : 0;
}

int kelvra_wstring::GetLengthInCodePoints() const
{
    // A surrogate pair counts once: U+1F600 alone gives 1 here, 2 from GetLength and 4 from
    // GetLengthInBytes.
    return m_impl ? m_impl->countChar32() : 0;
}

int kelvra_wstring::GetLengthInBytes() const
{
    return GetLength() * 2;
}

// The units are not promised to end in a zero, so use them together with GetLength, and only until
// the string is next changed.
const UChar* kelvra_wstring::GetConstBuffer() const
{
    // ICU answers null itself while the buffer is open for writing.
    return m_impl ? m_impl->getBuffer() : nullptr;
}

UChar* kelvra_wstring::GetWritableBuffer(int byteCount)
{
    // Rounds up so that an odd byte count still fits: 5 bytes reserve 3 units. The string cannot
    // be used normally until ReleaseWritableBuffer closes the buffer, and ICU returns null if it
    // is already open or memory runs out.
    const int32_t units = byteCount > 0 ? (byteCount + 1) / 2 : 0;
    if (m_impl == nullptr)
    {
        m_impl = new icu::UnicodeString(units, 0, 0);
    }
    return m_impl->getBuffer(units);
}

UChar* kelvra_wstring::GetWritableBuffer()
{
    // -1 asks ICU for the buffer at its present capacity; a null string has none to give.
    return m_impl ? m_impl->getBuffer(-1) : nullptr;
}

void kelvra_wstring::ReleaseWritableBuffer(int byteCount)
{
    if (m_impl == nullptr)
    {
        return;
    }
    // SQL_NTS is turned into ICU's own -1, which looks for the terminating zero. Other counts
    // round down to whole units, 7 bytes giving 3, and negative ones empty the string.
    int32_t units = byteCount == SQL_NTS ? -1 : (byteCount > 0 ? byteCount / 2 : 0);
    m_impl->releaseBuffer(units);
}

int kelvra_wstring::GetBufferLength() const
{
    // This is the room allocated, which can be more than the text occupies.
    return m_impl ? m_impl->getCapacity() * 2 : 0;
}

int kelvra_wstring::WideCharStringLength(const wchar_t* text)
{
    return text ? static_cast<int>(std::wcslen(text)) : 0;
}

int kelvra_wstring::WideCharStringLength(const wchar_t* text, size_t max)
{
    // Reads at most max characters, so the text needs no terminator within that range.
    return text ? static_cast<int>(wcsnlen(text, max)) : 0;
}

// ---------------------------------------------------------------------------
// Conversions out.

std::string kelvra_wstring::GetAsAnsiString(EncodingType encoding) const
{
    // Null and empty both come out as an empty std::string, so a caller that must tell them apart
    // has to check beforehand.
    if (m_impl == nullptr)
    {
        return std::string();
    }
    return Encode(*m_impl, encoding);
}

std::wstring kelvra_wstring::GetAsPlatformWString() const
{
    if (m_impl == nullptr)
    {
        return std::wstring();
    }
    std::string bytes = Encode(*m_impl, ENC_UTF_32LE);
    // Each code point takes four bytes in UTF-32LE, so "AB" encodes to 8 bytes and makes 2
    // wchar_t. The bytes are copied because a char buffer may not be read as wchar_t directly.
    std::wstring result(bytes.size() / sizeof(wchar_t), L'\0');
    if (!result.empty())
    {
        std::memcpy(&result[0], bytes.data(), result.size() * sizeof(wchar_t));
    }
    return result;
}

// ---------------------------------------------------------------------------
// Process-wide encodings.

void kelvra_wstring::SetDriverManagerEncoding(EncodingType encoding)
{
    if (TextCodec::IsInstalled())
    {
        // Announced once the platform object exists, as it then mirrors start-up.
        StdErrMirror::Write("kelvra_wstring::SetDriverManagerEncoding()");
    }
    s_driverManagerEncoding = encoding;
}

EncodingType kelvra_wstring::GetCurrentAppCharEncoding()
{
    return s_appCharEncodingIsConfigured ? s_appCharEncoding : ICUUtils::GetDefaultAnsiEncoding();
}

void kelvra_wstring::SetDatabaseWCharEncoding(EncodingType encoding)
{
    s_databaseWCharEncoding = encoding;
}

void kelvra_wstring::SetDatabaseCharEncoding(EncodingType encoding)
{
    s_databaseCharEncoding = encoding;
}

const char* kelvra_wstring::GetEncodingName(EncodingType encoding)
{
    return EncodingInfo::GetEncodingName(encoding);
}

} // namespace Support
} // namespace Kelvra
