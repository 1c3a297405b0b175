// Interval parameters (the application's SQL_INTERVAL_STRUCT of the thirteen C interval
// types) into text, integers, decimals and SQL intervals.
#include "CToSqlTestSupport.h"

#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/types/TDWDaySecondInterval.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

SQL_INTERVAL_STRUCT DayTime(unsigned day, unsigned hour, unsigned minute, unsigned second, unsigned fraction,
                            bool negative = false)
{
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    value.intval.day_second.day = day;
    value.intval.day_second.hour = hour;
    value.intval.day_second.minute = minute;
    value.intval.day_second.second = second;
    value.intval.day_second.fraction = fraction;
    return value;
}

SQL_INTERVAL_STRUCT YearMonth(unsigned year, unsigned month, bool negative = false)
{
    SQL_INTERVAL_STRUCT value;
    std::memset(&value, 0, sizeof(value));
    value.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
    value.intval.year_month.year = year;
    value.intval.year_month.month = month;
    return value;
}

std::string Bytes(const SQL_INTERVAL_STRUCT& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

/// A parameter of C interval type c with its precisions.
struct IntervalParam : Param
{
    IntervalParam(int c, std::uint64_t leading, int fraction, const SQL_INTERVAL_STRUCT& value) : Param(c)
    {
        data.GetMetadata()->SetLengthOrIntervalPrecision(leading);
        data.GetMetadata()->SetPrecision(static_cast<std::int16_t>(fraction));
        SetBytes(Bytes(value));
    }
};

// ---- Text ---------------------------------------------------------------------------------

struct TextCase
{
    const char* name;
    int c;
    SQL_INTERVAL_STRUCT value;
    std::uint64_t leading;
    int fraction;
    long long column;
    bool pad;
    const char* state;
    const char* text;
};

TEST(IntervalSourceTest, TextForms)
{
    const std::vector<TextCase> cases = {
        {"day to second", 24, DayTime(3, 4, 5, 6, 7), 2, 6, 100, false, "", "3 04:05:06.000007"},
        {"padded", 24, DayTime(3, 4, 5, 6, 7), 2, 6, 100, true, "", "03 04:05:06.000007"},
        {"negative, padded", 24, DayTime(3, 4, 5, 6, 7, true), 2, 6, 100, true, "", "-03 04:05:06.000007"},
        {"negative", 24, DayTime(3, 4, 5, 6, 7, true), 2, 6, 100, false, "", "-3 04:05:06.000007"},
        {"no fraction digits", 24, DayTime(3, 4, 5, 6, 999999999), 2, 0, 100, false, "", "3 04:05:06"},
        {"fraction too long", 24, DayTime(3, 4, 5, 6, 1234567), 2, 6, 100, false, "22015/2", ""},
        {"leading too long", 21, DayTime(123, 0, 0, 0, 0), 2, 0, 100, false, "22015/2", ""},
        {"leading beyond nine digits", 21, DayTime(1000000000, 0, 0, 0, 0), 9, 0, 100, false, "22015/2", ""},
        {"hour of 24", 22, DayTime(1, 24, 0, 0, 0), 2, 0, 100, false, "22015/2", ""},
        {"year to month", 33, YearMonth(5, 3), 2, 0, 100, false, "", "5-03"},
        {"hour to minute", 26, DayTime(0, 100, 7, 0, 0), 3, 0, 100, false, "", "100:07"},
        {"negative zero", 32, YearMonth(0, 0, true), 2, 0, 100, false, "", "-0"},
        {"negative zero, padded", 32, YearMonth(0, 0, true), 2, 0, 100, true, "", "-00"},
        {"exactly fits", 24, DayTime(3, 4, 5, 6, 0), 2, 0, 10, false, "", "3 04:05:06"},
        {"one short", 24, DayTime(3, 4, 5, 6, 0), 2, 0, 9, false, "22001", ""},
        {"minus twelve days", 24, DayTime(12, 3, 4, 5, 67, true), 2, 3, 100, false, "", "-12 03:04:05.067"},
        {"fraction precision of -10", 31, DayTime(0, 0, 0, 5, 0), 2, -10, 100, false, "22015/2", ""},
        {"leading precision 70000", 21, DayTime(5, 0, 0, 0, 0), 70000, 0, 100, true, "", "0000000005"},
        {"second with fraction", 31, DayTime(0, 0, 0, 59, 5), 2, 3, 100, false, "", "59.005"},
        {"minute to second", 29, DayTime(0, 0, 61, 5, 0), 3, 0, 100, false, "", "61:05"},
        {"column of no characters", 21, DayTime(5, 0, 0, 0, 0), 2, 0, 0, false, "22001", ""},
    };
    for (const TextCase& c : cases)
    {
        for (int s : {40, 43})
        {
            for (EncodingType wide : {ENC_UTF_16LE, ENC_UTF_32LE})
            {
                if (40 == s && ENC_UTF_32LE == wide)
                {
                    continue;
                }
                SCOPED_TRACE(std::string(c.name) + " -> " + std::to_string(s) + "/" + std::to_string(wide));
                const bool pad = ConversionUtilities::s_padIntervalLeadingField;
                ConversionUtilities::s_padIntervalLeadingField = c.pad;
                Column column(s);
                column.metadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.column));
                if (43 == s)
                {
                    column.metadata->SetEncoding(wide);
                }
                IntervalParam param(c.c, c.leading, c.fraction, c.value);
                EXPECT_EQ(c.state, Convert(param, column));
                ConversionUtilities::s_padIntervalLeadingField = pad;
                if ('\0' == c.state[0])
                {
                    EXPECT_EQ(Encode(c.text, 43 == s ? wide : ENC_UTF_8), column.Bytes());
                }
                else if (std::string("22001") == c.state)
                {
                    EXPECT_EQ(0, column.value->GetConvertedLength());
                }
            }
        }
    }
}

// ---- Integers and decimals -------------------------------------------------------------

struct NumberCase
{
    const char* name;
    int c;
    SQL_INTERVAL_STRUCT value;
    int fraction;
    int s;
    int precision;
    int scale;
    const char* state;
    const char* fetched;
};

TEST(IntervalSourceTest, IntegerAndDecimalTargets)
{
    const std::vector<NumberCase> cases = {
        {"year 127", 32, YearMonth(127, 0), 0, 51, -1, -1, "", "127"},
        {"year 128", 32, YearMonth(128, 0), 0, 51, -1, -1, "22003/0", ""},
        {"year -128", 32, YearMonth(128, 0, true), 0, 51, -1, -1, "", "-128"},
        {"year -129", 32, YearMonth(129, 0, true), 0, 51, -1, -1, "22003/1", ""},
        {"negative zero into unsigned", 21, DayTime(0, 0, 0, 0, 0, true), 0, 52, -1, -1, "22003/1", ""},
        {"negative zero into UBIGINT", 30, YearMonth(0, 0, true), 0, 58, -1, -1, "22003/1", ""},
        {"every value into SBIGINT", 25, DayTime(0, 4294967295u, 0, 0, 0, true), 0, 57, -1, -1, "", "-4294967295"},
        {"second drops its fraction", 31, DayTime(0, 0, 0, 12, 5), 6, 55, -1, -1, "", "12"},
        {"day into NUMERIC(5,2)", 21, DayTime(12345, 0, 0, 0, 0), 0, 49, 5, 2, "22003/2", ""},
        {"day 0 into NUMERIC(2,2)", 21, DayTime(0, 0, 0, 0, 0), 0, 49, 2, 2, "", "0"},
        {"negative hour into DECIMAL", 25, DayTime(0, 42, 0, 0, 0, true), 0, 50, 5, 0, "", "-42"},
        {"second into NUMERIC(5,2)", 31, DayTime(0, 0, 0, 12, 5), 1, 49, 5, 2, "", "12.5"},
        {"second fraction beyond F", 31, DayTime(0, 0, 0, 12, 123), 2, 49, 5, 2, "22015/2", ""},
        {"second fraction beyond scale", 31, DayTime(0, 0, 0, 12, 123), 3, 49, 5, 2, "22003/2", ""},
        {"second into NUMERIC(1,1)", 31, DayTime(0, 0, 0, 0, 5), 1, 49, 1, 1, "22003/2", ""},
        {"second at several scales", 31, DayTime(0, 0, 0, 7, 25, true), 2, 50, 10, 4, "", "-7.25"},
        {"second at scale 0", 31, DayTime(0, 0, 0, 7, 0), 2, 50, 3, 0, "", "7"},
        {"second losing a digit", 31, DayTime(0, 0, 0, 7, 5), 3, 50, 10, 2, "22003/2", ""},
    };
    for (const NumberCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Column column(c.s);
        if (c.precision >= 0)
        {
            column.metadata->SetPrecision(static_cast<std::int16_t>(c.precision));
            column.metadata->SetScale(static_cast<std::int16_t>(c.scale));
        }
        IntervalParam param(c.c, 9, c.fraction, c.value);
        EXPECT_EQ(c.state, Convert(param, column));
        if ('\0' != c.fetched[0])
        {
            EXPECT_EQ(c.fetched, FetchAsText(column));
        }
    }
}

// ---- Interval to interval, against the sequence tables ----------------------------------

// Units: DAY 0, HOUR 1, MINUTE 2, SECOND 3 (day-time); YEAR 0, MONTH 1 (year-month).
struct KindOf
{
    bool yearMonth;
    int first;
    int last;
};

KindOf Kind(int c)
{
    switch (c)
    {
    case 32: return {true, 0, 0};
    case 30: return {true, 1, 1};
    case 33: return {true, 0, 1};
    case 21: return {false, 0, 0};
    case 25: return {false, 1, 1};
    case 28: return {false, 2, 2};
    case 31: return {false, 3, 3};
    case 22: return {false, 0, 1};
    case 23: return {false, 0, 2};
    case 24: return {false, 0, 3};
    case 26: return {false, 1, 2};
    case 27: return {false, 1, 3};
    default: return {false, 2, 3};
    }
}

/// One row of the sequence tables: the values from the target's leading unit on (the
/// fraction, when the source has seconds, last), and whether the first is a combined
/// value.
struct Sequence
{
    std::vector<unsigned long long> values;
    bool combined;
    bool hasFraction;
};

Sequence SequenceOf(int c, int lead, const SQL_INTERVAL_STRUCT& v)
{
    const unsigned long long d = v.intval.day_second.day, h = v.intval.day_second.hour,
                             mi = v.intval.day_second.minute, s = v.intval.day_second.second,
                             f = v.intval.day_second.fraction, y = v.intval.year_month.year,
                             mo = v.intval.year_month.month;
    switch (c)
    {
    case 32:
        return 0 == lead ? Sequence{{y}, false, false} : Sequence{{12 * y}, true, false};
    case 30:
        return 0 == lead ? Sequence{{mo / 12, mo % 12}, false, false} : Sequence{{mo}, false, false};
    case 33:
        return 0 == lead ? Sequence{{y, mo}, false, false} : Sequence{{12 * y + mo}, true, false};
    case 21:
    {
        const unsigned long long per[] = {1, 24, 1440, 86400};
        return Sequence{{per[lead] * d}, 0 != lead, false};
    }
    case 25:
        switch (lead)
        {
        case 0: return {{h / 24, h % 24}, false, false};
        case 1: return {{h}, false, false};
        case 2: return {{60 * h}, true, false};
        default: return {{3600 * h}, true, false};
        }
    case 28:
        switch (lead)
        {
        case 0: return {{mi / 1440, (mi % 1440) / 60, mi % 60}, false, false};
        case 1: return {{mi / 60, mi % 60}, false, false};
        case 2: return {{mi}, false, false};
        default: return {{60 * mi}, true, false};
        }
    case 31:
        switch (lead)
        {
        case 0: return {{s / 86400, (s % 86400) / 3600, (s % 3600) / 60, s % 60, f}, false, true};
        case 1: return {{s / 3600, (s % 3600) / 60, s % 60, f}, false, true};
        case 2: return {{s / 60, s % 60, f}, false, true};
        default: return {{s, f}, false, true};
        }
    case 22:
        switch (lead)
        {
        case 0: return {{d, h}, false, false};
        case 1: return {{24 * d + h}, true, false};
        case 2: return {{1440 * d + 60 * h}, true, false};
        default: return {{86400 * d + 3600 * h}, true, false};
        }
    case 23:
        switch (lead)
        {
        case 0: return {{d, h, mi}, false, false};
        case 1: return {{24 * d + h, mi}, true, false};
        case 2: return {{1440 * d + 60 * h + mi}, true, false};
        default: return {{86400 * d + 3600 * h + 60 * mi}, true, false};
        }
    case 24:
        switch (lead)
        {
        case 0: return {{d, h, mi, s, f}, false, true};
        case 1: return {{24 * d + h, mi, s, f}, true, true};
        case 2: return {{1440 * d + 60 * h + mi, s, f}, true, true};
        default: return {{86400 * d + 3600 * h + 60 * mi + s, f}, true, true};
        }
    case 26:
        switch (lead)
        {
        case 0: return {{h / 24, h % 24, mi}, false, false};
        case 1: return {{h, mi}, false, false};
        case 2: return {{60 * h + mi}, true, false};
        default: return {{3600 * h + 60 * mi}, true, false};
        }
    case 27:
        switch (lead)
        {
        case 0: return {{h / 24, h % 24, mi, s, f}, false, true};
        case 1: return {{h, mi, s, f}, false, true};
        case 2: return {{60 * h + mi, s, f}, true, true};
        default: return {{3600 * h + 60 * mi + s, f}, true, true};
        }
    default: // 29
        switch (lead)
        {
        case 0: return {{mi / 1440, (mi % 1440) / 60, mi % 60, s, f}, false, true};
        case 1: return {{mi / 60, mi % 60, s, f}, false, true};
        case 2: return {{mi, s, f}, false, true};
        default: return {{60 * mi + s, f}, true, true};
        }
    }
}

unsigned long long Digits(unsigned long long value)
{
    return std::to_string(value).size();
}

struct Expected
{
    std::vector<unsigned long long> fields;
    unsigned long long fraction;
    std::string state;
    bool negative;
};

Expected Expect(int c, int s, const SQL_INTERVAL_STRUCT& v, int p, int q, unsigned long long leading)
{
    const KindOf to = Kind(s - 44);
    const KindOf from = Kind(c);
    Sequence seq = SequenceOf(c, to.first, v);
    Expected out;
    if (seq.combined && (seq.values[0] > 4294967295ULL || Digits(seq.values[0]) > leading))
    {
        out.state = "22015/2";
        seq.values[0] = 0;
    }
    const size_t wholeCount = seq.values.size() - (seq.hasFraction ? 1 : 0);
    const size_t targetCount = static_cast<size_t>(to.last - to.first + 1);
    bool lost = false;
    for (size_t i = 0; i < wholeCount; ++i)
    {
        if (i < targetCount)
        {
            out.fields.push_back(seq.values[i]);
        }
        else if (0 != seq.values[i])
        {
            lost = true;
        }
    }
    out.fields.resize(targetCount, 0);
    const bool targetSeconds = !to.yearMonth && 3 == to.last;
    const unsigned long long f = seq.hasFraction ? seq.values.back() : 0;
    if (seq.hasFraction && !targetSeconds && 0 != f)
    {
        lost = true;
    }
    if (lost)
    {
        out.state = "22015/2";
    }
    out.fraction = 0;
    if (seq.hasFraction && targetSeconds)
    {
        unsigned long long scale = 1;
        for (int i = 0; i < (p > q ? p - q : q - p); ++i)
        {
            scale *= 10;
        }
        if (0 == p || (0 == q && 0 != f))
        {
            if (0 != f)
            {
                out.state = "22015/2";
            }
        }
        else if (p == q)
        {
            out.fraction = f;
        }
        else if (p > q)
        {
            if (0 == f % scale)
            {
                out.fraction = f / scale;
            }
            else
            {
                out.state = "22015/2";
            }
        }
        else if (f * scale <= 4294967295ULL)
        {
            out.fraction = f * scale;
        }
        else
        {
            out.state = "22015/2";
        }
    }
    (void)from;
    // A field outside its unit (copied from the source as it is) has no SQL form.
    bool valid = out.fields[0] <= 999999999ULL;
    for (size_t i = 1; i < out.fields.size(); ++i)
    {
        const int unit = to.first + static_cast<int>(i);
        valid = valid && out.fields[i] < (to.yearMonth ? 12ULL : (1 == unit ? 24ULL : 60ULL));
    }
    if (!valid)
    {
        out.state = "22015/2";
        out.fields.assign(out.fields.size(), 0);
        out.fraction = 0;
        out.negative = false;
        return out;
    }
    out.negative = SQL_TRUE == v.interval_sign;
    bool zero = 0 == out.fraction;
    for (unsigned long long field : out.fields)
    {
        zero = zero && 0 == field;
    }
    out.negative = out.negative && !zero;
    if (Digits(out.fields[0]) > leading)
    {
        out.state = (SQL_TRUE == v.interval_sign) ? "22015/1" : "22015/0";
    }
    return out;
}

TEST(IntervalSourceTest, EveryIntervalPairFollowsTheSequenceTables)
{
    const std::vector<SQL_INTERVAL_STRUCT> dayTimes = {
        DayTime(1, 30, 61, 59, 500), DayTime(0, 25, 0, 0, 0, true), DayTime(0, 0, 0, 0, 0, true),
        DayTime(50000, 23, 59, 59, 123456), DayTime(2, 48, 1440, 86400, 7)};
    const std::vector<SQL_INTERVAL_STRUCT> yearMonths = {YearMonth(1, 13), YearMonth(100, 1, true), YearMonth(0, 0),
                                                         YearMonth(4294967295u, 11)};
    const std::vector<std::pair<int, int>> precisions = {{6, 6}, {6, 3}, {3, 6}, {0, 6}, {1, 9}};
    const std::vector<int> dayTimeTypes = {21, 22, 23, 24, 25, 26, 27, 28, 29, 31};
    const std::vector<int> yearMonthTypes = {30, 32, 33};
    int pairs = 0;
    for (const std::vector<int>* group : {&dayTimeTypes, &yearMonthTypes})
    {
        const bool yearMonth = group == &yearMonthTypes;
        for (int c : *group)
        {
            for (int target : *group)
            {
                const int s = target + 44;
                ++pairs;
                for (const SQL_INTERVAL_STRUCT& value : yearMonth ? yearMonths : dayTimes)
                {
                    for (unsigned long long leading : {0ULL, 1ULL, 9ULL})
                    {
                        for (const auto& pq : precisions)
                        {
                            SCOPED_TRACE(std::to_string(c) + " -> " + std::to_string(s) + ", L " +
                                         std::to_string(leading) + ", p " + std::to_string(pq.first) + ", q " +
                                         std::to_string(pq.second));
                            const Expected expected = Expect(c, s, value, pq.first, pq.second, leading);
                            Column column(s);
                            column.metadata->SetLengthOrIntervalPrecision(leading);
                            column.metadata->SetPrecision(static_cast<std::int16_t>(pq.second));
                            IntervalParam param(c, 2, pq.first, value);
                            ASSERT_EQ(expected.state, Convert(param, column));
                            // The record: the fields, the fraction after the seconds, the sign.
                            const std::string bytes = column.Bytes();
                            const KindOf to = Kind(target);
                            const bool seconds = !to.yearMonth && 3 == to.last;
                            std::vector<unsigned long long> fields;
                            for (size_t i = 0; i < expected.fields.size() + (seconds ? 1 : 0); ++i)
                            {
                                std::uint32_t field;
                                std::memcpy(&field, bytes.data() + 4 * i, 4);
                                fields.push_back(field);
                            }
                            std::vector<unsigned long long> want = expected.fields;
                            if (seconds)
                            {
                                want.push_back(expected.fraction);
                            }
                            EXPECT_EQ(want, fields);
                            EXPECT_EQ(expected.negative ? 1 : 0, bytes[4 * fields.size()]);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(109, pairs);
}

TEST(IntervalSourceTest, OutOfRangeFractionalPrecisionsNeverSizeOrIndexAnything)
{
    // A fraction precision of -10 and a leading precision of 70000, as an application
    // may set them in its descriptor.
    for (int s : {40, 43, 68, 75, 49})
    {
        SCOPED_TRACE(s);
        Column column(s);
        column.metadata->SetLengthOrIntervalPrecision(40 == s || 43 == s ? 100 : 9);
        column.metadata->SetPrecision(6);
        IntervalParam param(31, 70000, -10, DayTime(0, 0, 0, 5, 1));
        EXPECT_EQ(49 == s ? "22015/2" : "22015/2", Convert(param, column));
    }
}

// ---- Round trips ------------------------------------------------------------------------

std::string FetchInterval(Column& column, int c, std::uint64_t leading, int fraction)
{
    Param buffer(c);
    std::string bytes(sizeof(SQL_INTERVAL_STRUCT), '\0');
    buffer.data.SetBuffer(&bytes[0]);
    buffer.data.GetMetadata()->SetOctetLength(bytes.size());
    buffer.data.GetMetadata()->SetLengthOrIntervalPrecision(leading);
    buffer.data.GetMetadata()->SetPrecision(static_cast<std::int16_t>(fraction));
    AutoPtr<ISqlToCConverter> converter =
        SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*column.value, buffer.data, nullptr);
    AutoPtr<ConversionResult> result(converter->Convert(*column.value, buffer.data));
    EXPECT_EQ("", StateOf(result.Get()));
    return bytes;
}

TEST(IntervalSourceTest, EachTypeRoundTripsThroughItsSqlTypeAndThroughText)
{
    const std::vector<int> types = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
    for (int c : types)
    {
        for (bool negative : {false, true})
        {
            SCOPED_TRACE(std::to_string(c) + (negative ? " negative" : ""));
            const KindOf kind = Kind(c);
            SQL_INTERVAL_STRUCT value;
            std::memset(&value, 0, sizeof(value));
            static const SQLINTERVAL CODES[] = {SQL_IS_DAY,    SQL_IS_DAY_TO_HOUR,    SQL_IS_DAY_TO_MINUTE,
                                                SQL_IS_DAY_TO_SECOND, SQL_IS_HOUR, SQL_IS_HOUR_TO_MINUTE,
                                                SQL_IS_HOUR_TO_SECOND, SQL_IS_MINUTE, SQL_IS_MINUTE_TO_SECOND,
                                                SQL_IS_MONTH,  SQL_IS_SECOND,         SQL_IS_YEAR,
                                                SQL_IS_YEAR_TO_MONTH};
            value.interval_type = CODES[c - 21];
            value.interval_sign = negative ? SQL_TRUE : SQL_FALSE;
            const unsigned dayTime[] = {12, 23, 59, 58};
            for (int u = kind.first; u <= kind.last; ++u)
            {
                const unsigned field = (u == kind.first) ? 99 : (kind.yearMonth ? 11 : dayTime[u]);
                if (kind.yearMonth)
                {
                    (0 == u ? value.intval.year_month.year : value.intval.year_month.month) = field;
                }
                else
                {
                    unsigned* fields[] = {&value.intval.day_second.day, &value.intval.day_second.hour,
                                          &value.intval.day_second.minute, &value.intval.day_second.second};
                    *fields[u] = field;
                }
            }
            if (!kind.yearMonth && 3 == kind.last)
            {
                value.intval.day_second.fraction = 123456;
            }
            const std::string original = Bytes(value);
            // Into the SQL interval of the same type and back.
            Column same(c + 44);
            same.metadata->SetLengthOrIntervalPrecision(2);
            same.metadata->SetPrecision(6);
            IntervalParam param(c, 2, 6, value);
            ASSERT_EQ("", Convert(param, same));
            EXPECT_EQ(original, FetchInterval(same, c, 2, 6));
            // Into VARCHAR and back.
            Column text(40);
            text.metadata->SetLengthOrIntervalPrecision(40);
            ASSERT_EQ("", Convert(param, text));
            EXPECT_EQ(original, FetchInterval(text, c, 2, 6));
        }
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
