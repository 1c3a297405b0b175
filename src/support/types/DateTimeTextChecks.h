#ifndef KELVRA_SUPPORT_TYPES_DATETIMETEXTCHECKS_H
#define KELVRA_SUPPORT_TYPES_DATETIMETEXTCHECKS_H

#include "support/exceptions/SupportError.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/TypedValueErrors.h"

#include <cstddef>
#include <string>

namespace Kelvra {
namespace Support {

/// The fixed-width digit fields of date and time texts, and the text
/// constructors of the date and time records: parse with the record's
/// Set, then, with the throw flag on, refuse a parsed value the record's IsValid
/// rejects (a day past the month's end, say) with `error` and the text as given.
namespace DateTimeText
{
    inline bool IsDigit(char c)
    {
        return static_cast<unsigned char>(c - '0') <= 9;
    }

    inline bool AllDigits(const char* text, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            if (!IsDigit(text[i]))
            {
                return false;
            }
        }
        return true;
    }

    /// The value of `count` decimal digits (that AllDigits accepted).
    inline unsigned Digits(const char* text, size_t count)
    {
        unsigned value = 0;
        for (size_t i = 0; i < count; ++i)
        {
            value = value * 10 + static_cast<unsigned>(static_cast<unsigned char>(text[i] - '0'));
        }
        return value;
    }

    /// `value` as exactly `width` digits, with leading zeros.
    inline void WriteDigits(char* out, unsigned value, int width)
    {
        for (int i = width - 1; i >= 0; --i)
        {
            out[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    }

    template <typename Record>
    void SetChecked(Record& record, const char* text, bool throwOnError, SupportErrorType error)
    {
        record.Set(text, throwOnError);
        if (throwOnError && !record.IsValid())
        {
            ThrowTypedValueError(error, std::string(text));
        }
    }

    template <typename Record>
    void SetChecked(Record& record, const char* text, size_t length, bool throwOnError, SupportErrorType error)
    {
        record.Set(text, length, throwOnError);
        if (throwOnError && !record.IsValid())
        {
            ThrowTypedValueError(error, std::string(text, length));
        }
    }

    template <typename Record, typename Text>
    void SetChecked(Record& record, const Text& text, bool throwOnError, SupportErrorType error)
    {
        record.Set(text, throwOnError);
        if (throwOnError && !record.IsValid())
        {
            ThrowTypedValueError(error, text);
        }
    }
}

} // namespace Support
} // namespace Kelvra

#endif
