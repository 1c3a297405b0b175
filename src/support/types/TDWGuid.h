#ifndef KELVRA_SUPPORT_TYPES_TDWGUID_H
#define KELVRA_SUPPORT_TYPES_TDWGUID_H

#include "support/text/kelvra_wstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {

/// An SQL GUID: the four fields of the ODBC GUID structure, then a validity flag.
/// Text form: 'XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX', printed upper case.
class TDWGuid
{
public:
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    /// The length of the text form.
    static constexpr size_t TEXT_LENGTH = 36;

    /// Zero, not valid.
    TDWGuid();

    /// The fields and the 8 bytes at `data4`; valid.
    TDWGuid(uint32_t data1, uint16_t data2, uint16_t data3, const uint8_t* data4);

    /// Copies the fields; the copy is valid whatever the source's flag.
    TDWGuid(const TDWGuid& other);

    /// Copies the fields and the flag.
    TDWGuid& operator=(const TDWGuid& other);

    /// Start from zero, not valid, and parse.
    TDWGuid(const char* text, bool throwOnError);
    TDWGuid(const char* text, size_t length, bool throwOnError);
    TDWGuid(const std::string& text, bool throwOnError);
    TDWGuid(const kelvra_wstring& text, bool throwOnError);

    /// Parses the text form, upper or lower case, after trimming blanks from both
    /// ends, optionally between '{' and '}'. A failure throws "InvalidGuidValue"
    /// (22018) with the trimmed text (throw flag on) or leaves the value not valid.
    void Set(const char* text, size_t length, bool throwOnError);
    void Set(const char* text, bool throwOnError);
    void Set(const std::string& text, bool throwOnError);
    void Set(const kelvra_wstring& text, bool throwOnError);

    bool IsValid() const { return m_isValid; }

    /// Equal fields and flags.
    bool operator==(const TDWGuid& other) const;
    bool operator!=(const TDWGuid& other) const;
    /// Order by Data1, Data2, Data3, then Data4 byte by byte; the flag takes no part.
    bool operator<(const TDWGuid& other) const;
    bool operator<=(const TDWGuid& other) const;
    bool operator>(const TDWGuid& other) const;
    bool operator>=(const TDWGuid& other) const;

    /// Writes the 36 characters, and a NUL when `terminate` is on.
    void ToCharArray(char* buffer, bool terminate) const;
    /// Writes the text and a NUL; sets length to 36.
    void ToCharArray(char* buffer, size_t& length) const;
    /// A new 37-character array (free with delete[]); sets length to 36.
    char* ToCharArray(size_t& length) const;
    std::string ToString() const;

    /// The hash of a stored GUID: its sixteen field bytes at `bytes`.
    unsigned long long Hash(const void* bytes, unsigned int seed) const;

private:
    int Compare(const TDWGuid& other) const;

    bool m_isValid;
};

/// Writes the text form of `guid` (upper case, no braces) into `buffer`, with a
/// NUL after it when `terminate` is on.
void ToCharArrayHelper(const TDWGuid& guid, char* buffer, bool terminate);

} // namespace Support
} // namespace Kelvra

#endif
