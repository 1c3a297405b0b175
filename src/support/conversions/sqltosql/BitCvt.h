#ifndef KELVRA_SUPPORT_BITCVT_H
#define KELVRA_SUPPORT_BITCVT_H

#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWExactNumericType.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

/// A BIT into the target's value type T: an integer or floating-point number, an exact
/// number (fitted to the target's scale and precision), one byte of binary data
/// (T = unsigned char*), or the character 1 or 0 as 8-bit (T = char*) or wide
/// (T = wchar_t*) text. The stored byte is carried as it is into numbers (a stored 5
/// gives 5) and reads as 1 whenever it is not zero as text. A binary or character
/// target without room for its one byte or character is numeric value out of range
/// with no direction.
template <typename T>
class BitCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override
    {
        if (SqlToSqlHelpers::ApplyNullRule(source, target))
        {
            return nullptr;
        }
        const unsigned char bit = *source.GetBuffer();
        if constexpr (std::is_same<T, char*>::value || std::is_same<T, wchar_t*>::value)
        {
            return SqlToSqlHelpers::WriteWholeText(0 != bit ? "1" : "0", 1, target);
        }
        else if constexpr (std::is_same<T, unsigned char*>::value)
        {
            target.SetConvertedLength(1);
            if (SqlToSqlHelpers::MakeRoom(target, 1) < 1)
            {
                return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
            }
            *target.GetBuffer() = bit;
            return nullptr;
        }
        else if constexpr (std::is_same<T, TDWExactNumericType>::value)
        {
            target.SetConvertedLength(sizeof(T));
            return KELExactNumToKELExactNumCvt::ConvertNumeric(
                TDWExactNumericType(bit), *reinterpret_cast<T*>(target.GetBuffer()), *target.GetMetadata());
        }
        else
        {
            target.SetConvertedLength(sizeof(T));
            *reinterpret_cast<T*>(target.GetBuffer()) = static_cast<T>(bit);
            return nullptr;
        }
    }
};

} // namespace Support
} // namespace Kelvra

#endif
