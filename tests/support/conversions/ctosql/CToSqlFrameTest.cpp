// The converter frame around every C-to-SQL functor: sizing, the length the functor
// leaves, NULL values, outcomes, and errors of the SQL value itself.
#include "CToSqlTestSupport.h"

#include "support/conversions/ctosql/KelCToSqlConverter.h"
#include "support/exceptions/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

/// A functor whose size, outgoing length and posts the test sets; it counts its calls.
struct ScriptedFunctor
{
    ScriptedFunctor(std::uint64_t size, long long out, std::vector<const ConversionResult*> posts)
        : m_size(size), m_out(out), m_posts(std::move(posts)), m_calls(0), m_seenLength(0)
    {
    }
    std::uint64_t TargetLength() const { return m_size; }
    void operator()(const void*, long long, void*, long long& length, IConversionListener& listener)
    {
        ++m_calls;
        m_seenLength = length;
        for (const ConversionResult* post : m_posts)
        {
            listener.Post(*post);
        }
        length = m_out;
    }
    std::uint64_t m_size;
    long long m_out;
    std::vector<const ConversionResult*> m_posts;
    int m_calls;
    long long m_seenLength;
};

typedef KelCToSqlConverter<ScriptedFunctor> ScriptedConverter;

/// An SQL value that records its sizing calls and never allocates what it is asked for.
class RecordingValue : public SqlData
{
public:
    explicit RecordingValue(SqlTypeMetadata* metadata) : SqlData(metadata), m_bytes(64, '\0') {}
    std::uint8_t* GetBuffer() override { return reinterpret_cast<std::uint8_t*>(&m_bytes[0]); }
    void SetLength(std::uint32_t length) override
    {
        m_sizes.push_back(length);
        StoreLength(length);
    }
    std::vector<std::uint32_t> m_sizes;

private:
    std::string m_bytes;
};

struct FrameCase
{
    std::uint64_t size;
    long long out;
    std::uint32_t sized;
    long long converted;
};

TEST(CToSqlFrameTest, SizesTheValueThenStoresTheLengthTheFunctorLeft)
{
    const std::vector<FrameCase> cases = {
        {16, 5, 16, 5},
        {16, -10, 16, 10},
        {16, LLONG_MIN, 16, 0},
        {16, LLONG_MIN + 1, 16, 0},
        {16, LLONG_MIN + 2, 16, 0},
        {16, LLONG_MIN + 3, 16, 0},
        {16, LLONG_MIN + 4, 16, 9223372036854775804LL},
        {16, 0, 16, 0},
        {0xFFFFFFFFULL, 3, 0xFFFFFFFFU, 3},
        {0x100000000ULL, 3, 0xFFFFFFFFU, 3},
        {0xFFFFFFFFFFFFFFFFULL, 3, 0xFFFFFFFFU, 3},
    };
    Column column(40);
    for (const FrameCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.size) + " / " + std::to_string(c.out));
        RecordingValue target(column.metadata.Get());
        Param param(0);
        param.SetBytes("x");
        ScriptedConverter converter(c.size, c.out, std::vector<const ConversionResult*>());
        AutoPtr<ConversionResult> result(converter.Convert(param.data, target));
        EXPECT_TRUE(result.IsNull());
        ASSERT_EQ(2u, target.m_sizes.size());
        EXPECT_EQ(c.sized, target.m_sizes[0]);
        EXPECT_EQ(static_cast<long long>(c.sized), converter.GetFunctor().m_seenLength);
        EXPECT_EQ(c.converted, target.GetConvertedLength());
        EXPECT_EQ(static_cast<std::uint32_t>(c.converted), target.m_sizes[1]);
        EXPECT_FALSE(target.IsNull());
    }
}

TEST(CToSqlFrameTest, NullSourceMarksTheTargetWithoutCallingTheFunctor)
{
    Column column(40);
    RecordingValue target(column.metadata.Get());
    target.SetConvertedLength(-5);
    Param param(0);
    param.data.SetNull(true);
    ScriptedConverter converter(16, 3, std::vector<const ConversionResult*>{&ConversionResult::MAKE_STRING_TRUNCATION_ERR()});
    AutoPtr<ConversionResult> result(converter.Convert(param.data, target));
    EXPECT_TRUE(result.IsNull());
    EXPECT_TRUE(target.IsNull());
    EXPECT_TRUE(target.m_sizes.empty());
    EXPECT_EQ(-5, target.GetConvertedLength());
    EXPECT_EQ(0, converter.GetFunctor().m_calls);
}

struct PostCase
{
    std::vector<const ConversionResult*> posts;
    std::string state;
};

TEST(CToSqlFrameTest, ReturnsTheLastPostUnlessAWarningFollowsAnError)
{
    const ConversionResult& cut = ConversionResult::MAKE_STRING_TRUNCATION();
    const ConversionResult& fraction = ConversionResult::MAKE_FRACTIONAL_TRUNCATION(CONV_TRUNCATION_ROUNDED_DOWN);
    const ConversionResult& range = ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(CONV_OVERFLOW_TOO_LARGE);
    const ConversionResult& overflow = ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(CONV_OVERFLOW_TOO_SMALL);
    const std::vector<PostCase> cases = {
        {{}, ""},
        {{&cut}, "01004"},
        {{&cut, &range}, "22003/0"},
        {{&range, &overflow}, "22015/1"},
        {{&cut, &fraction}, "01S07/1"},
        {{&range, &cut}, "22003/0"},
        {{&overflow, &fraction}, "22015/1"},
        {{&range, &fraction, &cut}, "22003/0"},
    };
    Column column(40);
    for (const PostCase& c : cases)
    {
        SCOPED_TRACE(c.state);
        RecordingValue target(column.metadata.Get());
        Param param(0);
        param.SetBytes("x");
        ScriptedConverter converter(16, 1, c.posts);
        AutoPtr<ConversionResult> result(converter.Convert(param.data, target));
        EXPECT_EQ(c.state, StateOf(result.Get()));
    }
}

TEST(CToSqlFrameTest, AnAttachedValueRefusesToBeSizedAndTheErrorPasses)
{
    Column column(40, TDW_BUFFER_ATTACHED);
    Param param(0);
    param.SetBytes("abc");
    ScriptedConverter converter(16, 3, std::vector<const ConversionResult*>());
    EXPECT_THROW(converter.Convert(param.data, *column.value), InvalidOperationException);
    EXPECT_EQ(0, converter.GetFunctor().m_calls);
    EXPECT_FALSE(column.value->IsNull());
}

TEST(CToSqlFrameTest, TheFunctorReadsTheApplicationBytesAtTheirOffset)
{
    Column column(40);
    column.metadata->SetLengthOrIntervalPrecision(10);
    Param param(0);
    param.SetBytes("###hello");
    param.data.SetOffset(3);
    param.data.SetInputLength(5);
    EXPECT_EQ("", Convert(param, column));
    EXPECT_EQ("hello", column.Bytes());
}

} // namespace
} // namespace Support
} // namespace Kelvra
