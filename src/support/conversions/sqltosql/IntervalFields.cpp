/*
 * Bridges an interval type known only at run time to traits fixed at compile time.
 * VisitIntervalType switches on the type and hands the visitor a constant for it, from which the
 * shape, read and write functions select the matching template.
 */
#include "support/conversions/sqltosql/IntervalFields.h"

namespace Kelvra {
namespace Support {

namespace {

template <TDWType I>
IntervalShape ShapeOf()
{
    typedef IntervalTraits<I> Traits;
    // Units past count stay zero, which equals INTERVAL_UNIT_YEAR, so readers must stop at count.
    // DAY TO SECOND fills all four entries.
    IntervalShape shape = {{}, Traits::COUNT, Traits::HAS_FRACTION, Traits::IS_YEAR_MONTH,
                           sizeof(typename Traits::Value)};
    for (std::size_t i = 0; i < Traits::COUNT; ++i)
    {
        shape.units[i] = Traits::MEMBERS[i].unit;
    }
    return shape;
}

/// Calls `visit(std::integral_constant<TDWType, I>())` for the interval type `type`.
template <typename Visit>
auto VisitIntervalType(TDWType type, Visit visit)
{
#define KELVRA_VISIT_INTERVAL(I)                                                                              \
    case I:                                                                                                  \
        return visit(std::integral_constant<TDWType, I>());
    // Each case instantiates the visitor for its own type, and the deduced return type requires
    // all of them to return the same one. Types not listed take the default, so callers must pass
    // an interval type.
    switch (type)
    {
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_DAY)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_HOUR)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_MINUTE)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_DAY_TO_SECOND)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_HOUR)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_HOUR_TO_MINUTE)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_HOUR_TO_SECOND)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_MINUTE)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_MINUTE_TO_SECOND)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_MONTH)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_SECOND)
        KELVRA_VISIT_INTERVAL(TDW_SQL_INTERVAL_YEAR)
    default:
        return visit(std::integral_constant<TDWType, TDW_SQL_INTERVAL_YEAR_TO_MONTH>());
    }
#undef KELVRA_VISIT_INTERVAL
}

} // namespace

IntervalShape GetIntervalShape(TDWType type)
{
    return VisitIntervalType(type, [](auto kind) { return ShapeOf<decltype(kind)::value>(); });
}

// The cast is unchecked: value must point to the Value struct that belongs to type.
IntervalFields ReadIntervalFields(TDWType type, const void* value)
{
    return VisitIntervalType(type, [value](auto kind) {
        constexpr TDWType I = decltype(kind)::value;
        return ReadIntervalFields<I>(*static_cast<const typename IntervalTraits<I>::Value*>(value));
    });
}

// Fields are narrowed to 32 bits, so callers check ranges first; 2^32 would be stored as 0.
void WriteIntervalFields(TDWType type, const IntervalFields& fields, void* value)
{
    VisitIntervalType(type, [&fields, value](auto kind) {
        constexpr TDWType I = decltype(kind)::value;
        WriteIntervalFields<I>(fields, *static_cast<typename IntervalTraits<I>::Value*>(value));
    });
}

} // namespace Support
} // namespace Kelvra
