/*
 * Refuses each conversion with one fixed result; the parameters are unnamed because neither is
 * read or written.
 */
#include "support/conversions/sqltosql/NumToIntervalCvt.h"

#include "support/conversions/ConversionResult.h"

namespace Kelvra {
namespace Support {

ConversionResult* NumToIntervalCvt::Convert(SqlData&, SqlData&)
{
    return ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(CONV_OVERFLOW_INVALID);
}

} // namespace Support
} // namespace Kelvra
