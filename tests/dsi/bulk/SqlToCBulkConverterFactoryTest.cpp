// The bulk converter table and factory: which pairs have a converter, SQL_C_DEFAULT,
// numbers outside the table, and the converter each character pair gets.
#include "BulkTestSupport.h"

#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/conversions/bulk/SqlToCBulkConverter.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/IntervalSqlToCFunctors.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "testlib/RecordingBulkListener.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

namespace Kelvra {
namespace Testing {
namespace {

using namespace Support;

// ---- The table, written from the list of pairs that have a bulk converter -------------

bool InRange(int c, int low, int high)
{
    return low <= c && c <= high;
}

// The expected table as code: s is the SQL type's number, c the C type's. It is kept apart from
// the factory's own table, so a cell added or dropped there has to be repeated here, and in the
// two totals of 884 as well.
bool IsListedPair(int s, int c)
{
    const bool dayTime = InRange(c, 21, 29) || 31 == c;
    const bool yearMonth = 30 == c || 32 == c || 33 == c;
    const bool textAndBinary = 0 == c || 2 == c || 3 == c;
    switch (s)
    {
    case 39:
    case 40:
    case 42:
    case 43:
    case 44:
        // Among the character types, 41 alone takes column 15; the other five give 34 cells each
        // where 41 gives 35.
        return InRange(c, 0, 34) && 15 != c;
    case 41:
        return InRange(c, 0, 34);
    case 45:
    case 51:
    case 52:
    case 53:
    case 54:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
        return InRange(c, 0, 17) || InRange(c, 21, 33);
    case 55:
        // Row 55 differs from the group above by one cell: the second range stops at 28 and the
        // third starts at 30, so 29 is left out and the row has 30 cells, not 31.
        return InRange(c, 0, 17) || InRange(c, 21, 28) || InRange(c, 30, 33);
    case 49:
    case 50:
        return InRange(c, 0, 14) || 16 == c || 17 == c || InRange(c, 21, 33);
    case 46:
    case 47:
    case 48:
        return textAndBinary;
    case 62:
        return textAndBinary || 18 == c || 20 == c;
    case 63:
        return textAndBinary || 19 == c || 20 == c;
    case 64:
        return textAndBinary || InRange(c, 18, 20);
    case 65:
    case 69:
    case 75:
        return 0 == c || InRange(c, 2, 15) || dayTime;
    case 72:
        // Like 65, 69 and 75 but without column 7, which makes 24 cells in place of 25.
        return ((0 == c || InRange(c, 2, 15)) && 7 != c) || dayTime;
    case 66:
    case 67:
    case 68:
    case 70:
    case 71:
    case 73:
        return textAndBinary || dayTime;
    case 74:
    case 76:
        return 0 == c || InRange(c, 2, 15) || yearMonth;
    case 77:
        return textAndBinary || yearMonth;
    case 78:
        return textAndBinary || 34 == c;
    default:
        return false;
    }
}

// The readable name of the converter's dynamic type, template arguments included. The tests search
// it to see which functor the factory picked, as the interface alone does not show that.
std::string TypeName(const ISqlToCBulkConverter& converter)
{
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(converter).name(), nullptr, nullptr, &status);
    const std::string out = (0 == status && nullptr != name) ? name : typeid(converter).name();
    // The demangled name is allocated with malloc, so it is released with free, and not before it
    // has been copied into out. When demangling fails the pointer is null, which free accepts, and
    // the mangled name is returned.
    std::free(name);
    return out;
}

// Spells the functor as the demangler prints enum template arguments, a cast and a number. The
// comma and the closing bracket belong to the pattern: without the bracket, a search for C type 3
// would also match 30 to 33.
std::string FunctorOf(int s, int c)
{
    return "SqlToCFunctor<(Kelvra::Support::TDWType)" + std::to_string(s) + ", (Kelvra::Support::TDWType)" +
           std::to_string(c) + ">";
}

TEST(BulkTableTest, ListHoldsTheTablesCells)
{
    int listed = 0;
    for (int s = 0; s < TDW_TYPE_COUNT; ++s)
    {
        for (int c = 0; c < TDW_TYPE_COUNT; ++c)
        {
            listed += IsListedPair(s, c) ? 1 : 0;
        }
    }
    // By rows: 205 for 39 to 44, 440 for 45 to 61, 16 for 62 to 64, 99 for 65, 69, 72 and 75, 78
    // for the other day-time rows, and 46 for 74, 76, 77 and 78. The sum is 884.
    EXPECT_EQ(884, listed);
}

typedef BulkFactoryTest BulkFactoryCellsTest;

TEST_F(BulkFactoryCellsTest, EveryFilledCellBuildsTheConverterOfItsOwnPair)
{
    int built = 0;
    for (int s = 0; s < TDW_TYPE_COUNT; ++s)
    {
        AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(s);
        for (int c = 0; c < TDW_TYPE_COUNT; ++c)
        {
            // SQL_C_DEFAULT stands for another C type, so it has no pair of its own to look up;
            // the next test covers it. Since the total below is still 884, no listed pair may lie
            // in this column.
            if (TDW_SQL_C_DEFAULT == c)
            {
                continue;
            }
            AutoPtr<SqlCTypeMetadata> cMetadata = CMetadataFor(c);
            AutoPtr<ISqlToCBulkConverter> converter = Factory().Create(*sql, *cMetadata, m_warnings);
            const bool expected = IsListedPair(s, c);
            // Checks both directions: a listed pair without a converter fails, and so does a
            // converter for an unlisted pair.
            ASSERT_EQ(expected, !converter.IsNull()) << "cell " << s << ", " << c;
            if (converter.IsNull())
            {
                continue;
            }
            ++built;
            const std::string name = TypeName(*converter);
            // Text into text is chosen by encoding and not by pair, so the functor's name holds no
            // type numbers here. Rows below 39 also meet the upper bound on s, but they have no
            // converter and have already been skipped.
            if ((0 == c || 2 == c) && s <= TDW_SQL_WLONGVARCHAR)
            {
                EXPECT_NE(std::string::npos, name.find("CharToCharIdentEncCvtFunctor<1>")) << name;
            }
            else
            {
                EXPECT_NE(std::string::npos, name.find(FunctorOf(s, c))) << name;
            }
        }
    }
    EXPECT_EQ(884, built);
    EXPECT_TRUE(m_warnings.m_records.empty());
}

TEST_F(BulkFactoryCellsTest, DefaultCTypeIsTheSqlTypesDefault)
{
    for (int s = TDW_SQL_CHAR; s <= TDW_SQL_GUID; ++s)
    {
        AutoPtr<ISqlToCBulkConverter> converter =
            Factory().Create(*SqlMetadataFor(s), *CMetadataFor(TDW_SQL_C_DEFAULT), m_warnings);
        ASSERT_FALSE(converter.IsNull()) << s;
        const std::string name = TypeName(*converter);
        if (s <= TDW_SQL_WLONGVARCHAR)
        {
            EXPECT_NE(std::string::npos, name.find("CharToCharIdentEncCvtFunctor<1>")) << name;
        }
        else
        {
            // The expected C type is asked of TypeConversionInfo, so this checks that the factory
            // resolves the default to the same type as that table does.
            const int c = TypeConversionInfo::s_instance.GetCDefaultType(static_cast<TDWType>(s));
            EXPECT_NE(std::string::npos, name.find(FunctorOf(s, c))) << name;
        }
    }
    // A custom SQL type defaults to SQL_C_BINARY, which has no bulk converter; the
    // no-type number has no default at all.
    EXPECT_TRUE(Factory().Create(*SqlMetadataFor(TDW_SQL_CUSTOM), *CMetadataFor(TDW_SQL_C_DEFAULT), m_warnings)
                    .IsNull());
    // The no-type number throws, while the numbers in the next test give a null converter even
    // with SQL_C_DEFAULT. Callers meet two different outcomes for a type that cannot be converted.
    EXPECT_THROW(Factory().Create(*SqlMetadataFor(TDW_SQL_NOTYPE), *CMetadataFor(TDW_SQL_C_DEFAULT), m_warnings),
                 InvalidArgumentException);
}

TEST_F(BulkFactoryCellsTest, NumbersOutsideTheTableGiveNothing)
{
    // 0 is a valid number, but that of a C type, so it must not be accepted on the SQL side; 38
    // lies just below the first character type, 39.
    for (int s : {-1, 0, 38, 81, 1000})
    {
        for (int c : {TDW_SQL_C_CHAR, TDW_SQL_C_DEFAULT})
        {
            EXPECT_TRUE(Factory().Create(*SqlMetadataFor(s), *CMetadataFor(c), m_warnings).IsNull()) << s;
        }
    }
    // The reverse mix-up: 39 is an SQL type's number and gives nothing when used as a C type.
    for (int c : {-1, 38, 39, 80, 81, 4000})
    {
        EXPECT_TRUE(Factory().Create(*SqlMetadataFor(TDW_SQL_CHAR), *CMetadataFor(c), m_warnings).IsNull()) << c;
    }
}

TEST_F(BulkFactoryCellsTest, EachRequestMakesAConverterOfItsOwn)
{
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(TDW_SQL_VARCHAR);
    AutoPtr<SqlCTypeMetadata> c = CMetadataFor(TDW_SQL_C_INTERVAL_DAY);
    AutoPtr<ISqlToCBulkConverter> first = Factory().Create(*sql, *c, m_warnings);
    AutoPtr<ISqlToCBulkConverter> second = Factory().Create(*sql, *c, m_warnings);
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    // Both converters are still alive here, so different addresses do prove two objects.
    EXPECT_NE(first.Get(), second.Get());
    // Each interval converter has a parser of its own: one outlives the other.
    typedef SqlToCBulkConverter<SqlToCFunctor<TDW_SQL_VARCHAR, TDW_SQL_C_INTERVAL_DAY>> IntervalConverter;
    IntervalConverter* kept = dynamic_cast<IntervalConverter*>(second.Get());
    ASSERT_NE(nullptr, kept);
    EXPECT_NE(dynamic_cast<IntervalConverter*>(first.Get())->GetFunctor().m_parser.get(),
              kept->GetFunctor().m_parser.get());
    // Destroys the first converter before the second is used. If the two shared a parser, the
    // conversion below would work on a destroyed one.
    first.Attach(nullptr);
    const DataLengthColumn cells[1] = {{"12", 2}};
    SQL_INTERVAL_STRUCT value = {};
    long long length = 0;
    RecordingBulkListener listener;
    EXPECT_EQ(1, second->Convert(DataLengthColumnSegment(1, cells), &value, sizeof(value), sizeof(value), &length,
                                 8, listener));
    EXPECT_EQ(12u, value.intval.day_second.day);
    EXPECT_TRUE(listener.m_posts.empty());
}

// ---- Character into character: a copy when the encodings agree -----------------------

struct TextChoice
{
    int sqlType;
    int sqlEncoding;
    int cType;
    int cEncoding;
    // Part of the demangled converter name that must be found, not the whole name.
    const char* functor;
};

class BulkTextChoiceTest : public BulkFactoryTest, public ::testing::WithParamInterface<TextChoice>
{
};

TEST_P(BulkTextChoiceTest, EncodingsChooseCopyOrTranscoding)
{
    const TextChoice& choice = GetParam();
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(choice.sqlType);
    // Both encodings have to be set before Create, because the choice between copying and
    // transcoding is made there.
    sql->SetEncoding(static_cast<EncodingType>(choice.sqlEncoding));
    AutoPtr<SqlCTypeMetadata> c = CMetadataFor(choice.cType);
    c->SetEncoding(static_cast<EncodingType>(choice.cEncoding));
    AutoPtr<ISqlToCBulkConverter> converter = Factory().Create(*sql, *c, m_warnings);
    ASSERT_FALSE(converter.IsNull());
    EXPECT_NE(std::string::npos, TypeName(*converter).find(choice.functor)) << TypeName(*converter);
}

void PrintTo(const TextChoice& c, std::ostream* os)
{
    *os << c.sqlType << "/" << c.sqlEncoding << " into " << c.cType << "/" << c.cEncoding;
}

// The number is the size of a code unit in bytes: 1 for UTF-8, 2 for UTF-16, 4 for UTF-32.
const char* const COPY1 = "CharToCharIdentEncCvtFunctor<1>";
const char* const COPY2 = "CharToCharIdentEncCvtFunctor<2>";
const char* const COPY4 = "CharToCharIdentEncCvtFunctor<4>";
const char* const TRANSCODE = "CharToFromWCharCvtFunctor";

// A copy needs the same encoding on both sides, not just units of the same width: UTF-16LE into
// UTF-16BE is transcoded. The C type does not decide it either, as type 0 with UTF-16LE on both
// sides is copied in units of 2. Encoding -1 on both sides counts as equal and is copied by bytes;
// on one side it is transcoded.
INSTANTIATE_TEST_SUITE_P(
    Choices, BulkTextChoiceTest,
    ::testing::Values(TextChoice{39, ENC_UTF_8, 0, ENC_UTF_8, COPY1}, TextChoice{39, ENC_UTF_8, 2, ENC_UTF_16LE, TRANSCODE},
                      TextChoice{40, ENC_UTF_8, 2, ENC_UTF_8, COPY1}, TextChoice{41, ENC_LATIN1, 0, ENC_UTF_8, TRANSCODE},
                      TextChoice{42, ENC_UTF_16LE, 2, ENC_UTF_16LE, COPY2},
                      TextChoice{42, ENC_UTF_32LE, 2, ENC_UTF_32LE, COPY4},
                      TextChoice{42, ENC_UTF_16LE, 2, ENC_UTF_32LE, TRANSCODE},
                      TextChoice{42, ENC_UTF_16LE, 2, ENC_UTF_16BE, TRANSCODE},
                      TextChoice{43, ENC_UTF_16LE, 0, ENC_UTF_16LE, COPY2},
                      TextChoice{44, ENC_UTF_32LE, 0, ENC_UTF_8, TRANSCODE}, TextChoice{44, -1, 2, -1, COPY1},
                      TextChoice{39, -1, 0, ENC_UTF_8, TRANSCODE}),
    [](const ::testing::TestParamInfo<TextChoice>& info) {
        const TextChoice& c = info.param;
        // Test names may hold letters, digits and underscores but no minus sign, so each encoding
        // is raised by one: -1 becomes Enc0.
        return "Sql" + std::to_string(c.sqlType) + "Enc" + std::to_string(c.sqlEncoding + 1) + "IntoC" +
               std::to_string(c.cType) + "Enc" + std::to_string(c.cEncoding + 1);
    });

// ---- The capacity: the fixed one when set, else the octet length ------------------------

struct CapacityCase
{
    const char* name;
    int cType;
    long long octetLength;
    long long fixedCapacity; // -1: none
    // The capacity handed to Convert. It is 100 in every case, more than the value needs, so a
    // converter that went by it would not cut the value and the test would fail.
    long long enteringCapacity;
    // A std::string built with an explicit length, so that the terminating null counts as a
    // written byte to compare.
    std::string expected;
    long long expectedLength;
};

class BulkCapacityTest : public BulkFactoryTest, public ::testing::WithParamInterface<CapacityCase>
{
};

TEST_P(BulkCapacityTest, CopiesAreBoundedByTheCapturedCapacity)
{
    const CapacityCase& c = GetParam();
    AutoPtr<SqlTypeMetadata> sql = SqlMetadataFor(TDW_SQL_VARCHAR);
    sql->SetEncoding(ENC_UTF_8);
    AutoPtr<SqlCTypeMetadata> cMetadata = CMetadataFor(c.cType);
    cMetadata->SetEncoding(ENC_UTF_8);
    cMetadata->SetOctetLength(static_cast<std::uint64_t>(c.octetLength));
    if (c.fixedCapacity >= 0)
    {
        cMetadata->SetFixedCapacity(c.fixedCapacity);
    }
    // The capacity is captured at this point, so the octet length and the fixed capacity must be
    // set on the metadata before it.
    AutoPtr<ISqlToCBulkConverter> converter = Factory().Create(*sql, *cMetadata, m_warnings);
    ASSERT_FALSE(converter.IsNull());
    const DataLengthColumn cells[1] = {{"abcdef", 6}};
    // The filler shows which bytes were written. Even an uncut "abcdef" with its terminator takes
    // 7 bytes and stays inside these 16.
    std::string target(16, '#');
    long long length = 0;
    RecordingBulkListener listener;
    converter->Convert(DataLengthColumnSegment(1, cells), &target[0], c.enteringCapacity, 16, &length, 8, listener);
    EXPECT_EQ(c.expected, target.substr(0, c.expected.size()));
    EXPECT_EQ(std::string(16 - c.expected.size(), '#'), target.substr(c.expected.size()));
    // The length reported is that of the whole value, 6, and not the number of bytes that fitted.
    EXPECT_EQ(c.expectedLength, length);
    EXPECT_EQ(1u, listener.PostsOf(1).size()) << "the value was cut";
}

void PrintTo(const CapacityCase& c, std::ostream* os)
{
    *os << c.name;
}

// Character targets give up one byte to the terminator: capacity 4 holds "abc" and a null, while
// binary capacity 3 holds "abc" alone. With capacity 0 there is no room even for the terminator,
// so nothing is written, yet the length is still 6 and the cut is still posted.
INSTANTIATE_TEST_SUITE_P(Capacities, BulkCapacityTest,
                         ::testing::Values(
                             CapacityCase{"CharFixedCapacity", 0, 100, 4, 100, std::string("abc\0", 4), 6},
                             CapacityCase{"CharOctetLength", 0, 5, -1, 100, std::string("abcd\0", 5), 6},
                             CapacityCase{"BinaryFixedCapacity", 3, 100, 3, 100, "abc", 6},
                             CapacityCase{"BinaryOctetLength", 3, 2, -1, 100, "ab", 6},
                             CapacityCase{"CharBelowOneUnit", 0, 0, -1, 100, "", 6}),
                         [](const ::testing::TestParamInfo<CapacityCase>& info) { return info.param.name; });

} // namespace
} // namespace Testing
} // namespace Kelvra
