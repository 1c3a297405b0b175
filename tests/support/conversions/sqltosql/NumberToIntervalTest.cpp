#include "SqlToSqlTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// A number into an interval target of the given leading and seconds precision; the
/// target starts as `initial`.
std::string IntoInterval(TDWType source, const std::string& value, TDWType target, unsigned leading,
                         short precision, const std::string& initial)
{
    Value from(source);
    Value to(target);
    from.Set(value);
    to.Metadata().SetLengthOrIntervalPrecision(leading);
    to.Metadata().SetPrecision(precision);
    to.Set(initial);
    const std::string outcome = Convert(from, to);
    return to.Show() + "|" + outcome;
}

TEST(NumberToInterval, EveryNumberIntoSingleFieldsAndSeconds)
{
    const TDWType DAY = TDW_SQL_INTERVAL_DAY;
    const TDWType SECOND = TDW_SQL_INTERVAL_SECOND;
    const struct
    {
        TDWType source;
        const char* value;
        TDWType target;
        unsigned leading;
        short precision;
        const char* expected;
    } rows[] = {
        {TDW_SQL_SINTEGER, "42", DAY, 2, 0, "42|"},
        {TDW_SQL_SINTEGER, "-42", DAY, 2, 0, "-42|"},
        {TDW_SQL_SINTEGER, "100", DAY, 2, 0, "7|22015/0"},
        {TDW_SQL_SINTEGER, "-100", DAY, 2, 0, "7|22015/1"},
        {TDW_SQL_SBIGINT, "999999999", TDW_SQL_INTERVAL_HOUR, 9, 0, "999999999|"},
        {TDW_SQL_SBIGINT, "1000000000", TDW_SQL_INTERVAL_HOUR, 9, 0, "7|22015/0"},
        {TDW_SQL_SBIGINT, "-1000000000", TDW_SQL_INTERVAL_HOUR, 9, 0, "7|22015/1"},
        {TDW_SQL_SBIGINT, "-9223372036854775808", TDW_SQL_INTERVAL_YEAR, 9, 0, "7|22015/1"},
        {TDW_SQL_UBIGINT, "18446744073709551615", TDW_SQL_INTERVAL_MONTH, 9, 0, "7|22015/0"},
        {TDW_SQL_SINTEGER, "0", DAY, 0, 0, "7|22015/0"},
        {TDW_SQL_SINTEGER, "5", DAY, 0, 0, "7|22015/0"},
        {TDW_SQL_BIT, "1", TDW_SQL_INTERVAL_MINUTE, 2, 0, "1|"},
        {TDW_SQL_UTINYINT, "255", TDW_SQL_INTERVAL_MINUTE, 2, 0, "7|22015/0"},
        {TDW_SQL_SSMALLINT, "7", SECOND, 2, 6, "7.0|"},
        {TDW_SQL_SSMALLINT, "-7", SECOND, 2, 6, "-7.0|"},
        {TDW_SQL_NUMERIC, "12.7", TDW_SQL_INTERVAL_HOUR, 2, 0, "12|01S07/1"},
        {TDW_SQL_NUMERIC, "-12.7", TDW_SQL_INTERVAL_HOUR, 2, 0, "-12|01S07/0"},
        {TDW_SQL_DECIMAL, "12.000", TDW_SQL_INTERVAL_HOUR, 2, 0, "12|"},
        {TDW_SQL_NUMERIC, "-123", TDW_SQL_INTERVAL_HOUR, 2, 0, "7|22015/1"},
        {TDW_SQL_NUMERIC, "1E20", TDW_SQL_INTERVAL_HOUR, 9, 0, "7|22015/0"},
        {TDW_SQL_NUMERIC, "12.345", SECOND, 2, 6, "12.345000|"},
        {TDW_SQL_NUMERIC, "12.345", SECOND, 2, 2, "12.34|01S07/1"},
        {TDW_SQL_NUMERIC, "12.3400", SECOND, 2, 2, "12.34|"},
        {TDW_SQL_NUMERIC, "-0.5", SECOND, 2, 1, "-0.5|"},
        {TDW_SQL_NUMERIC, "-0.25", SECOND, 2, 0, "-0.0|01S07/0"},
        {TDW_SQL_DOUBLE, "3.75", TDW_SQL_INTERVAL_YEAR, 2, 0, "3|01S07/1"},
        {TDW_SQL_DOUBLE, "-3.75", TDW_SQL_INTERVAL_YEAR, 2, 0, "-3|01S07/0"},
        {TDW_SQL_FLOAT, "1e10", TDW_SQL_INTERVAL_YEAR, 9, 0, "7|22015/0"},
        {TDW_SQL_FLOAT, "-1e10", TDW_SQL_INTERVAL_YEAR, 9, 0, "7|22015/1"},
        {TDW_SQL_DOUBLE, "-0.0", TDW_SQL_INTERVAL_DAY, 2, 0, "0|"},
        {TDW_SQL_DOUBLE, "1.5", SECOND, 2, 6, "1.500000|"},
        {TDW_SQL_DOUBLE, "1.1", SECOND, 2, 1, "1.1|"},
        {TDW_SQL_DOUBLE, "0.000001", SECOND, 2, 6, "0.1|"},
        {TDW_SQL_DOUBLE, "0.0000001", SECOND, 2, 6, "0.0|01S07/1"},
        {TDW_SQL_REAL, "2.25", SECOND, 2, 1, "2.2|01S07/1"},
        {TDW_SQL_REAL, "0.1", SECOND, 2, 9, "0.100000000|"},
        {TDW_SQL_REAL, "16777216", TDW_SQL_INTERVAL_MINUTE, 9, 0, "16777216|"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
        const std::string initial = TDW_SQL_INTERVAL_SECOND == row.target ? "7.9" : "7";
        EXPECT_EQ(row.expected, IntoInterval(row.source, row.value, row.target, row.leading, row.precision, initial));
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
