// SQL_C_BINARY parameters: bounded copies into character and binary columns, and
// checked images of every fixed-size SQL type.
#include "CToSqlTestSupport.h"

#include "support/types/TDWExactNumericType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace {

using namespace CToSqlTesting;

std::string U16(unsigned value)
{
    return std::string(reinterpret_cast<const char*>(&value), 2);
}

std::string U32(unsigned value)
{
    return std::string(reinterpret_cast<const char*>(&value), 4);
}

// An interval image: the fields, the sign byte, zero padding to `size`.
std::string Interval(std::vector<unsigned> fields, int sign, size_t size)
{
    std::string out;
    for (unsigned field : fields)
    {
        out += U32(field);
    }
    out += static_cast<char>(sign);
    out.resize(size, '\0');
    return out;
}

std::string Decimal(const char* text)
{
    TDWExactNumericType value(text, true);
    std::string out(sizeof(value), '\0');
    std::memcpy(&out[0], static_cast<const void*>(&value), sizeof(value));
    return out;
}

struct ImageCase
{
    int s;
    std::string valid;
    /// An image of the right length that is not a value of the type ("" when every
    /// bit pattern is one).
    std::string invalid;
};

const std::vector<ImageCase>& ImageCases()
{
    static const std::vector<ImageCase> cases = {
        {45, std::string(1, '\1'), std::string(1, '\2')},
        {49, Decimal("-123.45"), Decimal("123456.7")},  // NUMERIC(8,3): six integer digits do not fit
        {50, Decimal("0.001"), std::string(sizeof(TDWExactNumericType), '\xFF')},
        {51, std::string(1, '\x80'), ""},
        {52, std::string(1, '\xFF'), ""},
        {53, U16(0x8000), ""},
        {54, U16(0xFFFF), ""},
        {55, U32(0x80000000u), ""},
        {56, U32(0xFFFFFFFFu), ""},
        {57, std::string("\0\0\0\0\0\0\0\x80", 8), ""},
        {58, std::string(8, '\xFF'), ""},
        {59, std::string("\0\0\xC0\x7F", 4), ""},
        {60, std::string("\0\0\0\0\0\0\xF0\x7F", 8), ""},
        {61, std::string("\x01\0\0\0\0\0\0\0", 8), ""},
        {62, U16(2024) + U16(2) + U16(29), U16(2023) + U16(2) + U16(29)},
        {63, U16(23) + U16(59) + U16(59) + U32(999999999), U16(24) + U16(0) + U16(0) + U32(0)},
        {64, U16(2024) + U16(12) + U16(31) + U16(23) + U16(59) + U16(59) + U32(0),
         U16(2024) + U16(12) + U16(31) + U16(23) + U16(59) + U16(59) + U32(1000000000)},
        {65, Interval({999999999}, 1, 8), Interval({1000000000}, 0, 8)},
        {66, Interval({5, 23}, 0, 12), Interval({5, 24}, 0, 12)},
        {67, Interval({5, 23, 59}, 1, 16), Interval({5, 23, 60}, 0, 16)},
        {68, Interval({5, 23, 59, 59, 999999999}, 1, 24), Interval({5, 23, 59, 59, 1000000000}, 0, 24)},
        {69, Interval({7}, 0, 8), Interval({7}, 2, 8)},
        {70, Interval({100, 59}, 0, 12), Interval({100, 60}, 0, 12)},
        {71, Interval({100, 59, 59, 5}, 1, 20), Interval({100, 59, 60, 5}, 0, 20)},
        {72, Interval({0}, 0, 8), Interval({0}, 0xFF, 8)},
        {73, Interval({61, 0, 1}, 0, 16), Interval({61, 60, 1}, 0, 16)},
        {74, Interval({13}, 1, 8), Interval({1000000001}, 1, 8)},
        {75, Interval({59, 999999999}, 0, 12), Interval({59, 1000000000}, 0, 12)},
        {76, Interval({9999}, 0, 8), Interval({4000000000u}, 0, 8)},
        {77, Interval({3, 11}, 1, 12), Interval({3, 12}, 1, 12)},
        {78, U32(0x01234567) + U16(0x89AB) + U16(0xCDEF) + std::string("\1\2\3\4\5\6\7\x08", 8) + '\1' +
                 std::string(3, '\0'),
         U32(0x01234567) + U16(0x89AB) + U16(0xCDEF) + std::string("\1\2\3\4\5\6\7\x08", 8) + '\0' +
             std::string(3, '\0')},
    };
    return cases;
}

TEST(BinarySourceTest, ImagesOfEveryFixedTypeAreCheckedAndLengthMatched)
{
    ASSERT_EQ(31u, ImageCases().size());
    for (const ImageCase& c : ImageCases())
    {
        SCOPED_TRACE(c.s);
        const auto prepare = [&](Column& column) {
            column.metadata->SetLengthOrIntervalPrecision(9);
            if (49 == c.s || 50 == c.s)
            {
                column.metadata->SetPrecision(8);
                column.metadata->SetScale(3);
            }
        };
        // The right length: stored as it came (TIME unpacked into its record).
        Column column(c.s);
        prepare(column);
        Param param(3);
        param.SetBytes(c.valid);
        EXPECT_EQ("", Convert(param, column));
        const std::string stored = column.Bytes();
        EXPECT_EQ(static_cast<long long>(stored.size()), column.value->GetConvertedLength());
        if (63 == c.s)
        {
            EXPECT_EQ(c.valid.substr(0, 6) + std::string(2, '\0') + c.valid.substr(6), stored);
        }
        else if (49 != c.s && 50 != c.s)
        {
            EXPECT_EQ(c.valid, stored);
        }
        // One byte more or less: refused, nothing written.
        for (int delta : {-1, 1})
        {
            Column other(c.s);
            prepare(other);
            const std::string before = other.Bytes();
            std::string bytes = c.valid;
            bytes.resize(bytes.size() + delta, '\0');
            param.SetBytes(bytes);
            EXPECT_EQ("22003/2", Convert(param, other)) << delta;
            EXPECT_EQ(before, other.Bytes());
        }
        // A record that is no value of its type: refused the same way.
        if (!c.invalid.empty())
        {
            Column other(c.s);
            prepare(other);
            const std::string before = other.Bytes();
            param.SetBytes(c.invalid);
            EXPECT_EQ("22003/2", Convert(param, other));
            EXPECT_EQ(before, other.Bytes());
        }
    }
}

TEST(BinarySourceTest, CopiesIntoCharacterAndBinaryColumnsAreBoundedAndWhole)
{
    struct CopyCase
    {
        int s;
        EncodingType encoding;
        long long columnLength;
        size_t sourceLength;
        const char* state;
    };
    const std::vector<CopyCase> cases = {
        {47, ENC_UTF_8, 4, 4, ""},        {47, ENC_UTF_8, 4, 6, "22001"},     {46, ENC_UTF_8, 4, 0, ""},
        {39, ENC_UTF_8, 0, 1, "22001"},   {39, ENC_UTF_8, 5, 0, ""},          {42, ENC_UTF_16LE, 10, 20, ""},
        {42, ENC_UTF_16LE, 10, 21, "22001"}, {44, ENC_UTF_32LE, 3, 12, ""}, {48, ENC_UTF_8, 100000, 7, ""},
    };
    for (const CopyCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.s) + ": " + std::to_string(c.sourceLength) + " into " +
                     std::to_string(c.columnLength));
        Column column(c.s);
        column.metadata->SetEncoding(c.encoding);
        column.metadata->SetLengthOrIntervalPrecision(static_cast<std::uint64_t>(c.columnLength));
        std::string bytes;
        for (size_t i = 0; i < c.sourceLength; ++i)
        {
            bytes += static_cast<char>(0xF0 + i % 16);
        }
        Param param(3);
        param.SetBytes(bytes);
        EXPECT_EQ(c.state, Convert(param, column));
        EXPECT_EQ('\0' == c.state[0] ? bytes : std::string(), column.Bytes());
        EXPECT_EQ(static_cast<long long>(column.Bytes().size()), column.value->GetConvertedLength());
    }
}

} // namespace
} // namespace Support
} // namespace Kelvra
