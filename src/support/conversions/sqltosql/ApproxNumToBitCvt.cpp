/*
 * Reads a floating-point value out of the source buffer, checks its range and stores one byte,
 * returning null when nothing was lost.
 */
#include "support/conversions/sqltosql/ApproxNumToBitCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cmath>
#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

/// The bit of a floating-point value, written only when the value is below 2 and not
/// negative.
template <typename T>
ConversionResult* ConvertToBit(T value, unsigned char& bit)
{
    // Must come first: NaN compares false with everything, so it would pass both range tests and
    // be stored as 1.
    if (std::isnan(value))
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    if (value >= 2)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    }
    if (value < 0)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
    }
    bit = value < 1 ? 0 : 1;
    // Negative zero passes the sign test and equals 0, so it gives no truncation; 1.5 stores 1 and
    // reports one.
    return (0 == value || 1 == value) ? nullptr
                                      : ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(CONV_TRUNCATION_ROUNDED_DOWN);
}

} // namespace

template <typename T>
ConversionResult* ApproxNumToBitCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    // Set before the range checks, so a rejected value reports it too.
    target.SetConvertedLength(1);
    T value;
    std::memcpy(&value, source.GetBuffer(), sizeof(T));
    return ConvertToBit(value, *target.GetBuffer());
}

template class ApproxNumToBitCvt<float>;
template class ApproxNumToBitCvt<double>;

} // namespace Support
} // namespace Kelvra
