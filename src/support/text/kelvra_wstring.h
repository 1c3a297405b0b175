#ifndef KELVRA_SUPPORT_KELVRA_WSTRING_H
#define KELVRA_SUPPORT_KELVRA_WSTRING_H

#include "support/text/EncodingType.h"

#include <unicode/umachine.h>
#include <unicode/uversion.h>

#include <cstddef>
#include <new>
#include <string>
#include <utility>

U_NAMESPACE_BEGIN
class UnicodeString;
U_NAMESPACE_END

namespace Kelvra {
namespace Support {

/// The one text type of the system: UTF-16 text held in a heap ICU UnicodeString.
///
/// A null pointer is the null string (an SQL NULL, an absent setting), which is
/// a different value from the empty string throughout. Lengths and indexes count
/// UTF-16 code units. char and std::string text is the driver's own (literals,
/// settings, file names, the service's replies, messages) and is UTF-8; wchar_t
/// text is UTF-32LE. The application's 8-bit text is read and written with the
/// encoding constructor and GetAsAnsiString, in its connection's encoding. An
/// object is not synchronised; copies are deep.
class kelvra_wstring
{
public:
    /// Orders strings without regard to case (ICU's default full case folding,
    /// which no locale changes), for maps whose keys match case-insensitively.
    struct CaseInsensitiveComparator
    {
        bool operator()(const kelvra_wstring& left, const kelvra_wstring& right) const;
    };

    /// The application's 8-bit encoding outside a connection, decided at start-up:
    /// the configured one, else that of the locale in force then. A connection
    /// takes its own when it is made (GetCurrentAppCharEncoding).
    static EncodingType s_appCharEncoding;
    /// Whether KELVRA_APP_ANSI_ENCODING or the ANSIEncoding setting named
    /// s_appCharEncoding; without them the locale decides for each connection.
    static bool s_appCharEncodingIsConfigured;
    /// The encoding of SQLWCHAR text exchanged with the driver manager.
    static EncodingType s_driverManagerEncoding;
    /// The data source's wide-character encoding; used by the byte-buffer constructor.
    static EncodingType s_databaseWCharEncoding;
    /// The data source's 8-bit character encoding.
    static EncodingType s_databaseCharEncoding;

    kelvra_wstring();
    kelvra_wstring(const kelvra_wstring& other);
    kelvra_wstring(kelvra_wstring&& other) noexcept;
    kelvra_wstring(const std::string& text);
    kelvra_wstring(const std::wstring& text);
    /// count copies of a 7-bit character; a byte above 0x7F stands for the
    /// Latin-1 character of that value. A negative count gives the empty string.
    kelvra_wstring(char ch, int count);
    kelvra_wstring(const char* text);
    kelvra_wstring(const char* text, int length);
    /// length bytes (or SQL_NTS) in the database wide-character encoding.
    kelvra_wstring(const unsigned char* bytes, int length);
    kelvra_wstring(const unsigned char* bytes, int length, EncodingType encoding);
    kelvra_wstring(const wchar_t* text);
    kelvra_wstring(const wchar_t* text, int count);

    ~kelvra_wstring();

    kelvra_wstring& operator=(const kelvra_wstring& other);
    kelvra_wstring& operator=(kelvra_wstring&& other) noexcept;
    kelvra_wstring& operator=(const char* text);
    kelvra_wstring& operator=(const wchar_t* text);
    kelvra_wstring& operator=(const std::string& text);
    kelvra_wstring& operator=(const std::wstring& text);

    /// Decodes UTF-8 straight through ICU; a length of SQL_NTS means zero-terminated.
    /// A null pointer gives the empty string.
    void SetFromUTF8(const std::string& text);
    void SetFromUTF8(const void* text, int length);

    /// Takes ownership of the given text (null makes the null string).
    void SetImpl(icu::UnicodeString* impl);

    /// Deletes the text, leaving the null string.
    void Clear();
    void Swap(kelvra_wstring& other) noexcept;

    bool IsNull() const { return m_impl == nullptr; }
    bool IsEmpty() const;

    kelvra_wstring operator+(const kelvra_wstring& other) const;
    kelvra_wstring& operator+=(const kelvra_wstring& other);

    bool operator==(const kelvra_wstring& other) const;
    bool operator!=(const kelvra_wstring& other) const;
    bool operator<(const kelvra_wstring& other) const;

    bool IsEqual(const kelvra_wstring& other, bool caseSensitive) const;
    int Compare(const kelvra_wstring& other, bool caseSensitive) const;
    int Compare(const kelvra_wstring& other, int length) const;
    int Compare(const kelvra_wstring& other, int length, bool caseSensitive) const;
    int Compare(const kelvra_wstring& other, int start, int length) const;
    bool StartsWith(const kelvra_wstring& other) const;

    int GetLength() const;
    int GetLengthInCodePoints() const;
    int GetLengthInBytes() const;

    /// The UTF-16 code units (not terminated); null for the null string and while
    /// a writable buffer is open.
    const UChar* GetConstBuffer() const;
    /// Opens the text for direct writing with room for at least (byteCount + 1) / 2
    /// code units; a null string first becomes an empty one.
    UChar* GetWritableBuffer(int byteCount);
    /// Opens the text for direct writing with its current capacity; null for the
    /// null string.
    UChar* GetWritableBuffer();
    /// Closes the writable buffer; the text keeps byteCount / 2 code units, or with
    /// SQL_NTS those before the first zero code unit.
    void ReleaseWritableBuffer(int byteCount);
    /// The capacity in bytes; 0 for the null string.
    int GetBufferLength() const;

    static int WideCharStringLength(const wchar_t* text);
    static int WideCharStringLength(const wchar_t* text, size_t max);

    /// The text in the given encoding, without a terminator; empty for null and empty.
    std::string GetAsAnsiString(EncodingType encoding) const;
    /// The text as UTF-32LE wchar_t values; empty for null and empty.
    std::wstring GetAsPlatformWString() const;

    /// The underlying text, or null for the null string. Valid until the next change.
    const icu::UnicodeString* GetImpl() const { return m_impl; }

    static void InitializeAppCharEncoding();
    /// The application's 8-bit encoding for a connection made now: the configured
    /// one, else the encoding of the code set of the calling thread's locale
    /// (ICUUtils::GetDefaultAnsiEncoding).
    static EncodingType GetCurrentAppCharEncoding();
    static void SetDriverManagerEncoding(EncodingType encoding);
    static void SetDatabaseWCharEncoding(EncodingType encoding);
    static void SetDatabaseCharEncoding(EncodingType encoding);
    static const char* GetEncodingName(EncodingType encoding);

    // ---- Search, editing, splitting, joining, regular expressions and
    // ---- character classes (kelvra_wstring_ops.cpp). Indexes and lengths count
    // ---- UTF-16 code units; out-of-range indexes and counts are clipped.

    /// Regular-expression flags; the first four have ICU's values and only they
    /// reach ICU.
    static constexpr unsigned int KELVRA_REGEX_CASE_INSENSITIVE = 2;
    static constexpr unsigned int KELVRA_REGEX_COMMENTS = 4;
    static constexpr unsigned int KELVRA_REGEX_MULTILINE = 8;
    static constexpr unsigned int KELVRA_REGEX_DOTALL = 0x20;
    static constexpr unsigned int KELVRA_REGEX_VALID_FLAGS = 0x2E;
    /// RegexReplace replaces only the first match.
    static constexpr unsigned int KELVRA_REGEX_REPLACE_FIRST_ONLY = 0x80000000u;

    /// Index of the first occurrence of text at or after start; -1 when either
    /// string is null, text is empty or there is none.
    int Find(const kelvra_wstring& text, int start = 0) const;
    /// Index of the last occurrence lying wholly between start and the end; -1 as Find.
    int FindLast(const kelvra_wstring& text, int start = 0) const;
    /// First index at or after start whose code unit is not in set; -1 when there is
    /// none or either string is null.
    int FindFirstNotOf(const kelvra_wstring& set, int start = 0) const;
    /// Searches the pattern from start; on a match sets start and length (code
    /// units) and returns true, otherwise returns false and leaves both alone.
    /// A bad pattern or a start outside the string raises "ICURegexError".
    bool RegexMatch(const kelvra_wstring& pattern, int& start, int& length, unsigned int flags = 0) const;

    /// The editing operations change nothing on the null string unless said otherwise.
    kelvra_wstring& Insert(int index, const kelvra_wstring& text);
    kelvra_wstring& Remove(int start, int count);
    /// Every occurrence of from, left to right without overlap, becomes to.
    kelvra_wstring& Replace(const kelvra_wstring& from, const kelvra_wstring& to);
    /// The range becomes the single code unit ch (its low 16 bits).
    kelvra_wstring& Replace(int start, int count, wchar_t ch);
    /// Cuts the text before its first U+0000 at or after start.
    kelvra_wstring& ShrinkToNullChar(int start = 0);
    /// Appends ch (low 16 bits) up to length code units; a null string becomes empty
    /// first. True when anything was appended.
    bool PadTrailing(int length, wchar_t ch);
    /// Removes white space (U+0020 and ICU's u_isWhitespace) from both ends.
    kelvra_wstring& Trim();
    /// Remove the leading, respectively trailing, run of spaces and tabs.
    kelvra_wstring& LTrim();
    kelvra_wstring& RTrim();
    /// Full Unicode case mapping by ICU's root locale, the same whatever the
    /// process's locale (no Turkish dotted capital I); the length may change.
    kelvra_wstring& ToUpper();
    kelvra_wstring& ToLower();
    /// Replaces every match (or the first, with KELVRA_REGEX_REPLACE_FIRST_ONLY) by
    /// the replacement in ICU's syntax ("$1", backslash escapes). A bad pattern or
    /// replacement raises "ICURegexError".
    kelvra_wstring& RegexReplace(const kelvra_wstring& pattern, const kelvra_wstring& replacement,
                                 unsigned int flags = 0);

    /// The range as a new string; null for the null string.
    kelvra_wstring Substr(int start, int count) const;
    kelvra_wstring Substr(int start) const;
    /// The text count times over; null stays null, 0 or empty gives empty.
    kelvra_wstring Repeat(size_t count) const;
    /// The next token from position up to the delimiter; position moves behind the
    /// delimiter, or becomes -1 with the last token. A delimiter right behind a
    /// backslash does not end the token: the backslash is dropped and the delimiter
    /// kept. With position -1 or at the end: the null string and position -1.
    kelvra_wstring Tokenize(int& position, const kelvra_wstring& delimiter) const;

    /// The strings of [first, last) joined by separator (null elements and a null
    /// separator contribute nothing); the null string for an empty range.
    template <typename Iterator>
    static kelvra_wstring Join(Iterator first, Iterator last, const kelvra_wstring& separator);

    /// The code unit at index, or 0xFFFF outside the string.
    UChar CodeUnitAt(int index) const;
    /// The code point at index (the whole pair at either half of a surrogate pair,
    /// an unpaired surrogate as itself), or 0xFFFF outside the string.
    UChar32 CharAt(int index) const;
    UChar32 Char32At(int index) const;
    /// The index delta code points away from index, stopping at the ends.
    int MoveIndex32(int index, int delta) const;
    /// ICU's character classes of the code point at index; false outside the string.
    bool IsAlpha(int index) const;
    bool IsAlphaNumeric(int index) const;
    bool IsDigit(int index) const;
    bool IsWhitespace(int index) const;

private:
    // The two places where text crosses between bytes and UTF-16. Every decoding
    // constructor and assignment goes through Decode, every conversion out through
    // Encode, so that the switch to the process-wide converter happens here alone.
    // Decode replaces target's text (byteCount may be SQL_NTS; 0 gives empty).
    static void Decode(const void* bytes, int byteCount, EncodingType encoding, kelvra_wstring& target);
    static std::string Encode(const icu::UnicodeString& text, EncodingType encoding);

    void DecodeNullable(const void* bytes, int byteCount, EncodingType encoding);

    icu::UnicodeString* m_impl;
};

void swap(kelvra_wstring& left, kelvra_wstring& right) noexcept;

template <typename Iterator>
kelvra_wstring kelvra_wstring::Join(Iterator first, Iterator last, const kelvra_wstring& separator)
{
    if (first == last)
    {
        return kelvra_wstring();
    }
    // Size first, then fill one buffer: no intermediate strings.
    const int separatorLength = separator.GetLength();
    long long total = 0;
    for (Iterator it = first; it != last; ++it)
    {
        if (it != first)
        {
            total += separatorLength;
        }
        total += static_cast<const kelvra_wstring&>(*it).GetLength();
    }
    if (total > 0x3FFFFFFF)
    {
        throw std::bad_alloc();
    }
    kelvra_wstring result(' ', 0);
    if (total == 0)
    {
        return result;
    }
    UChar* out = result.GetWritableBuffer(static_cast<int>(total) * 2);
    if (out == nullptr)
    {
        throw std::bad_alloc();
    }
    for (Iterator it = first; it != last; ++it)
    {
        if (it != first && separatorLength > 0)
        {
            std::char_traits<UChar>::copy(out, separator.GetConstBuffer(), separatorLength);
            out += separatorLength;
        }
        const kelvra_wstring& element = *it;
        const int length = element.GetLength();
        if (length > 0)
        {
            std::char_traits<UChar>::copy(out, element.GetConstBuffer(), length);
            out += length;
        }
    }
    result.ReleaseWritableBuffer(static_cast<int>(total) * 2);
    return result;
}

kelvra_wstring operator+(const std::string& left, const kelvra_wstring& right);
kelvra_wstring operator+(const char* left, const kelvra_wstring& right);
kelvra_wstring operator+(const wchar_t* left, const kelvra_wstring& right);

} // namespace Support
} // namespace Kelvra

namespace std {
template <>
inline void swap<Kelvra::Support::kelvra_wstring>(Kelvra::Support::kelvra_wstring& left,
                                                   Kelvra::Support::kelvra_wstring& right) noexcept
{
    left.Swap(right);
}
} // namespace std

#endif
