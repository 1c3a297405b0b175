/*
 * Narrows a double to a float, stores it, and only then checks the range, so an out-of-range
 * result comes with a value already in the target.
 */
#include "support/conversions/sqltosql/DoubleToSingleCvt.h"

#include "support/conversions/sqltosql/SqlToSqlHelpers.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace Kelvra {
namespace Support {

ConversionResult* DoubleToSingleCvt::Convert(SqlData& source, SqlData& target)
{
    if (SqlToSqlHelpers::ApplyNullRule(source, target))
    {
        return nullptr;
    }
    target.SetConvertedLength(sizeof(float));
    double value;
    std::memcpy(&value, source.GetBuffer(), sizeof(double));
    const float single = static_cast<float>(value);
    std::memcpy(target.GetBuffer(), &single, sizeof(float));
    // The test is on the double, before rounding. Infinities also exceed FLT_MAX, so isfinite is
    // needed to let them pass without an error.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
    {
        return SqlToSqlHelpers::OutOfRangeBySign(value < 0);
    }
    return nullptr;
}

} // namespace Support
} // namespace Kelvra
