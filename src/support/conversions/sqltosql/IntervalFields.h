#ifndef KELVRA_SUPPORT_INTERVALFIELDS_H
#define KELVRA_SUPPORT_INTERVALFIELDS_H

#include "support/types/TDWDayHourInterval.h"
#include "support/types/TDWDayMinuteInterval.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWHourMinuteInterval.h"
#include "support/types/TDWHourSecondInterval.h"
#include "support/types/TDWMinuteSecondInterval.h"
#include "support/types/TDWSecondInterval.h"
#include "support/types/TDWSingleFieldInterval.h"
#include "support/types/TDWType.h"
#include "support/types/TDWYearMonthInterval.h"

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace Support {

/// The units an interval type may hold a field of, coarsest first.
enum IntervalUnit
{
    INTERVAL_UNIT_YEAR = 0,
    INTERVAL_UNIT_MONTH = 1,
    INTERVAL_UNIT_DAY = 2,
    INTERVAL_UNIT_HOUR = 3,
    INTERVAL_UNIT_MINUTE = 4,
    INTERVAL_UNIT_SECOND = 5,
    INTERVAL_UNIT_COUNT = 6
};

/// The fields of any interval value, widened to 64 bits so that folding fields into
/// coarser ones never wraps. A field that the value's type does not have is 0.
struct IntervalFields
{
    std::uint64_t field[INTERVAL_UNIT_COUNT] = {0, 0, 0, 0, 0, 0};
    /// In units of 10 to the power -p seconds, p being the fractional precision.
    std::uint64_t fraction = 0;
    bool isNegative = false;
};

/// What each interval SQL type holds: its value type (Value), its fields in order
/// (FIELDS, the leading field first) with the members that hold them (MEMBERS), and
/// whether it has a seconds fraction.
template <TDWType I>
struct IntervalTraits;

#define KELVRA_INTERVAL_TRAITS(I, V, FRACTION, ...)                                                          \
    template <>                                                                                             \
    struct IntervalTraits<I>                                                                                \
    {                                                                                                       \
        typedef V Value;                                                                                    \
        static constexpr bool HAS_FRACTION = FRACTION;                                                      \
        static constexpr bool IS_YEAR_MONTH = TDW_SQL_INTERVAL_MONTH == I || TDW_SQL_INTERVAL_YEAR == I ||   \
                                              TDW_SQL_INTERVAL_YEAR_TO_MONTH == I;                          \
        struct Member                                                                                       \
        {                                                                                                   \
            IntervalUnit unit;                                                                            \
            std::uint32_t V::*member;                                                                       \
        };                                                                                                  \
        static constexpr Member MEMBERS[] = {__VA_ARGS__};                                                  \
        static constexpr std::size_t COUNT = sizeof(MEMBERS) / sizeof(MEMBERS[0]);                          \
        static constexpr IntervalUnit LEADING = MEMBERS[0].unit;                                          \
    };

KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_DAY, TDWSingleFieldInterval, false,
                       {INTERVAL_UNIT_DAY, &TDWSingleFieldInterval::value})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_HOUR, TDWSingleFieldInterval, false,
                       {INTERVAL_UNIT_HOUR, &TDWSingleFieldInterval::value})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_MINUTE, TDWSingleFieldInterval, false,
                       {INTERVAL_UNIT_MINUTE, &TDWSingleFieldInterval::value})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_MONTH, TDWSingleFieldInterval, false,
                       {INTERVAL_UNIT_MONTH, &TDWSingleFieldInterval::value})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_YEAR, TDWSingleFieldInterval, false,
                       {INTERVAL_UNIT_YEAR, &TDWSingleFieldInterval::value})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_SECOND, TDWSecondInterval, true,
                       {INTERVAL_UNIT_SECOND, &TDWSecondInterval::second})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDWYearMonthInterval, false,
                       {INTERVAL_UNIT_YEAR, &TDWYearMonthInterval::year},
                       {INTERVAL_UNIT_MONTH, &TDWYearMonthInterval::month})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_DAY_TO_HOUR, TDWDayHourInterval, false,
                       {INTERVAL_UNIT_DAY, &TDWDayHourInterval::day},
                       {INTERVAL_UNIT_HOUR, &TDWDayHourInterval::hour})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDWDayMinuteInterval, false,
                       {INTERVAL_UNIT_DAY, &TDWDayMinuteInterval::day},
                       {INTERVAL_UNIT_HOUR, &TDWDayMinuteInterval::hour},
                       {INTERVAL_UNIT_MINUTE, &TDWDayMinuteInterval::minute})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_DAY_TO_SECOND, TDWDaySecondInterval, true,
                       {INTERVAL_UNIT_DAY, &TDWDaySecondInterval::day},
                       {INTERVAL_UNIT_HOUR, &TDWDaySecondInterval::hour},
                       {INTERVAL_UNIT_MINUTE, &TDWDaySecondInterval::minute},
                       {INTERVAL_UNIT_SECOND, &TDWDaySecondInterval::second})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_HOUR_TO_MINUTE, TDWHourMinuteInterval, false,
                       {INTERVAL_UNIT_HOUR, &TDWHourMinuteInterval::hour},
                       {INTERVAL_UNIT_MINUTE, &TDWHourMinuteInterval::minute})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDWHourSecondInterval, true,
                       {INTERVAL_UNIT_HOUR, &TDWHourSecondInterval::hour},
                       {INTERVAL_UNIT_MINUTE, &TDWHourSecondInterval::minute},
                       {INTERVAL_UNIT_SECOND, &TDWHourSecondInterval::second})
KELVRA_INTERVAL_TRAITS(TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDWMinuteSecondInterval, true,
                       {INTERVAL_UNIT_MINUTE, &TDWMinuteSecondInterval::minute},
                       {INTERVAL_UNIT_SECOND, &TDWMinuteSecondInterval::second})

#undef KELVRA_INTERVAL_TRAITS

/// The fields of a value of interval type I.
template <TDWType I>
IntervalFields ReadIntervalFields(const typename IntervalTraits<I>::Value& value)
{
    typedef IntervalTraits<I> Traits;
    IntervalFields fields;
    for (const auto& m : Traits::MEMBERS)
    {
        fields.field[m.unit] = value.*m.member;
    }
    if constexpr (Traits::HAS_FRACTION)
    {
        fields.fraction = value.fraction;
    }
    fields.isNegative = value.isNegative;
    return fields;
}

/// Stores the fields of type I into a value; each must already fit 32 bits.
template <TDWType I>
void WriteIntervalFields(const IntervalFields& fields, typename IntervalTraits<I>::Value& value)
{
    typedef IntervalTraits<I> Traits;
    for (const auto& m : Traits::MEMBERS)
    {
        value.*m.member = static_cast<std::uint32_t>(fields.field[m.unit]);
    }
    if constexpr (Traits::HAS_FRACTION)
    {
        value.fraction = static_cast<std::uint32_t>(fields.fraction);
    }
    value.isNegative = fields.isNegative;
}

/// What interval type `type` holds, for code that meets the type only at run time.
struct IntervalShape
{
    IntervalUnit units[4];
    std::size_t count;
    bool hasFraction;
    bool isYearMonth;
    std::size_t valueSize;

    IntervalUnit Leading() const { return units[0]; }
    IntervalUnit Finest() const { return units[count - 1]; }
};

/// The shape of an interval type (65 to 77).
IntervalShape GetIntervalShape(TDWType type);

/// ReadIntervalFields and WriteIntervalFields for a type known at run time.
IntervalFields ReadIntervalFields(TDWType type, const void* value);
void WriteIntervalFields(TDWType type, const IntervalFields& fields, void* value);

} // namespace Support
} // namespace Kelvra

#endif
