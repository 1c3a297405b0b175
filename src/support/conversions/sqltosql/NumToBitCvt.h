#ifndef KELVRA_SUPPORT_NUMTOBITCVT_H
#define KELVRA_SUPPORT_NUMTOBITCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

#include <cstring>
#include <type_traits>

namespace Kelvra {
namespace Support {

/// An exact number into a bit: 0 and 1 are stored; a value strictly between 0 and 1
/// stores 0 with a fractional truncation of specifier 0, one strictly between 1 and 2
/// stores 1 with specifier 1; below 0 is numeric value out of range, too small, and
/// 2 or more too large, both leaving the bit as it was.
template <typename S>
ConversionResult* NumToBitHelper(const S& value, unsigned char& bit)
{
    if (value == 0)
    {
        bit = 0;
        return nullptr;
    }
    if (value == 1)
    {
        bit = 1;
        return nullptr;
    }
    if (value < 0)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
    }
    if (value >= 2)
    {
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
    }
    bit = (value < 1) ? 0 : 1;
    return ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(0 == bit ? CONV_TRUNCATION_ROUNDED_UP
                                                                       : CONV_TRUNCATION_ROUNDED_DOWN);
}

/// An integer type S, or NUMERIC and DECIMAL (S = TDWExactNumericType), into BIT: 0
/// and 1 are stored; for an integer 2 or more is numeric value out of range, too
/// large, and a negative value too small, the bit left as it was. Exact numbers follow
/// NumToBitHelper. The converted length is 1.
template <typename S>
class NumToBitCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        target.SetConvertedLength(1);
        if constexpr (std::is_same<S, TDWExactNumericType>::value)
        {
            return NumToBitHelper(*reinterpret_cast<const S*>(source.GetBuffer()), *target.GetBuffer());
        }
        else
        {
            S value;
            std::memcpy(&value, source.GetBuffer(), sizeof(S));
            if (value > 1)
            {
                return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_LARGE);
            }
            if constexpr (std::is_signed<S>::value)
            {
                if (value < 0)
                {
                    return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_TOO_SMALL);
                }
            }
            *target.GetBuffer() = static_cast<unsigned char>(value);
            return nullptr;
        }
    }
};

} // namespace Support
} // namespace Kelvra

#endif
