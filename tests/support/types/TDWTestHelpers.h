/*
 * Turns a thrown ErrorException into one line of text, so that tests can compare error key and
 * parameters with a plain string.
 */
#ifndef KELVRA_TESTS_SUPPORT_TYPES_TDWTESTHELPERS_H
#define KELVRA_TESTS_SUPPORT_TYPES_TDWTESTHELPERS_H

#include <string>

#include "support/exceptions/ErrorException.h"
#include "support/platform/kelvra_wstring.h"

namespace TDWTest
{
    inline std::string Utf8(const Kelvra::Support::kelvra_wstring& in_text)
    {
        return in_text.GetAsAnsiString(static_cast<Kelvra::Support::EncodingType>(0));
    }

    /// "Key|param|..." of the ErrorException that in_action throws, or "no error".
    template <typename F>
    std::string ErrorOf(F in_action)
    {
        try
        {
            in_action();
        }
        catch (const Kelvra::Support::ErrorException& e)
        {
            // Other exception types are not caught and reach the test framework.
            std::string described = Utf8(e.GetMessageKeyOrText());
            for (const Kelvra::Support::kelvra_wstring& param : e.GetMessageParams())
            {
                // An empty parameter still adds its bar, so a key with one empty parameter ends in
                // "|".
                described += "|" + Utf8(param);
            }
            return described;
        }
        return "no error";
    }
}

#endif
