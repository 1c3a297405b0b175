/*
 * Hands the caseless comparison to the support library, and tests digits against the bytes '0' to
 * '9' itself, so signs, blanks and empty text fail.
 */
#include "zorbel/AsciiText.h"

#include "support/text/StringUtilities.h"

namespace zorbel {

bool AsciiText::EqualsIgnoreCase(const std::string& left, const std::string& right)
{
    return Kelvra::Support::IsEqualCI(left, right);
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
