#ifndef KELVRA_SUPPORT_STRINGS_STRINGUTILITIES_H
#define KELVRA_SUPPORT_STRINGS_STRINGUTILITIES_H

// Operations on 8-bit text (protocol text, headers, setting keys, file lines) that
// need no decoding: comparison without regard to ASCII case, trimming, removing
// and replacing, and case mapping. None of them keeps state or raises.
//
// Case follows ASCII's rules alone, in every locale: the names and keywords
// compared here are ASCII, and the C library's tolower and strcasecmp follow
// the application's LC_CTYPE, under which a Turkish locale upper-cases i to a
// dotted capital I. Bytes other than A-Z and a-z never change.
//
// A text comes as an std::string, as a pointer and a byte length (which may hold
// zero bytes), or as a zero-terminated pointer (null counts as the empty text).

#include "tools/kelvra_ascii.h"

#include <cstddef>
#include <string>

namespace Kelvra {
namespace Support {

/// The byte with A-Z lower-cased, respectively a-z upper-cased.
inline char ToLowerAscii(char c)
{
    return static_cast<char>(kelvra_ascii_tolower(static_cast<unsigned char>(c)));
}

inline char ToUpperAscii(char c)
{
    return static_cast<char>(kelvra_ascii_toupper(static_cast<unsigned char>(c)));
}

/// strcasecmp by ASCII's rules: below, at or above zero as the zero-terminated
/// left text orders before, with or after the right one once both are lower-cased.
int CompareCI(const char* left, const char* right);

/// True when the first text is at least as long as the second and begins with it,
/// ASCII letters compared without regard to case.
bool DoesStringBeginWithCI(const char* text, size_t textLength, const char* prefix, size_t prefixLength);
bool DoesStringBeginWithCI(const char* text, size_t textLength, const std::string& prefix);
bool DoesStringBeginWithCI(const std::string& text, const char* prefix, size_t prefixLength);
bool DoesStringBeginWithCI(const std::string& text, const std::string& prefix);

/// True when both texts have the same length and are equal, ASCII letters
/// compared without regard to case. Every byte counts, zero bytes included.
bool IsEqualCI(const char* left, size_t leftLength, const char* right, size_t rightLength);
bool IsEqualCI(const char* left, size_t leftLength, const std::string& right);
bool IsEqualCI(const std::string& left, const char* right, size_t rightLength);
bool IsEqualCI(const std::string& left, const std::string& right);

/// Remove the leading, respectively trailing, run of " \v\n\t\r\f".
std::string& LTrim(std::string& text);
std::string& RTrim(std::string& text);

/// Remove every occurrence of a byte or a text. After each removal the search goes
/// on at the place of the removal. An empty text removes nothing.
void RemoveAll(std::string& text, char what);
void RemoveAll(std::string& text, const std::string& what);
void RemoveAll(std::string& text, const char* what, size_t whatLength);
void RemoveAll(std::string& text, const char* what);

/// Replace every occurrence of `what` by `with`, left to right; the search goes on
/// behind the inserted text, which is never searched again. An empty `what`
/// replaces nothing.
void ReplaceAll(std::string& text, const std::string& what, char with);
void ReplaceAll(std::string& text, const char* what, size_t whatLength, char with);
void ReplaceAll(std::string& text, const char* what, char with);
void ReplaceAll(std::string& text, char what, const std::string& with);
void ReplaceAll(std::string& text, char what, const char* with, size_t withLength);
void ReplaceAll(std::string& text, char what, const char* with);
void ReplaceAll(std::string& text, const std::string& what, const std::string& with);
void ReplaceAll(std::string& text, const std::string& what, const char* with, size_t withLength);
void ReplaceAll(std::string& text, const std::string& what, const char* with);
void ReplaceAll(std::string& text, const char* what, size_t whatLength, const char* with, size_t withLength);
void ReplaceAll(std::string& text, const char* what, size_t whatLength, const std::string& with);
void ReplaceAll(std::string& text, const char* what, const std::string& with);
void ReplaceAll(std::string& text, const char* what, const char* with);
/// Every occurrence of the first byte becomes the second, in place.
void ReplaceAll(std::string& text, char what, char with);

/// Lower-case, respectively upper-case, the ASCII letters of the text in place.
void StrToLower(std::string& text);
void StrToUpper(std::string& text);

/// Take the text as UTF-32 and apply ICU's full case mapping by its root
/// locale, whatever the process's locale; the length may change ("straße"
/// becomes "STRASSE").
void StrToLower(std::wstring& text);
void StrToUpper(std::wstring& text);

} // namespace Support
} // namespace Kelvra

#endif
