#include "support/conversions/ConversionUtilities.h"

#include "support/conversions/ConversionResult.h"

namespace Kelvra {
namespace Support {

bool ConversionUtilities::s_keepNumstringLeadingZero = false;
bool ConversionUtilities::s_numstringTruncateZero = true;
bool ConversionUtilities::s_padIntervalLeadingField = false;
bool ConversionUtilities::s_keepZeroTimestampFraction = false;
bool ConversionUtilities::s_keepZeroTimeFraction = false;
bool ConversionUtilities::s_UseStdlibStrtod = false;

bool ConversionUtilities::CheckConversionResultUnsafe(IWarningListener* listener,
                                                      const ConversionResult* result,
                                                      std::int16_t column, std::int64_t row)
{
    return result->Check(*listener, column, row, true);
}

} // namespace Support
} // namespace Kelvra
