/*
 * Formats a float or double as text, fits it into the room the target offers and widens it to the
 * target's code units. Both Convert overloads settle null first and then share WriteApproximate;
 * only the one reading SqlCData asks for a terminator.
 */
#include "support/conversions/sqltosql/ApproxNumToCharCvt.h"

#include "support/conversions/sqltoc/ApproxNumTypesConversion.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/SqlCData.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

/// Writes the text of `value` into the target, followed by a terminating code unit
/// when `terminate` is set.
template <typename T>
ConversionResult* WriteApproximate(T value, SqlData& target, bool terminate)
{
    ApproxNumTypesConversion::ApproxText text;
    ApproxNumTypesConversion::FormatApproximate(static_cast<double>(value), sizeof(T) == sizeof(float) ? 7 : 15,
                                                text);
    const unsigned unit = SqlToSqlHelpers::CodeUnitBytes(target);
    const std::uint64_t end = terminate ? 1 : 0;
    // Counts the whole text in bytes without the terminator, and is set before fitting, so it
    // holds even when the text is cut or rejected.
    target.SetConvertedLength(static_cast<std::int64_t>(text.length) * unit);
    // Room is counted in code units from here on. Five characters with a terminator at 2 bytes
    // each ask for 12 bytes; if only 8 are granted, room is 4 and 3 remain for text.
    const std::uint64_t room = SqlToSqlHelpers::MakeRoom(target, (text.length + end) * unit) / unit;
    char fitted[ApproxNumTypesConversion::MAX_APPROX_TEXT];
    long long kept = 0;
    // The test against `end` keeps the unsigned subtraction from wrapping when not even the
    // terminator fits; -1 is passed instead.
    const ApproxNumTypesConversion::FitOutcome outcome = ApproxNumTypesConversion::FitApproximateText(
        text, room < end ? -1 : static_cast<long long>(room - end), fitted, kept);
    if (ApproxNumTypesConversion::FIT_NONE == outcome)
    {
        target.SetLength(0);
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    // Lets the terminator be widened with the text: kept + end takes in this character only when
    // `terminate` is set.
    fitted[kept] = '\0';
    SqlToSqlHelpers::WidenText(fitted, static_cast<std::size_t>(kept + end), target.GetBuffer(), target);
    target.SetLength(static_cast<std::uint32_t>((kept + end) * unit));
    return ApproxNumTypesConversion::FIT_CUT == outcome ? SqlToSqlHelpers::TruncationBySign(value < 0) : nullptr;
}

} // namespace

template <typename T>
ConversionResult* ApproxNumToCharCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    T value;
    std::memcpy(&value, source.GetBuffer(), sizeof(T));
    return WriteApproximate(value, target, false);
}

template <typename T>
ConversionResult* ApproxNumToCharCvt<T>::Convert(SqlCData& source, SqlData& target)
{
    if (source.IsNull())
    {
        target.SetNull(true);
        return nullptr;
    }
    target.SetNull(false);
    T value;
    // The value starts at the source's offset, and memcpy reads it without needing alignment.
    std::memcpy(&value, source.GetBuffer() + source.GetOffset(), sizeof(T));
    return WriteApproximate(value, target, true);
}

template class ApproxNumToCharCvt<float>;
template class ApproxNumToCharCvt<double>;

} // namespace Support
} // namespace Kelvra
