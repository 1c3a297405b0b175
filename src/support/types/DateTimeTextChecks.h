#ifndef KELVRA_SUPPORT_TYPES_DATETIMETEXTCHECKS_H
#define KELVRA_SUPPORT_TYPES_DATETIMETEXTCHECKS_H

#include "support/exceptions/SupportError.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/TypedValueErrors.h"

#include <cstddef>
#include <string>

namespace Kelvra {
namespace Support {

/// The text constructors of the date and time records: parse with the record's
/// Set, then, with the throw flag on, refuse a parsed value the record's IsValid
/// rejects (a day past the month's end, say) with `error` and the text as given.
namespace DateTimeText
{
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
