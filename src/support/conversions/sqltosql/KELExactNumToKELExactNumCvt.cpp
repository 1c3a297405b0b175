/*
 * Fits one exact decimal value to the scale and precision declared in the target's metadata.
 * Convert settles NULL and the converted length, then hands both buffers to the static
 * ConvertNumeric. That method works on a copy, rescales it, checks its digits and stores it last,
 * so a refused value leaves the target alone. NumToKELExactNumCvt enters at ConvertNumeric with a
 * value it has built itself.
 */
#include "support/conversions/sqltosql/KELExactNumToKELExactNumCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/platform/AutoPtr.h"
#include "support/types/TDWExactNumericType.h"

namespace Kelvra {
namespace Support {

ConversionResult* KELExactNumToKELExactNumCvt::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(TDWExactNumericType));
    return ConvertNumeric(*reinterpret_cast<const TDWExactNumericType*>(source.GetBuffer()),
                          *reinterpret_cast<TDWExactNumericType*>(target.GetBuffer()), *target.GetMetadata());
}

ConversionResult* KELExactNumToKELExactNumCvt::ConvertNumeric(const TDWExactNumericType& source,
                                                               TDWExactNumericType& target,
                                                               const SqlTypeMetadata& targetMetadata)
{
    // Read before rescaling: -0.4 at scale 0 leaves only zero, yet the direction of its truncation
    // must still be known.
    const bool negative = !source.IsPositive();
    TDWExactNumericType value(source);
    AutoPtr<ConversionResult> pending;
    const int scale = targetMetadata.GetScale();
    if (scale != value.GetScale())
    {
        bool overflow = false;
        const bool dropped = value.SetScale(scale, overflow);
        if (overflow)
        {
            return SqlToSqlHelpers::OutOfRangeBySign(negative);
        }
        if (dropped)
        {
            pending.Attach(SqlToSqlHelpers::TruncationBySign(negative));
        }
    }
    // Declared precisions say nothing about the value at hand: the rescaled digits
    // are what must fit.
    if (value.GetPrecision() > targetMetadata.GetPrecision())
    {
        // 123.45 for precision 4 and scale 2 ends here with five digits; a truncation already
        // noted in pending is not reported.
        return SqlToSqlHelpers::OutOfRangeBySign(negative);
    }
    target = value;
    return pending.Detach();
}

} // namespace Support
} // namespace Kelvra
