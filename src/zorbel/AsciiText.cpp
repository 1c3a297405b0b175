#include "zorbel/AsciiText.h"

namespace zorbel {

namespace {

char Fold(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool AsciiText::EqualsIgnoreCase(const std::string& left, const std::string& right)
{
    if (left.size() != right.size())
    {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i)
    {
        if (Fold(left[i]) != Fold(right[i]))
        {
            return false;
        }
    }
    return true;
}

bool AsciiText::IsAllDigits(const std::string& text)
{
    if (text.empty())
    {
        return false;
    }
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    return true;
}

} // namespace zorbel
