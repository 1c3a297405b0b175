/*
 * Checks the functors that turn stored integers into C integers, bits, floating-point numbers and
 * the numeric structure. Each case builds a PairMetadata for the SQL and C types, constructs the
 * SqlToCFunctor from its two halves, runs it on one value, and compares the target, the length and
 * the result posted to the listener. Integer pairs are generated from the limits of both types and
 * judged in 128-bit arithmetic; the other targets use values picked by hand. Targets are mostly
 * prefilled with a marker, so that a refused value can be seen to have written nothing.
 */
#include "CharSourceTestSupport.h"

#include "support/conversions/sqltoc/SqlToCFunctor.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

// Wide enough to hold one below and one above the limits of each 64-bit type, signed or unsigned,
// so comparisons neither wrap nor mix signedness.
typedef __int128 Wide;

// std::to_string has no overload for 128-bit integers, so the digits are produced by hand.
std::string ToText(Wide value)
{
    if (0 == value)
        return "0";
    const bool negative = value < 0;
    // Adding 1 before negating avoids overflow at the lowest value, whose positive counterpart
    // does not exist in the signed type. For -128 the steps are -127, then 127, then 128 in the
    // unsigned type.
    unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1
                                           : static_cast<unsigned __int128>(value);
    std::string digits;
    while (magnitude > 0)
    {
        // The remainder yields the last digit first, so each new digit goes in front.
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    return negative ? "-" + digits : digits;
}

/// The SQL type code and signedness of each stored integer type.
template <TDWType S>
struct SqlCode;
// The signed and unsigned forms share one SQL code, so the flag has to travel with it. The primary
// template has no definition, which makes an unlisted type a compile error.
template <> struct SqlCode<TDW_SQL_STINYINT> { static const short code = SQL_TINYINT; static const bool isUnsigned = false; };
template <> struct SqlCode<TDW_SQL_UTINYINT> { static const short code = SQL_TINYINT; static const bool isUnsigned = true; };
template <> struct SqlCode<TDW_SQL_SSMALLINT> { static const short code = SQL_SMALLINT; static const bool isUnsigned = false; };
template <> struct SqlCode<TDW_SQL_USMALLINT> { static const short code = SQL_SMALLINT; static const bool isUnsigned = true; };
template <> struct SqlCode<TDW_SQL_SINTEGER> { static const short code = SQL_INTEGER; static const bool isUnsigned = false; };
template <> struct SqlCode<TDW_SQL_UINTEGER> { static const short code = SQL_INTEGER; static const bool isUnsigned = true; };
template <> struct SqlCode<TDW_SQL_SBIGINT> { static const short code = SQL_BIGINT; static const bool isUnsigned = false; };
template <> struct SqlCode<TDW_SQL_UBIGINT> { static const short code = SQL_BIGINT; static const bool isUnsigned = true; };

/// Runs the pair (S, C) over the edges of both ranges and compares each result with
/// the arithmetic one: stored unchanged when it fits, refused with the right
/// direction and nothing written when it does not.
template <TDWType S, TDWType C>
void CheckIntegerPair(short cCode)
{
    typedef typename SqlToCFunctorBodies::SqlInteger<S>::type Source;
    typedef typename SqlToCFunctorBodies::CInteger<C>::type Target;
    const Wide sourceMin = std::numeric_limits<Source>::min();
    const Wide sourceMax = std::numeric_limits<Source>::max();
    const Wide targetMin = std::numeric_limits<Target>::min();
    const Wide targetMax = std::numeric_limits<Target>::max();
    // One step beyond each target limit is what tells a correct range test from one that is off by
    // one. Duplicates, as when both types have the same limits, merely repeat a check.
    std::vector<Wide> values = {sourceMin, sourceMax, -1, 0, 1, targetMin - 1, targetMin, targetMax, targetMax + 1};

    PairMetadata meta(SqlCode<S>::code, SqlCode<S>::isUnsigned, cCode);
    SqlToCFunctor<S, C> functor(*meta.sql, *meta.c);
    for (Wide value : values)
    {
        // A value that the source type cannot hold would change in the cast below and test
        // something else; -1 is skipped for unsigned sources, for instance.
        if (value < sourceMin || value > sourceMax)
        {
            continue;
        }
        const Source source = static_cast<Source>(value);
        // Larger than the widest target of 8 bytes, so there is a marked byte behind the result to
        // inspect.
        unsigned char target[16];
        std::memset(target, 0xEE, sizeof(target));
        // No sizeof can be negative, so a length that was never set is noticed.
        long long length = -5;
        RecordingConversionListener listener;
        // No integer here is 99 bytes long. The expectations do not change with that source
        // length, so the result must not depend on it.
        functor(&source, 99, target, length, listener);
        SCOPED_TRACE(ToText(value) + " from " + std::to_string(S) + " into " + std::to_string(C));
        // The length is the size of the target type, also for a refused value.
        EXPECT_EQ(static_cast<long long>(sizeof(Target)), length);
        EXPECT_LE(listener.Count(), 1u);
        // Comparing as Wide keeps mixed signs right: an unsigned 255 into a signed byte is above
        // 127 and too large, while -1 into an unsigned type is too small instead of wrapping to a
        // huge number.
        if (value > targetMax)
        {
            EXPECT_EQ("22003/0", Outcome(listener));
            EXPECT_EQ(0xEE, target[0]);
        }
        else if (value < targetMin)
        {
            EXPECT_EQ("22003/1", Outcome(listener));
            EXPECT_EQ(0xEE, target[0]);
        }
        else
        {
            EXPECT_EQ("", Outcome(listener));
            Target stored;
            // Copying the bytes out avoids reading the char array through a pointer of another
            // type, which the aliasing and alignment rules do not allow.
            std::memcpy(&stored, target, sizeof(stored));
            EXPECT_EQ(ToText(value), ToText(stored));
            EXPECT_EQ(0xEE, target[sizeof(Target)]) << "nothing beyond the target";
        }
    }
}

template <TDWType S>
void CheckAllIntegerTargets()
{
// Pairs that share a stored form, and the two named here, are left out of the range check. The
// condition is an ordinary if, so CheckIntegerPair is still instantiated for them, and the functor
// has to compile for every listed combination.
#define KELVRA_CHECK_TARGET(C, CODE)                                                                         \
    if (!IsSameStoredFormPair(C, S) &&                                                                      \
        !(TDW_SQL_SSMALLINT == S && TDW_SQL_C_SHORT == C) && !(TDW_SQL_SINTEGER == S && TDW_SQL_C_LONG == C))  \
    {                                                                                                        \
        CheckIntegerPair<S, C>(CODE);                                                                        \
    }
    KELVRA_CHECK_TARGET(TDW_SQL_C_STINYINT, SQL_C_STINYINT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_UTINYINT, SQL_C_UTINYINT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_TINYINT, SQL_C_TINYINT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_SSHORT, SQL_C_SSHORT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_USHORT, SQL_C_USHORT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_SHORT, SQL_C_SHORT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_SLONG, SQL_C_SLONG)
    KELVRA_CHECK_TARGET(TDW_SQL_C_ULONG, SQL_C_ULONG)
    KELVRA_CHECK_TARGET(TDW_SQL_C_LONG, SQL_C_LONG)
    KELVRA_CHECK_TARGET(TDW_SQL_C_SBIGINT, SQL_C_SBIGINT)
    KELVRA_CHECK_TARGET(TDW_SQL_C_UBIGINT, SQL_C_UBIGINT)
#undef KELVRA_CHECK_TARGET
}

// Eight stored types against eleven C types, less the pairs that the macro leaves out.
TEST(IntegerSourceNumberTest, EveryIntegerPairAtTheEdgesOfBothRanges)
{
    CheckAllIntegerTargets<TDW_SQL_STINYINT>();
    CheckAllIntegerTargets<TDW_SQL_UTINYINT>();
    CheckAllIntegerTargets<TDW_SQL_SSMALLINT>();
    CheckAllIntegerTargets<TDW_SQL_USMALLINT>();
    CheckAllIntegerTargets<TDW_SQL_SINTEGER>();
    CheckAllIntegerTargets<TDW_SQL_UINTEGER>();
    CheckAllIntegerTargets<TDW_SQL_SBIGINT>();
    CheckAllIntegerTargets<TDW_SQL_UBIGINT>();
}

TEST(IntegerSourceNumberTest, SignedTinyIntoTinyIsAPlainByte)
{
    PairMetadata meta(SQL_TINYINT, false, SQL_C_TINYINT);
    SqlToCFunctor<TDW_SQL_STINYINT, TDW_SQL_C_TINYINT> functor(*meta.sql, *meta.c);
    // The lowest signed byte uses the top bit, so a detour through an unsigned value or a lost
    // sign would show.
    const signed char source = -128;
    signed char target = 0;
    long long length = 0;
    RecordingConversionListener listener;
    functor(&source, 1, &target, length, listener);
    EXPECT_EQ(-128, target);
    EXPECT_EQ(1, length);
    EXPECT_EQ(0u, listener.Count());
}

// The target pointer only says whether the functor gets a buffer; what it writes goes into the
// local bit. The caller receives that byte through stored, which stays 0xEE when nothing was
// written.
template <TDWType S>
std::string IntoBit(typename SqlToCFunctorBodies::SqlInteger<S>::type value, void* target, int& stored)
{
    PairMetadata meta(SqlCode<S>::code, SqlCode<S>::isUnsigned, SQL_C_BIT);
    SqlToCFunctor<S, TDW_SQL_C_BIT> functor(*meta.sql, *meta.c);
    unsigned char bit = 0xEE;
    long long length = 0;
    RecordingConversionListener listener;
    functor(&value, 0, nullptr == target ? nullptr : &bit, length, listener);
    // The length of 1 is reported for stored, refused and missing targets alike.
    EXPECT_EQ(1, length);
    stored = bit;
    return Outcome(listener);
}

TEST(IntegerSourceNumberTest, Bits)
{
    int bit = 0;
    char target = 0;
    EXPECT_EQ("", IntoBit<TDW_SQL_SINTEGER>(1, &target, bit));
    EXPECT_EQ(1, bit);
    EXPECT_EQ("", IntoBit<TDW_SQL_SBIGINT>(0, &target, bit));
    EXPECT_EQ(0, bit);
    EXPECT_EQ("22003/0", IntoBit<TDW_SQL_SSMALLINT>(2, &target, bit));
    EXPECT_EQ(0xEE, bit);
    EXPECT_EQ("22003/1", IntoBit<TDW_SQL_STINYINT>(-1, &target, bit));
    EXPECT_EQ(0xEE, bit);
    // All 64 bits are set. Read as signed this would be -1 and be refused as too small, so the
    // suffix 0 shows that the unsigned type was respected.
    EXPECT_EQ("22003/0", IntoBit<TDW_SQL_UBIGINT>(18446744073709551615ULL, &target, bit));
    EXPECT_EQ("22003/1", IntoBit<TDW_SQL_SBIGINT>(std::numeric_limits<long long>::min(), &target, bit));
    // The range check does not depend on a target: 5 is refused even with nowhere to store it.
    EXPECT_EQ("22003/0", IntoBit<TDW_SQL_UTINYINT>(5, nullptr, bit));
    EXPECT_EQ("", IntoBit<TDW_SQL_UTINYINT>(1, nullptr, bit));
}

TEST(IntegerSourceNumberTest, FloatingPointIsRoundedAndNeverRefused)
{
    RecordingConversionListener listener;
    long long length = 0;
    {
        PairMetadata meta(SQL_BIGINT, true, SQL_C_DOUBLE);
        SqlToCFunctor<TDW_SQL_UBIGINT, TDW_SQL_C_DOUBLE> functor(*meta.sql, *meta.c);
        const unsigned long long largest = 18446744073709551615ULL;
        double value = 0;
        functor(&largest, 8, &value, length, listener);
        // A double keeps 53 significant bits, so 2^64 - 1 rounds up to 2^64. The same happens
        // below with the 24 bits of a float.
        EXPECT_EQ(18446744073709551616.0, value);
        EXPECT_EQ(8, length);
    }
    {
        PairMetadata meta(SQL_BIGINT, true, SQL_C_FLOAT);
        SqlToCFunctor<TDW_SQL_UBIGINT, TDW_SQL_C_FLOAT> functor(*meta.sql, *meta.c);
        const unsigned long long largest = 18446744073709551615ULL;
        float value = 0;
        functor(&largest, 8, &value, length, listener);
        EXPECT_EQ(18446744073709551616.0f, value);
        EXPECT_EQ(4, length);
        // Just above a tie: an unsigned source rounded once, not through a signed path.
        const unsigned long long aboveTie = (1ULL << 63) + (1ULL << 39) + 1;
        // Floats in this range are 2^40 apart, so 2^63 + 2^39 lies exactly halfway and the final 1
        // tips it upward. Going through a double first would lose that 1, and the tie would then
        // fall to the even neighbour 2^63.
        functor(&aboveTie, 8, &value, length, listener);
        EXPECT_EQ(static_cast<float>((1ULL << 63) + (1ULL << 40)), value);
    }
    {
        PairMetadata meta(SQL_INTEGER, false, SQL_C_FLOAT);
        SqlToCFunctor<TDW_SQL_SINTEGER, TDW_SQL_C_FLOAT> functor(*meta.sql, *meta.c);
        // 2^24 + 1 is halfway between two floats, and the tie goes to the even one, 16777216.
        const int odd = 16777217;
        float value = 0;
        functor(&odd, 4, &value, length, listener);
        EXPECT_EQ(16777216.0f, value);
    }
    {
        PairMetadata meta(SQL_BIGINT, false, SQL_C_DOUBLE);
        SqlToCFunctor<TDW_SQL_SBIGINT, TDW_SQL_C_DOUBLE> functor(*meta.sql, *meta.c);
        // -2^63 is a power of two and therefore exact in a double.
        const long long smallest = std::numeric_limits<long long>::min();
        double value = 0;
        functor(&smallest, 8, &value, length, listener);
        EXPECT_EQ(-9223372036854775808.0, value);
        functor(&smallest, 8, nullptr, length, listener);
        EXPECT_EQ(8, length);
    }
    // One listener serves all the blocks above without being cleared, so this covers each of their
    // conversions: rounding posts no warning.
    EXPECT_EQ(0u, listener.Count());
}

struct NumericRow
{
    long long value;
    short precision;
    // A positive scale appends that many zeros to the stored magnitude; a negative one removes
    // them.
    short scale;
    const char* magnitude; // nullptr: refused, untouched
    // 1 for positive and zero, 0 for negative; not compared when the row is refused.
    int sign;
    const char* outcome;
};

// The structure keeps its magnitude lowest byte first, so the loop runs from the top byte down.
// 12345 is 0x3039, held as 0x39 then 0x30, and shifting in 0x30 before 0x39 restores it.
std::string NumericMagnitude(const SQL_NUMERIC_STRUCT& numeric)
{
    unsigned __int128 value = 0;
    for (int i = 15; i >= 0; --i)
    {
        value = (value << 8) | numeric.val[i];
    }
    // The cast keeps the value as long as it is below 2^127, and a magnitude of 38 digits is.
    return ToText(static_cast<Wide>(value));
}

TEST(IntegerSourceNumberTest, NumericBufferWithPrecisionAndScale)
{
    // -12345 at scale 2 becomes 1234500, seven digits, so precision 5 refuses it and 7 takes it.
    // At scale -2, 12300 is stored as 123, but 12345 would lose its 45 and is refused, even with
    // precision 9 for -12345. Precision 0 refuses zero itself. 10 at scale 37 needs 39 digits, one
    // more than 38.
    const NumericRow rows[] = {
        {12345, 38, 0, "12345", 1, ""},
        {-12345, 5, 2, nullptr, 0, "22003/1"},
        {-12345, 7, 2, "1234500", 0, ""},
        {12300, 5, -2, "123", 1, ""},
        {12345, 5, -2, nullptr, 0, "22003/0"},
        {-12345, 9, -2, nullptr, 0, "22003/1"},
        {0, 0, 0, nullptr, 0, "22003/0"},
        {0, 1, 0, "0", 1, ""},
        {std::numeric_limits<long long>::min(), 19, 0, "9223372036854775808", 0, ""},
        {std::numeric_limits<long long>::min(), 18, 0, nullptr, 0, "22003/1"},
        {1, 38, 37, "10000000000000000000000000000000000000", 1, ""},
        {10, 38, 37, nullptr, 0, "22003/0"},
        {5, 300, 0, "5", 1, ""},
    };
    for (const auto& row : rows)
    {
        PairMetadata meta(SQL_BIGINT, false, SQL_C_NUMERIC);
        // Precision and scale are set before the functor is constructed from this metadata, and
        // each row starts with fresh metadata.
        meta.c->SetPrecision(row.precision);
        meta.c->SetScale(row.scale);
        SqlToCFunctor<TDW_SQL_SBIGINT, TDW_SQL_C_NUMERIC> functor(*meta.sql, *meta.c);
        SQL_NUMERIC_STRUCT numeric;
        std::memset(&numeric, 0xEE, sizeof(numeric));
        long long length = 0;
        RecordingConversionListener listener;
        functor(&row.value, 8, &numeric, length, listener);
        SCOPED_TRACE(std::to_string(row.value) + " p" + std::to_string(row.precision) + " s" +
                     std::to_string(row.scale));
        EXPECT_EQ(19, length);
        EXPECT_EQ(row.outcome, Outcome(listener));
        if (nullptr == row.magnitude)
        {
            EXPECT_EQ(0xEE, numeric.precision);
            EXPECT_EQ(0xEE, numeric.val[0]);
            continue;
        }
        EXPECT_EQ(row.magnitude, NumericMagnitude(numeric));
        EXPECT_EQ(row.sign, numeric.sign);
        EXPECT_EQ(row.scale, numeric.scale);
        // The structure has a single byte for the precision, so a declared 300 is expected as 127.
        EXPECT_EQ(row.precision > 127 ? 127 : row.precision, numeric.precision);
    }
    // The largest unsigned value keeps its magnitude.
    PairMetadata meta(SQL_BIGINT, true, SQL_C_NUMERIC);
    meta.c->SetPrecision(20);
    meta.c->SetScale(0);
    SqlToCFunctor<TDW_SQL_UBIGINT, TDW_SQL_C_NUMERIC> functor(*meta.sql, *meta.c);
    const unsigned long long largest = 18446744073709551615ULL;
    SQL_NUMERIC_STRUCT numeric;
    long long length = 0;
    RecordingConversionListener listener;
    functor(&largest, 8, &numeric, length, listener);
    EXPECT_EQ("18446744073709551615", NumericMagnitude(numeric));
    EXPECT_EQ(1, numeric.sign);
    // Without a target the test still runs.
    meta.c->SetPrecision(3);
    // A new functor is built after the precision was lowered, so the check holds whether the
    // functor reads the metadata when constructed or when called.
    SqlToCFunctor<TDW_SQL_UBIGINT, TDW_SQL_C_NUMERIC> narrow(*meta.sql, *meta.c);
    const unsigned long long value = 12345;
    // 12345 has five digits and the precision is now 3, so the value is refused although there is
    // no target.
    narrow(&value, 8, nullptr, length, listener);
    EXPECT_EQ(19, length);
    EXPECT_EQ("22003/0", Outcome(listener));
}

} // namespace
} // namespace Support
} // namespace Kelvra
