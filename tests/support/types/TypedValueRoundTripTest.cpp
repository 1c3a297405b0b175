// Seeded random round trips: printed values parse back to themselves, and random
// byte strings never crash a parser (they are refused or give some value).
#include "support/exceptions/ErrorException.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Kelvra::Support;

namespace
{

TEST(TypedValueRoundTripTest, PrintedValuesParseBack)
{
    // The fixed seed makes a failure repeatable. Adding or removing a draw shifts all values that
    // follow it.
    std::mt19937 rng(20240229);
    for (int i = 0; i < 20000; ++i)
    {
        TDWDaySecondInterval days;
        // At most nine digits, to fit the leading precision 9 passed to Set below; the fraction
        // likewise stays within six digits for ToString(6) and Set.
        days.day = rng() % 1000000000U;
        days.hour = rng() % 24;
        days.minute = rng() % 60;
        days.second = rng() % 60;
        days.fraction = rng() % 1000000;
        days.isNegative = (rng() & 1) != 0;
        // Zero is kept positive, so the test does not depend on a negative zero surviving the
        // trip. The sum stays near 1.001 billion, below the 32-bit limit, and is zero only when
        // all the fields are.
        if (0 == days.day + days.hour + days.minute + days.second + days.fraction)
        {
            days.isNegative = false;
        }
        const std::string dayText = days.ToString(6);
        TDWDaySecondInterval dayBack;
        dayBack.Set(dayText.data(), dayText.size(), 9, 6, true);
        ASSERT_EQ(days, dayBack) << dayText;

        TDWYearMonthInterval months;
        months.year = rng() % 1000000000U;
        months.month = rng() % 12;
        // The sign is drawn before the zero test, so one number is used up in either case.
        months.isNegative = (rng() & 1) != 0 && (months.year + months.month) != 0;
        ASSERT_EQ(months, TDWYearMonthInterval(months.ToString(), true)) << months.ToString();

        TDWTimestamp stamp;
        // The cast to int must come before the subtraction, or small unsigned draws would wrap.
        // Draws of 0 to 19998 become years -9999 to 9999.
        stamp.year = static_cast<int16_t>(static_cast<int>(rng() % 19999) - 9999);
        if (0 == stamp.year)
        {
            stamp.year = 1;
        }
        stamp.month = static_cast<uint16_t>(1 + rng() % 12);
        // Year and month must be set by now, as they decide the upper limit of the day.
        stamp.day = static_cast<uint16_t>(1 + rng() % TDWDate::GetNumberDays(stamp.year, stamp.month));
        stamp.hour = static_cast<uint16_t>(rng() % 24);
        stamp.minute = static_cast<uint16_t>(rng() % 60);
        // Runs from 0 to 61, so leap seconds are covered.
        stamp.second = static_cast<uint16_t>(rng() % 62);
        stamp.fraction = rng() % 1000000000U;
        ASSERT_EQ(stamp, TDWTimestamp(stamp.ToString(9, false), true)) << stamp.ToString(9, false);

        const uint8_t bytes[8] = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()), 0, 255, 1, 2, 3,
                                  static_cast<uint8_t>(rng())};
        // C++ does not fix the order in which these arguments are evaluated, so the GUID drawn
        // from one seed can differ between compilers.
        const TDWGuid guid(rng(), static_cast<uint16_t>(rng()), static_cast<uint16_t>(rng()), bytes);
        ASSERT_EQ(guid, TDWGuid(guid.ToString(), true));
    }
}

TEST(TypedValueRoundTripTest, RandomTextNeverCrashesAParser)
{
    std::mt19937 rng(7);
    const std::string alphabet = "0123456789 :-.+{}aF\t";
    for (int i = 0; i < 15000; ++i)
    {
        // Lengths run from 0 to 39, so empty text is tried too.
        std::string text(rng() % 40, ' ');
        for (char& c : text)
        {
            // About one character in eight is an arbitrary byte, which can be a NUL or lie outside
            // ASCII. The rest come from the alphabet, to get further into the parsers.
            c = (rng() % 8 == 0) ? static_cast<char>(rng()) : alphabet[rng() % alphabet.size()];
        }
        TDWDaySecondInterval days;
        days.Set(text.data(), text.size(), 9, 6, false);
        TDWYearMonthInterval months(text, false);
        TDWTimestamp stamp(text.data(), text.size(), false);
        TDWDate date(text.data(), text.size(), false);
        TDWTime time(text.data(), text.size(), false);
        TDWGuid guid(text.data(), text.size(), false);
        // With the throw flag on, bad text raises the support layer's errors only.
        const auto refusedOrAccepted = [](auto body) {
            try
            {
                body();
            }
            catch (const Kelvra::Support::ErrorException&)
            {
            }
        };
        // Reuses the object filled by the lenient call above, now with narrower precisions, so the
        // validity check at the end sees it after both calls.
        refusedOrAccepted([&] { days.Set(text.data(), text.size(), 2, 3, true); });
        refusedOrAccepted([&] { TDWYearMonthInterval(text, true); });
        refusedOrAccepted([&] { TDWTimestamp(text.data(), text.size(), true); });
        refusedOrAccepted([&] { TDWDate(text.data(), text.size(), true); });
        refusedOrAccepted([&] { TDWTime(text.data(), text.size(), true); });
        refusedOrAccepted([&] { TDWGuid(text.data(), text.size(), true); });
        // Whatever was accepted prints without failing when it is valid.
        if (stamp.IsValid())
        {
            EXPECT_FALSE(stamp.ToString(9, true).empty());
        }
        if (days.IsValid())
        {
            EXPECT_FALSE(days.ToString().empty());
        }
    }
}

} // namespace
