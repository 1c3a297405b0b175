#include "support/conversions/ConversionUtilities.h"

namespace Kelvra {
namespace Support {

bool ConversionUtilities::s_keepNumstringLeadingZero = false;
bool ConversionUtilities::s_numstringTruncateZero = true;
bool ConversionUtilities::s_padIntervalLeadingField = false;
bool ConversionUtilities::s_keepZeroTimestampFraction = false;
bool ConversionUtilities::s_keepZeroTimeFraction = false;
bool ConversionUtilities::s_UseStdlibStrtod = false;

} // namespace Support
} // namespace Kelvra
