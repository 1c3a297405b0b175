#ifndef KELVRA_SUPPORT_KELVRA_WSTRING_H
#define KELVRA_SUPPORT_KELVRA_WSTRING_H

#include "support/platform/EncodingType.h"

#include <unicode/umachine.h>
#include <unicode/uversion.h>

#include <cstddef>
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
/// UTF-16 code units. 8-bit text is decoded in the application encoding, wchar_t
/// text as UTF-32LE. An object is not synchronised; copies are deep.
class kelvra_wstring
{
public:
    /// Orders strings without regard to case (full Unicode case folding), for
    /// maps whose keys match case-insensitively.
    struct CaseInsensitiveComparator
    {
        bool operator()(const kelvra_wstring& left, const kelvra_wstring& right) const;
    };

    /// The application's 8-bit encoding (char and std::string text).
    static EncodingType s_appCharEncoding;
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
    static void SetDriverManagerEncoding(EncodingType encoding);
    static void SetDatabaseWCharEncoding(EncodingType encoding);
    static void SetDatabaseCharEncoding(EncodingType encoding);
    static const char* GetEncodingName(EncodingType encoding);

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
