#include "support/conversions/sqltosql/FixedToBinaryCvt.h"

#include "support/conversions/sqltoc/BinaryImageFunctorBodies.h"
#include "support/conversions/sqltosql/SqlToSqlHelpers.h"
#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWYearMonthInterval.h"

#include <type_traits>

namespace Kelvra {
namespace Support {

namespace {

using SqlToCFunctorBodies::ImageLayout;

/// How the image of a T is laid out: numbers, dates and timestamps as stored, the
/// exact numeric record and the time with their gaps dealt with, and the records of
/// words and a flag (intervals, GUIDs) with the bytes after the flag zeroed.
template <typename T>
constexpr ImageLayout LayoutOf()
{
    if constexpr (std::is_same<T, TDWExactNumericType>::value)
    {
        return SqlToCFunctorBodies::EXACT_NUMERIC_IMAGE;
    }
    else if constexpr (std::is_same<T, TDWTime>::value)
    {
        return SqlToCFunctorBodies::PACKED_TIME_IMAGE;
    }
    else if constexpr (std::is_arithmetic<T>::value || std::is_same<T, TDWDate>::value ||
                       std::is_same<T, TDWTimestamp>::value)
    {
        return SqlToCFunctorBodies::PLAIN_IMAGE;
    }
    else
    {
        return SqlToCFunctorBodies::FLAGGED_IMAGE;
    }
}

template <typename T>
constexpr std::size_t ImageSizeOf()
{
    return std::is_same<T, TDWTime>::value ? 10 : sizeof(T);
}

} // namespace

template <typename T>
ConversionResult* FixedToBinaryCvt<T>::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    constexpr std::size_t size = ImageSizeOf<T>();
    target.SetConvertedLength(size);
    if (!SqlToSqlHelpers::IsValidValue(*reinterpret_cast<const T*>(source.GetBuffer())))
    {
        return ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    }
    if (SqlToSqlHelpers::MakeRoom(target, size) < size)
    {
        target.SetLength(0);
        return ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(CONV_OVERFLOW_INVALID);
    }
    SqlToCFunctorBodies::BuildImage<LayoutOf<T>(), size>(source.GetBuffer(), target.GetBuffer());
    return nullptr;
}

#define KELVRA_FIXED_TO_BINARY(T) template class FixedToBinaryCvt<T>;
KELVRA_FIXED_TO_BINARY_TYPES(KELVRA_FIXED_TO_BINARY)
#undef KELVRA_FIXED_TO_BINARY

} // namespace Support
} // namespace Kelvra
