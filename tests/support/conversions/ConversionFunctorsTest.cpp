/*
 * Checks the rules shared by the conversion functors: how special length values are read, which
 * pairs of C and SQL types have a functor, and how a functor is called. The pair tests sweep the
 * type codes and pin the totals, then check single pairs by name. For the call shape, a
 * specialization for a pair without a real functor is defined here, so the helper can be tested
 * apart from actual conversion code.
 */
#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/SingleRowConversionListener.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace Kelvra::Support;

// The lowest value, LLONG_MIN, marks null, the three above it mark retrieval errors, and from
// LLONG_MIN + 4 on a negative number is an ordinary length again.
TEST(ConversionFunctors, LengthMarkers)
{
    EXPECT_EQ(LLONG_MIN, CONV_NULL_DATA_LENGTH);
    EXPECT_FALSE(IsRetrievalErrorLength(LLONG_MIN));
    EXPECT_TRUE(IsRetrievalErrorLength(LLONG_MIN + 1));
    EXPECT_TRUE(IsRetrievalErrorLength(LLONG_MIN + 3));
    EXPECT_FALSE(IsRetrievalErrorLength(LLONG_MIN + 4));
    EXPECT_FALSE(IsRetrievalErrorLength(-1));

    // A negative length counts by its magnitude, so -5 gives 5, while the null and retrieval
    // markers give 0. LLONG_MIN + 4 is the lowest ordinary value; its magnitude is LLONG_MAX - 3,
    // which still fits.
    struct
    {
        long long outgoing;
        long long valueLength;
    } const rows[] = {{0, 0},         {17, 17},         {-5, 5},           {LLONG_MIN, 0},
                      {LLONG_MIN + 3, 0}, {LLONG_MIN + 4, LLONG_MAX - 3}, {LLONG_MAX, LLONG_MAX}};
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.valueLength, GetCToSqlValueLength(row.outgoing)) << row.outgoing;
        EXPECT_EQ(row.valueLength, GetCapacityMagnitude(row.outgoing)) << row.outgoing;
    }
}

TEST(ConversionFunctors, CToSqlPairMatrix)
{
    int cells = 0;
    // Starts at -1 and runs to 81 so that codes outside the valid types are asked about as well;
    // they must give false.
    for (int c = -1; c <= 81; ++c)
    {
        for (int s = -1; s <= 81; ++s)
        {
            if (IsCToSqlFunctorPair(c, s))
            {
                ++cells;
                EXPECT_TRUE(c <= TDW_SQL_C_GUID && s >= TDW_SQL_CHAR && s <= TDW_SQL_GUID) << c << "," << s;
            }
        }
    }
    // The total catches a pair added or lost anywhere in the matrix; the rows below show which
    // kinds of pair are meant.
    EXPECT_EQ(789, cells);

    // Several rows sit on either side of a rule: a C long goes to the single-field INTERVAL_SECOND
    // but not to DAY_TO_HOUR, and a year-month interval does not convert to a day-time one or the
    // reverse.
    struct
    {
        int c;
        int s;
        bool expected;
    } const rows[] = {
        {TDW_SQL_C_CHAR, TDW_SQL_GUID, true},
        {TDW_SQL_C_BINARY, TDW_SQL_INTERVAL_DAY_TO_SECOND, true},
        {TDW_SQL_C_BIT, TDW_SQL_BINARY, false},
        {TDW_SQL_C_LONG, TDW_SQL_INTERVAL_SECOND, true},
        {TDW_SQL_C_LONG, TDW_SQL_INTERVAL_DAY_TO_HOUR, false},
        {TDW_SQL_C_DOUBLE, TDW_SQL_TYPE_DATE, false},
        {TDW_SQL_C_TYPE_DATE, TDW_SQL_TYPE_TIME, false},
        {TDW_SQL_C_TYPE_TIME, TDW_SQL_TYPE_TIMESTAMP, true},
        {TDW_SQL_C_TYPE_TIMESTAMP, TDW_SQL_TYPE_DATE, true},
        {TDW_SQL_C_INTERVAL_SECOND, TDW_SQL_UBIGINT, true},
        {TDW_SQL_C_INTERVAL_SECOND, TDW_SQL_REAL, false},
        {TDW_SQL_C_INTERVAL_DAY_TO_SECOND, TDW_SQL_SINTEGER, false},
        {TDW_SQL_C_INTERVAL_DAY, TDW_SQL_INTERVAL_YEAR, false},
        {TDW_SQL_C_INTERVAL_YEAR_TO_MONTH, TDW_SQL_INTERVAL_MONTH, true},
        {TDW_SQL_C_INTERVAL_MONTH, TDW_SQL_INTERVAL_DAY, false},
        {TDW_SQL_C_GUID, TDW_SQL_WCHAR, true},
        {TDW_SQL_C_GUID, TDW_SQL_BINARY, false},
        {TDW_SQL_C_DEFAULT, TDW_SQL_CHAR, false},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.expected, IsCToSqlFunctorPair(row.c, row.s)) << row.c << "," << row.s;
    }
}

// Pairs with the same stored form must be a subset of the functor pairs. The count guards against
// the check passing merely because no pair was found.
TEST(ConversionFunctors, SameStoredFormPairsAreAllInTheMatrix)
{
    int pairs = 0;
    for (int c = 0; c < TDW_CONVERTER_TABLE_SIZE; ++c)
    {
        for (int s = 0; s < TDW_CONVERTER_TABLE_SIZE; ++s)
        {
            if (IsSameStoredFormPair(c, s))
            {
                ++pairs;
                EXPECT_TRUE(IsCToSqlFunctorPair(c, s)) << c << "," << s;
            }
        }
    }
    EXPECT_EQ(17, pairs);
}

// A made-up pair (no real functor uses SQL_C_DEFAULT) whose body sits in the
// helper, reaching the functor's held value.
namespace Kelvra {
namespace Support {

// Passes itself to its base as a template argument, which lets Convert in the helper reach
// m_maxLength through Self() without a virtual call.
template <>
class CToSqlFunctor<TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>
    : public CToSqlFunctorHelper<CToSqlFunctor<TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>, TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>
{
public:
    explicit CToSqlFunctor(long long maxLength) : m_maxLength(maxLength) {}

    // A limit on the text length that applies on top of the capacity of the target buffer.
    long long m_maxLength;
};

} // namespace Support
} // namespace Kelvra

// On entry length is the capacity of the target, on success the number of characters written. When
// the text does not fit, a result is posted and both target and length stay untouched. This
// specialization has to stand before the first use of Convert for the pair.
template <>
void CToSqlFunctorHelper<CToSqlFunctor<TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>, TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>::Convert(
    const void* source, long long, void* target, long long& length, IConversionListener& listener)
{
    int value = 0;
    // Copied bytewise, so the source need not be aligned for an int.
    std::memcpy(&value, source, sizeof(value));
    const std::string text = std::to_string(value);
    // The smaller limit wins. With a maximum of 4 and a buffer of 8 there is room for 4: "-42"
    // needs 3 and fits, "-12345" needs 6 and does not.
    const long long room = std::min<long long>(Self().m_maxLength, length);
    if (static_cast<long long>(text.size()) > room)
    {
        listener.Post(ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(2));
        return;
    }
    std::memcpy(target, text.data(), text.size());
    length = static_cast<long long>(text.size());
}

TEST(ConversionFunctors, HelperCallShape)
{
    CToSqlFunctor<TDW_SQL_C_DEFAULT, TDW_SQL_CHAR> functor(4);
    SingleRowConversionListener listener;
    char target[8] = {};
    const int value = -42;
    long long length = sizeof(target);
    functor(&value, sizeof(value), target, length, listener);
    EXPECT_EQ(3, length);
    EXPECT_EQ(std::string("-42"), std::string(target, 3));
    EXPECT_EQ(nullptr, listener.GetResult());

    // Through the helper's single virtual entry point, as a converter may call it.
    const int tooWide = -12345;
    auto& helper = static_cast<CToSqlFunctorHelper<CToSqlFunctor<TDW_SQL_C_DEFAULT, TDW_SQL_CHAR>, TDW_SQL_C_DEFAULT,
                                                   TDW_SQL_CHAR>&>(functor);
    // The first call left the written length 3 here, so the capacity has to be set again before
    // the next one.
    length = sizeof(target);
    helper.Convert(&tooWide, sizeof(tooWide), target, length, listener);
    EXPECT_EQ(static_cast<long long>(sizeof(target)), length);
    ASSERT_NE(nullptr, listener.GetResult());
    EXPECT_EQ(CONV_NUMERIC_OUT_OF_RANGE, listener.GetResult()->GetConversionState());
}
