#include "support/text/StringUtilities.h"

#include "support/text/kelvra_wstring.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

const char* const WHITE_SPACE = " \v\n\t\r\f";

// Compares every byte: a zero byte does not end the texts, so texts that differ
// only behind a zero byte are not taken as equal.
bool EqualBytesCI(const char* left, const char* right, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        if (ToLowerAscii(left[i]) != ToLowerAscii(right[i]))
        {
            return false;
        }
    }
    return true;
}

// True when the bytes lie inside the text, which the edit would move under them.
bool Overlaps(const std::string& text, const char* bytes)
{
    return bytes != nullptr && !text.empty() && bytes >= text.data() &&
           bytes < text.data() + text.size();
}

// A null pointer is the empty text, whatever length comes with it.
inline size_t LengthOf(const char* text, size_t length)
{
    return text != nullptr ? length : 0;
}

inline size_t LengthOf(const char* text)
{
    return text != nullptr ? std::strlen(text) : 0;
}

void RemoveText(std::string& text, const char* what, size_t whatLength)
{
    if (what == nullptr || whatLength == 0)
    {
        return;
    }
    if (Overlaps(text, what))
    {
        const std::string copy(what, whatLength);
        RemoveText(text, copy.data(), copy.size());
        return;
    }
    size_t position = text.find(what, 0, whatLength);
    while (position != std::string::npos)
    {
        text.erase(position, whatLength);
        position = text.find(what, position, whatLength);
    }
}

void ReplaceText(std::string& text, const char* what, size_t whatLength, const char* with,
                 size_t withLength)
{
    if (what == nullptr || whatLength == 0)
    {
        return;
    }
    if (with == nullptr)
    {
        withLength = 0;
        with = "";
    }
    if (Overlaps(text, what) || Overlaps(text, with))
    {
        const std::string whatCopy(what, whatLength);
        const std::string withCopy(with, withLength);
        ReplaceText(text, whatCopy.data(), whatCopy.size(), withCopy.data(), withCopy.size());
        return;
    }
    size_t position = text.find(what, 0, whatLength);
    while (position != std::string::npos)
    {
        text.replace(position, whatLength, with, withLength);
        position = text.find(what, position + withLength, whatLength);
    }
}

} // namespace

bool DoesStringBeginWithCI(const char* text, size_t textLength, const char* prefix, size_t prefixLength)
{
    textLength = LengthOf(text, textLength);
    prefixLength = LengthOf(prefix, prefixLength);
    return textLength >= prefixLength && EqualBytesCI(text, prefix, prefixLength);
}

bool DoesStringBeginWithCI(const char* text, size_t textLength, const std::string& prefix)
{
    return DoesStringBeginWithCI(text, textLength, prefix.data(), prefix.size());
}

bool DoesStringBeginWithCI(const std::string& text, const char* prefix, size_t prefixLength)
{
    return DoesStringBeginWithCI(text.data(), text.size(), prefix, prefixLength);
}

bool DoesStringBeginWithCI(const std::string& text, const std::string& prefix)
{
    return DoesStringBeginWithCI(text.data(), text.size(), prefix.data(), prefix.size());
}

bool IsEqualCI(const char* left, size_t leftLength, const char* right, size_t rightLength)
{
    leftLength = LengthOf(left, leftLength);
    rightLength = LengthOf(right, rightLength);
    return leftLength == rightLength && EqualBytesCI(left, right, leftLength);
}

bool IsEqualCI(const char* left, size_t leftLength, const std::string& right)
{
    return IsEqualCI(left, leftLength, right.data(), right.size());
}

bool IsEqualCI(const std::string& left, const char* right, size_t rightLength)
{
    return IsEqualCI(left.data(), left.size(), right, rightLength);
}

bool IsEqualCI(const std::string& left, const std::string& right)
{
    return IsEqualCI(left.data(), left.size(), right.data(), right.size());
}

std::string& LTrim(std::string& text)
{
    text.erase(0, text.find_first_not_of(WHITE_SPACE, 0, 6));
    return text;
}

std::string& RTrim(std::string& text)
{
    size_t last = text.find_last_not_of(WHITE_SPACE, std::string::npos, 6);
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

void RemoveAll(std::string& text, char what)
{
    RemoveText(text, &what, 1);
}

void RemoveAll(std::string& text, const std::string& what)
{
    RemoveText(text, what.data(), what.size());
}

void RemoveAll(std::string& text, const char* what, size_t whatLength)
{
    RemoveText(text, what, LengthOf(what, whatLength));
}

void RemoveAll(std::string& text, const char* what)
{
    RemoveText(text, what, LengthOf(what));
}

void ReplaceAll(std::string& text, const std::string& what, char with)
{
    ReplaceText(text, what.data(), what.size(), &with, 1);
}

void ReplaceAll(std::string& text, const char* what, size_t whatLength, char with)
{
    ReplaceText(text, what, LengthOf(what, whatLength), &with, 1);
}

void ReplaceAll(std::string& text, const char* what, char with)
{
    ReplaceText(text, what, LengthOf(what), &with, 1);
}

void ReplaceAll(std::string& text, char what, const std::string& with)
{
    ReplaceText(text, &what, 1, with.data(), with.size());
}

void ReplaceAll(std::string& text, char what, const char* with, size_t withLength)
{
    ReplaceText(text, &what, 1, with, LengthOf(with, withLength));
}

void ReplaceAll(std::string& text, char what, const char* with)
{
    ReplaceText(text, &what, 1, with, LengthOf(with));
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    ReplaceText(text, what.data(), what.size(), with.data(), with.size());
}

void ReplaceAll(std::string& text, const std::string& what, const char* with, size_t withLength)
{
    ReplaceText(text, what.data(), what.size(), with, LengthOf(with, withLength));
}

void ReplaceAll(std::string& text, const std::string& what, const char* with)
{
    ReplaceText(text, what.data(), what.size(), with, LengthOf(with));
}

void ReplaceAll(std::string& text, const char* what, size_t whatLength, const char* with, size_t withLength)
{
    ReplaceText(text, what, LengthOf(what, whatLength), with, LengthOf(with, withLength));
}

void ReplaceAll(std::string& text, const char* what, size_t whatLength, const std::string& with)
{
    ReplaceText(text, what, LengthOf(what, whatLength), with.data(), with.size());
}

void ReplaceAll(std::string& text, const char* what, const std::string& with)
{
    ReplaceText(text, what, LengthOf(what), with.data(), with.size());
}

void ReplaceAll(std::string& text, const char* what, const char* with)
{
    ReplaceText(text, what, LengthOf(what), with, LengthOf(with));
}

void ReplaceAll(std::string& text, char what, char with)
{
    for (char& c : text)
    {
        if (c == what)
        {
            c = with;
        }
    }
}

int CompareCI(const char* left, const char* right)
{
    return kelvra_ascii_casecmp(left, right);
}

void StrToLower(std::string& text)
{
    for (char& c : text)
    {
        c = ToLowerAscii(c);
    }
}

void StrToUpper(std::string& text)
{
    for (char& c : text)
    {
        c = ToUpperAscii(c);
    }
}

void StrToLower(std::wstring& text)
{
    kelvra_wstring wide(text);
    text = wide.ToLower().GetAsPlatformWString();
}

void StrToUpper(std::wstring& text)
{
    kelvra_wstring wide(text);
    text = wide.ToUpper().GetAsPlatformWString();
}

} // namespace Support
} // namespace Kelvra
