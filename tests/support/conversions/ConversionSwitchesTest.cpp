// The driver's start-up sets each conversion switch through one setter; the two
// that lower folders read are kept there and must move with the setter.
#include "support/conversions/ConversionUtilities.h"
#include "support/numbers/NumberConverter.h"
#include "support/types/SqlTypeMetadata.h"

#include <gtest/gtest.h>

using namespace Kelvra::Support;

TEST(ConversionSwitches, EachSetterMovesTheSwitchItsReaderSees)
{
    ConversionUtilities::SetUseStdlibStrtod(true);
    EXPECT_TRUE(NumberConverter::s_useStdlibStrtod);
    EXPECT_TRUE(ConversionUtilities::s_UseStdlibStrtod);
    ConversionUtilities::SetUseStdlibStrtod(false);
    EXPECT_FALSE(NumberConverter::s_useStdlibStrtod);

    ConversionUtilities::SetKeepNumstringLeadingZero(true);
    EXPECT_TRUE(SqlTypeMetadata::s_keepNumstringLeadingZero);
    EXPECT_TRUE(ConversionUtilities::s_keepNumstringLeadingZero);
    ConversionUtilities::SetKeepNumstringLeadingZero(false);
    EXPECT_FALSE(SqlTypeMetadata::s_keepNumstringLeadingZero);

    // The defaults of the four kept here: only trailing-zero truncation is on.
    EXPECT_TRUE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_FALSE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_FALSE(ConversionUtilities::s_keepZeroTimeFraction);
    ConversionUtilities::SetNumstringTruncateZero(false);
    ConversionUtilities::SetPadIntervalLeadingField(true);
    ConversionUtilities::SetKeepZeroTimestampFraction(true);
    ConversionUtilities::SetKeepZeroTimeFraction(true);
    EXPECT_FALSE(ConversionUtilities::s_numstringTruncateZero);
    EXPECT_TRUE(ConversionUtilities::s_padIntervalLeadingField);
    EXPECT_TRUE(ConversionUtilities::s_keepZeroTimestampFraction);
    EXPECT_TRUE(ConversionUtilities::s_keepZeroTimeFraction);
    ConversionUtilities::SetNumstringTruncateZero(true);
    ConversionUtilities::SetPadIntervalLeadingField(false);
    ConversionUtilities::SetKeepZeroTimestampFraction(false);
    ConversionUtilities::SetKeepZeroTimeFraction(false);
}
