#include "SqlToSqlTestSupport.h"

#include "support/conversions/sqltosql/IntervalFields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {
namespace {

/// A day-time value's fields (those its type lacks are 0) and its fraction.
struct Fields
{
    std::uint64_t D, H, M, S, F;
    bool negative;
};

typedef std::function<std::uint64_t(const Fields&)> Formula;
typedef std::function<bool(const Fields&)> Dropped;

const TDWType DAY_TIME[] = {TDW_SQL_INTERVAL_DAY,           TDW_SQL_INTERVAL_DAY_TO_HOUR,
                            TDW_SQL_INTERVAL_DAY_TO_MINUTE, TDW_SQL_INTERVAL_DAY_TO_SECOND,
                            TDW_SQL_INTERVAL_HOUR,          TDW_SQL_INTERVAL_HOUR_TO_MINUTE,
                            TDW_SQL_INTERVAL_HOUR_TO_SECOND, TDW_SQL_INTERVAL_MINUTE,
                            TDW_SQL_INTERVAL_MINUTE_TO_SECOND, TDW_SQL_INTERVAL_SECOND};

/// Column of a unit in the tables: 0 day, 1 hour, 2 minute, 3 second.
int Column(IntervalUnit unit)
{
    return unit - INTERVAL_UNIT_DAY;
}

/// The target's leading field by source kind (rows, in the order of DAY_TIME) and the
/// unit of the target's leading field (columns: day, hour, minute, second).
const Formula LEADING[10][4] = {
    {[](const Fields& f) { return f.D; }, [](const Fields& f) { return 24 * f.D; },
     [](const Fields& f) { return 1440 * f.D; }, [](const Fields& f) { return 86400 * f.D; }},
    {[](const Fields& f) { return f.D; }, [](const Fields& f) { return 24 * f.D + f.H; },
     [](const Fields& f) { return 1440 * f.D + 60 * f.H; }, [](const Fields& f) { return 86400 * f.D + 3600 * f.H; }},
    {[](const Fields& f) { return f.D; }, [](const Fields& f) { return 24 * f.D + f.H; },
     [](const Fields& f) { return 1440 * f.D + 60 * f.H + f.M; },
     [](const Fields& f) { return 86400 * f.D + 3600 * f.H + 60 * f.M; }},
    {[](const Fields& f) { return f.D; }, [](const Fields& f) { return 24 * f.D + f.H; },
     [](const Fields& f) { return 1440 * f.D + 60 * f.H + f.M; },
     [](const Fields& f) { return 86400 * f.D + 3600 * f.H + 60 * f.M + f.S; }},
    {[](const Fields& f) { return f.H / 24; }, [](const Fields& f) { return f.H; },
     [](const Fields& f) { return 60 * f.H; }, [](const Fields& f) { return 3600 * f.H; }},
    {[](const Fields& f) { return f.H / 24; }, [](const Fields& f) { return f.H; },
     [](const Fields& f) { return 60 * f.H + f.M; }, [](const Fields& f) { return 3600 * f.H + 60 * f.M; }},
    {[](const Fields& f) { return f.H / 24; }, [](const Fields& f) { return f.H; },
     [](const Fields& f) { return 60 * f.H + f.M; }, [](const Fields& f) { return 3600 * f.H + 60 * f.M + f.S; }},
    {[](const Fields& f) { return f.M / 1440; }, [](const Fields& f) { return f.M / 60; },
     [](const Fields& f) { return f.M; }, [](const Fields& f) { return 60 * f.M; }},
    {[](const Fields& f) { return f.M / 1440; }, [](const Fields& f) { return f.M / 60; },
     [](const Fields& f) { return f.M; }, [](const Fields& f) { return 60 * f.M + f.S; }},
    {[](const Fields& f) { return f.S / 86400; }, [](const Fields& f) { return f.S / 3600; },
     [](const Fields& f) { return f.S / 60; }, [](const Fields& f) { return f.S; }},
};

/// Whether a part that is not zero is lost, by source kind (rows) and the unit of the
/// target's finest field (columns: day, hour, minute, the seconds types).
const Dropped DROPPED[10][4] = {
    {[](const Fields&) { return false; }, [](const Fields&) { return false; }, [](const Fields&) { return false; },
     [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.H; }, [](const Fields&) { return false; },
     [](const Fields&) { return false; }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.H || 0 != f.M; }, [](const Fields& f) { return 0 != f.M; },
     [](const Fields&) { return false; }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != (f.H | f.M | f.S | f.F); }, [](const Fields& f) { return 0 != (f.M | f.S | f.F); },
     [](const Fields& f) { return 0 != (f.S | f.F); }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.H % 24; }, [](const Fields&) { return false; },
     [](const Fields&) { return false; }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.H % 24 || 0 != f.M; }, [](const Fields& f) { return 0 != f.M; },
     [](const Fields&) { return false; }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.H % 24 || 0 != (f.M | f.S | f.F); },
     [](const Fields& f) { return 0 != (f.M | f.S | f.F); }, [](const Fields& f) { return 0 != (f.S | f.F); },
     [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.M % 1440; }, [](const Fields& f) { return 0 != f.M % 60; },
     [](const Fields&) { return false; }, [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.M % 1440 || 0 != (f.S | f.F); },
     [](const Fields& f) { return 0 != f.M % 60 || 0 != (f.S | f.F); }, [](const Fields& f) { return 0 != (f.S | f.F); },
     [](const Fields&) { return false; }},
    {[](const Fields& f) { return 0 != f.S % 86400 || 0 != f.F; },
     [](const Fields& f) { return 0 != f.S % 3600 || 0 != f.F; }, [](const Fields& f) { return 0 != f.S % 60 || 0 != f.F; },
     [](const Fields&) { return false; }},
};

const std::uint64_t UNITS_PER_NEXT[4] = {0, 24, 60, 60};

int KindRow(TDWType type)
{
    for (int i = 0; i < 10; ++i)
    {
        if (DAY_TIME[i] == type)
        {
            return i;
        }
    }
    return -1;
}

std::uint64_t FieldOf(const Fields& f, int column)
{
    const std::uint64_t fields[4] = {f.D, f.H, f.M, f.S};
    return fields[column];
}

unsigned Digits(std::uint64_t value)
{
    return static_cast<unsigned>(std::to_string(value).size());
}

std::uint64_t Power(int exponent)
{
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
    {
        power *= 10;
    }
    return power;
}

/// The expected target and outcome of a day-time pair, from the tables.
std::string Expected(TDWType source, const Fields& f, TDWType target, unsigned leading, int ps, int pt)
{
    const IntervalShape from = GetIntervalShape(source);
    const IntervalShape to = GetIntervalShape(target);
    const int row = KindRow(source);
    const int sourceLead = Column(from.Leading());
    const int targetLead = Column(to.Leading());
    std::uint64_t out[4] = {0, 0, 0, 0};
    out[targetLead] = LEADING[row][targetLead](f);
    for (size_t i = 1; i < to.count; ++i)
    {
        const int column = Column(to.units[i]);
        // Fields down to the source's leading unit are what the spread leaves; finer
        // ones are the source's own.
        out[column] = column <= sourceLead ? LEADING[row][column](f) % UNITS_PER_NEXT[column] : FieldOf(f, column);
    }
    bool truncated = false;
    std::uint64_t fraction = 0;
    if (from.hasFraction && to.hasFraction)
    {
        fraction = ps > pt ? f.F / Power(ps - pt) : f.F * Power(pt - ps);
        truncated = ps > pt && 0 != f.F % Power(ps - pt);
    }
    const bool dropped = DROPPED[row][to.hasFraction ? 3 : Column(to.Finest())](f);
    std::string outcome;
    if (Digits(out[targetLead]) > leading || out[targetLead] > 999999999)
    {
        outcome = f.negative ? "22015/1" : "22015/0";
    }
    else if (dropped)
    {
        outcome = "22015/2";
    }
    else if (truncated)
    {
        outcome = f.negative ? "01S07/0" : "01S07/1";
    }
    std::string shown;
    if (outcome.empty() || '0' == outcome[0])
    {
        shown = f.negative ? "-" : "";
        for (size_t i = 0; i < to.count; ++i)
        {
            shown += (0 == i ? "" : ":") + std::to_string(out[Column(to.units[i])]);
        }
    }
    else
    {
        // Nothing written: the target keeps its zero value.
        for (size_t i = 0; i < to.count; ++i)
        {
            shown += 0 == i ? "0" : ":0";
        }
    }
    if (to.hasFraction)
    {
        shown += "." + std::to_string(outcome.empty() || '0' == outcome[0] ? fraction : 0);
    }
    return shown + "|" + outcome;
}

/// The source value shown as Value::Set reads it.
std::string Shown(TDWType type, const Fields& f)
{
    const IntervalShape shape = GetIntervalShape(type);
    std::string text = f.negative ? "-" : "";
    for (size_t i = 0; i < shape.count; ++i)
    {
        text += (0 == i ? "" : ":") + std::to_string(FieldOf(f, Column(shape.units[i])));
    }
    return shape.hasFraction ? text + "." + std::to_string(f.F) : text;
}

/// Source values for a kind: the leading field and the later ones, zero where the
/// kind has no such field.
Fields SourceFields(TDWType type, std::uint64_t leading, std::uint64_t h, std::uint64_t m, std::uint64_t sec,
                    std::uint64_t fraction, bool negative)
{
    const IntervalShape shape = GetIntervalShape(type);
    std::uint64_t values[4] = {0, h, m, sec};
    Fields f = {0, 0, 0, 0, 0, negative};
    std::uint64_t* slots[4] = {&f.D, &f.H, &f.M, &f.S};
    for (size_t i = 0; i < shape.count; ++i)
    {
        const int column = Column(shape.units[i]);
        *slots[column] = 0 == i ? leading : values[column];
    }
    f.F = shape.hasFraction ? fraction : 0;
    return f;
}

TEST(IntervalToInterval, EveryDayTimePairFollowsTheTables)
{
    const struct
    {
        std::uint64_t leading, hour, minute, second, fraction;
        bool negative;
    } patterns[] = {
        {5, 1, 2, 3, 450, false},   {49, 0, 0, 0, 0, false}, {3661, 0, 30, 0, 0, true},
        {4000000000, 0, 0, 0, 0, false}, {49711, 0, 0, 0, 0, false}, {0, 0, 0, 0, 0, true},
        {1440, 0, 0, 0, 123, false}, {86400, 23, 59, 59, 999, true},
    };
    size_t pairs = 0;
    for (TDWType source : DAY_TIME)
    {
        for (TDWType target : DAY_TIME)
        {
            ++pairs;
            for (const auto& p : patterns)
            {
                const Fields f = SourceFields(source, p.leading, p.hour, p.minute, p.second, p.fraction, p.negative);
                for (unsigned leading : {2u, 9u})
                {
                    for (short pt : {1, 3, 6})
                    {
                        SCOPED_TRACE(std::to_string(source) + " " + Shown(source, f) + " into " + std::to_string(target) +
                                     " lp " + std::to_string(leading) + " pt " + std::to_string(pt));
                        Value from(source);
                        Value to(target);
                        from.Set(Shown(source, f));
                        from.Metadata().SetPrecision(3);
                        to.Metadata().SetLengthOrIntervalPrecision(leading);
                        to.Metadata().SetPrecision(pt);
                        const std::string outcome = Convert(from, to);
                        EXPECT_EQ(Expected(source, f, target, leading, 3, pt), to.Show() + "|" + outcome);
                        EXPECT_EQ(static_cast<std::int64_t>(GetIntervalShape(target).valueSize),
                                  to.Data().GetConvertedLength());
                    }
                }
            }
        }
    }
    EXPECT_EQ(100u, pairs);
}

TEST(IntervalToInterval, EveryYearMonthPairFollowsTheTable)
{
    struct YearMonth
    {
        std::uint64_t year, month;
        bool dropped;
    };
    typedef std::function<YearMonth(std::uint64_t, std::uint64_t)> Rule;
    const TDWType kinds[] = {TDW_SQL_INTERVAL_YEAR, TDW_SQL_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_MONTH};
    // Rows: source YEAR, YEAR_TO_MONTH, MONTH; columns: target YEAR, YEAR_TO_MONTH,
    // MONTH (whose value is in `month`). Y and Mo are the source's fields.
    const Rule table[3][3] = {
        {[](std::uint64_t y, std::uint64_t) { return YearMonth{y, 0, false}; },
         [](std::uint64_t y, std::uint64_t) { return YearMonth{y, 0, false}; },
         [](std::uint64_t y, std::uint64_t) { return YearMonth{0, 12 * y, false}; }},
        {[](std::uint64_t y, std::uint64_t mo) { return YearMonth{y, 0, 0 != mo}; },
         [](std::uint64_t y, std::uint64_t mo) { return YearMonth{y, mo, false}; },
         [](std::uint64_t y, std::uint64_t mo) { return YearMonth{0, 12 * y + mo, false}; }},
        {[](std::uint64_t, std::uint64_t mo) { return YearMonth{mo / 12, 0, 0 != mo % 12}; },
         [](std::uint64_t, std::uint64_t mo) { return YearMonth{mo / 12, mo % 12, false}; },
         [](std::uint64_t, std::uint64_t mo) { return YearMonth{0, mo, false}; }},
    };
    const struct
    {
        std::uint64_t year, month;
        bool negative;
    } values[] = {{3, 1, false}, {2, 0, true}, {25, 0, false}, {400000000, 0, false}, {0, 0, true}, {49, 11, false}};
    for (int s = 0; s < 3; ++s)
    {
        for (int t = 0; t < 3; ++t)
        {
            for (const auto& v : values)
            {
                for (unsigned leading : {2u, 9u})
                {
                    // The source's one field of a YEAR or MONTH is its leading value.
                    const std::uint64_t y = 2 == s ? 0 : v.year;
                    const std::uint64_t mo = 0 == s ? 0 : (2 == s ? v.year : v.month);
                    const YearMonth expected = table[s][t](y, mo);
                    const std::uint64_t lead = 0 == t || 1 == t ? expected.year : expected.month;
                    std::string shown = v.negative ? "-" : "";
                    shown += 1 == s ? std::to_string(y) + ":" + std::to_string(mo) : std::to_string(0 == s ? y : mo);
                    SCOPED_TRACE(shown + " from " + std::to_string(kinds[s]) + " into " + std::to_string(kinds[t]) +
                                 " lp " + std::to_string(leading));
                    std::string want;
                    if (std::to_string(lead).size() > leading || lead > 999999999)
                    {
                        want = std::string(1 == t ? "0:0" : "0") + (v.negative ? "|22015/1" : "|22015/0");
                    }
                    else if (expected.dropped)
                    {
                        want = std::string(1 == t ? "0:0" : "0") + "|22015/2";
                    }
                    else
                    {
                        want = (v.negative ? "-" : "") +
                               (1 == t ? std::to_string(expected.year) + ":" + std::to_string(expected.month)
                                       : std::to_string(lead)) +
                               "|";
                    }
                    Value from(kinds[s]);
                    Value to(kinds[t]);
                    from.Set(shown);
                    to.Metadata().SetLengthOrIntervalPrecision(leading);
                    const std::string outcome = Convert(from, to);
                    EXPECT_EQ(want, to.Show() + "|" + outcome);
                }
            }
        }
    }
}

TEST(IntervalToInterval, FractionRescaleAndPrecedence)
{
    const struct
    {
        TDWType source;
        const char* value;
        short ps;
        TDWType target;
        unsigned leading;
        short pt;
        const char* expected;
    } rows[] = {
        {TDW_SQL_INTERVAL_SECOND, "1.123456", 6, TDW_SQL_INTERVAL_SECOND, 2, 3, "1.123|01S07/1"},
        {TDW_SQL_INTERVAL_SECOND, "-1.123456", 6, TDW_SQL_INTERVAL_SECOND, 2, 3, "-1.123|01S07/0"},
        {TDW_SQL_INTERVAL_SECOND, "1.123000", 6, TDW_SQL_INTERVAL_SECOND, 2, 3, "1.123|"},
        {TDW_SQL_INTERVAL_SECOND, "1.123", 3, TDW_SQL_INTERVAL_SECOND, 2, 6, "1.123000|"},
        {TDW_SQL_INTERVAL_SECOND, "1.0", 3, TDW_SQL_INTERVAL_SECOND, 2, 0, "1.0|"},
        {TDW_SQL_INTERVAL_SECOND, "3661.5", 1, TDW_SQL_INTERVAL_HOUR_TO_SECOND, 2, 1, "1:1:1.5|"},
        {TDW_SQL_INTERVAL_SECOND, "3661.5", 1, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, 2, 0, "0:0|22015/2"},
        {TDW_SQL_INTERVAL_SECOND, "360000.5", 1, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, 2, 0, "0:0.0|22015/0"},
        {TDW_SQL_INTERVAL_DAY, "5", 0, TDW_SQL_INTERVAL_HOUR, 2, 0, "0|22015/0"},
        {TDW_SQL_INTERVAL_DAY, "-5", 0, TDW_SQL_INTERVAL_HOUR, 2, 0, "0|22015/1"},
        {TDW_SQL_INTERVAL_DAY, "5", 0, TDW_SQL_INTERVAL_HOUR, 3, 0, "120|"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, "1:30", 0, TDW_SQL_INTERVAL_HOUR, 2, 0, "54|"},
        {TDW_SQL_INTERVAL_DAY_TO_HOUR, "1:30", 0, TDW_SQL_INTERVAL_DAY_TO_HOUR, 2, 0, "1:30|"},
        {TDW_SQL_INTERVAL_DAY, "49711", 0, TDW_SQL_INTERVAL_SECOND, 9, 6, "0.0|22015/0"},
        {TDW_SQL_INTERVAL_DAY, "999999999", 0, TDW_SQL_INTERVAL_SECOND, 9, 6, "0.0|22015/0"},
        {TDW_SQL_INTERVAL_DAY, "-0", 0, TDW_SQL_INTERVAL_HOUR, 2, 0, "-0|"},
        {TDW_SQL_INTERVAL_YEAR_TO_MONTH, "3:13", 0, TDW_SQL_INTERVAL_MONTH, 2, 0, "49|"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(std::string(row.value) + " into " + std::to_string(row.target));
        Value from(row.source);
        Value to(row.target);
        from.Set(row.value);
        from.Metadata().SetPrecision(row.ps);
        to.Metadata().SetLengthOrIntervalPrecision(row.leading);
        to.Metadata().SetPrecision(row.pt);
        const std::string outcome = Convert(from, to);
        EXPECT_EQ(row.expected, to.Show() + "|" + outcome);
    }
}

} // namespace
} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra
