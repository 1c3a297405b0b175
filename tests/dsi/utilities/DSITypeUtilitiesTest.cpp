/*
 * Tests the helpers that copy a piece of a binary or text value into a SqlData, converting the
 * encoding where needed, along with hexadecimal conversion and default type names. The output
 * calls take a byte offset and a size limit and return true while more of the value follows, so a
 * caller can loop and advance by what it received. Cell supplies the target, and reusing one cell
 * across calls shows that old contents are replaced. The parameterised fixture runs its tests both
 * with and without the platform initialised.
 */
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/platform/AutoPtr.h"
#include "support/platform/Platform.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/dsi/ExpectDSIError.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra;
using DSI::DSITypeUtilities;
using Support::EncodingType;
using Support::kelvra_wstring;

namespace {

// A character value holder whose text is in the given encoding.
class Cell
{
public:
    // The encoding is set on the metadata before the data object is created from it.
    explicit Cell(EncodingType encoding, int16_t sqlType = SQL_VARCHAR)
    {
        Support::SqlTypeMetadataFactory factory;
        m_metadata.reset(factory.CreateNewSqlTypeMetadata(sqlType, false, Support::TDW_BUFFER_OWNED));
        m_metadata->SetEncoding(encoding);
        m_data.reset(Support::SqlDataFactory().CreateNewSqlData(m_metadata.get()));
    }

    Support::SqlData* Get() { return m_data.get(); }
    // Builds the string from the stored length, so zero bytes inside UTF-16 or binary data are
    // kept. It does not tell null from empty; IsNull does.
    std::string Bytes() { return std::string(reinterpret_cast<const char*>(m_data->GetBuffer()), m_data->GetLength()); }
    bool IsNull() const { return m_data->IsNull(); }

private:
    // Declared before the data so that it is destroyed after it, which keeps the metadata valid
    // for as long as the data built from it.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_data;
};

// Works for ASCII only: each character becomes its own byte and a zero, so "ab" gives 61 00 62 00
// in hexadecimal, which is UTF-16LE.
std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii)
    {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Every test works with and without the platform's converters where that
// matters; the piecewise path needs none.
class DSITypeUtilitiesTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
        {
            Support::Platform::InitializePlatform(false);
        }
    }
    void TearDown() override
    {
        // Mirrors SetUp, so that each initialisation is paired with one shutdown and no state is
        // left for runs that expect no platform.
        if (GetParam())
        {
            Support::Platform::UninitializePlatform();
        }
    }
};

} // namespace

TEST(DSITypeUtilities, BinaryPiecesAtOffsets)
{
    const unsigned char value[10] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    Cell cell(Support::ENC_UTF_8, SQL_VARBINARY);
    struct Case
    {
        int64_t m_offset;
        int64_t m_maxSize;
        std::string m_piece;
        bool m_more;
    };
    // A limit of -1 means no limit, but -2 acts like 0 and gives an empty piece with more to
    // follow. A negative offset counts as 0. An offset at or past the end gives an empty piece and
    // false. Expected pieces are built with explicit lengths because some contain zero bytes.
    const Case cases[] = {
        { 0, 4, std::string("\x00\x01\x02\x03", 4), true },
        { 4, 4, std::string("\x04\x05\x06\x07", 4), true },
        { 8, 4, std::string("\x08\x09", 2), false },
        { 0, -1, std::string(reinterpret_cast<const char*>(value), 10), false },
        { 10, 4, std::string(), false },
        { 11, 4, std::string(), false },
        { 1000000, -1, std::string(), false },
        { 3, 0, std::string(), true },
        { 9, 10, std::string("\x09", 1), false },
        { -3, 2, std::string("\x00\x01", 2), true },
        { 2, -2, std::string(), true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("offset " + std::to_string(c.m_offset) + " max " + std::to_string(c.m_maxSize));
        EXPECT_EQ(c.m_more, DSITypeUtilities::OutputVarBinaryData(value, sizeof(value), cell.Get(), c.m_offset,
                                                                   c.m_maxSize));
        EXPECT_EQ(c.m_piece, cell.Bytes());
        // Even a piece past the end is empty and not null; null is kept for a missing value.
        EXPECT_FALSE(cell.IsNull());
        // The same piece for a source that makes its bytes as they are asked for.
        uint64_t start = 99;
        // FindPiece does the range arithmetic alone. For offset 8 and limit 4 on 10 bytes it
        // returns 2 and sets start to 8, and since 8 + 2 is not below 10, nothing follows.
        const uint64_t piece = DSITypeUtilities::FindPiece(sizeof(value), c.m_offset, c.m_maxSize, start);
        EXPECT_EQ(c.m_piece.size(), piece);
        EXPECT_EQ(c.m_more, start + piece < sizeof(value));
        // When the piece is empty there is no first byte to compare, and start may not be a valid
        // index.
        if (!c.m_piece.empty())
        {
            EXPECT_EQ(static_cast<unsigned char>(c.m_piece[0]), value[start]);
        }
    }
    // A null source makes the cell null whatever length is passed with it.
    EXPECT_FALSE(DSITypeUtilities::OutputVarBinaryData(nullptr, 10, cell.Get(), 0, -1));
    EXPECT_TRUE(cell.IsNull());
}

TEST(DSITypeUtilities, EightBitTextIsCopiedAsItIs)
{
    Cell cell(Support::ENC_UTF_8);
    const std::string text("h\xC3\xA9llo");
    // Offsets and limits count bytes, not characters: offset 1 with limit 2 takes exactly the two
    // bytes of the accented letter.
    EXPECT_TRUE(DSITypeUtilities::OutputVarCharStringData(text, cell.Get(), 1, 2));
    EXPECT_EQ("\xC3\xA9", cell.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(&text, cell.Get(), 3, -1));
    EXPECT_EQ("llo", cell.Bytes());
    // The cast picks the overload that takes a pointer; a bare nullptr could also convert to a
    // std::string reference.
    EXPECT_FALSE(DSITypeUtilities::OutputVarCharStringData(static_cast<const std::string*>(nullptr), cell.Get(), 0, -1));
    EXPECT_TRUE(cell.IsNull());
}

TEST_P(DSITypeUtilitiesTest, SameEncodingPiecesEndOnACodeUnit)
{
    Cell cell(Support::ENC_UTF_16LE, SQL_WVARCHAR);
    const std::string text = Utf16("abcdef");
    // The limit of 5 is rounded down to whole two-byte units, so 4 bytes are written. The next
    // offsets are therefore 4 and 8, advancing by the size received and not by the limit.
    EXPECT_TRUE(DSITypeUtilities::OutputConvertedStringData(text.data(), text.size(), Support::ENC_UTF_16LE, cell.Get(),
                                                            0, 5));
    EXPECT_EQ(Utf16("ab"), cell.Bytes());
    EXPECT_TRUE(DSITypeUtilities::OutputConvertedStringData(text.data(), text.size(), Support::ENC_UTF_16LE, cell.Get(),
                                                            4, 5));
    EXPECT_EQ(Utf16("cd"), cell.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputConvertedStringData(text.data(), text.size(), Support::ENC_UTF_16LE,
                                                             cell.Get(), 8, 5));
    EXPECT_EQ(Utf16("ef"), cell.Bytes());
}

// Here the limit is absent or larger than the converted text, so a single call delivers everything
// and returns false.
TEST_P(DSITypeUtilitiesTest, WholeConversionAtOnce)
{
    Cell cell(Support::ENC_UTF_8);
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring("abc"), cell.Get(), 0, -1));
    EXPECT_EQ("abc", cell.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring("h\xC3\xA9"), cell.Get(), 0, 100));
    EXPECT_EQ("h\xC3\xA9", cell.Bytes());

    Cell wide32(Support::ENC_UTF_32LE, SQL_WVARCHAR);
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring("ab"), wide32.Get(), 0, -1));
    // Four bytes for each character. The length is given because the literal contains zeros that
    // would otherwise end the string early.
    EXPECT_EQ(std::string("a\0\0\0b\0\0\0", 8), wide32.Bytes());

    // An empty wide string has to clear the earlier text and leave the cell empty, not null.
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring(""), cell.Get(), 0, -1));
    EXPECT_FALSE(cell.IsNull());
    EXPECT_EQ("", cell.Bytes());
}

TEST_P(DSITypeUtilitiesTest, PiecewiseConversion)
{
    Cell cell(Support::ENC_UTF_8);
    const kelvra_wstring abcd("abcd");
    // The piece holds the limit and one code unit of the target.
    EXPECT_TRUE(DSITypeUtilities::OutputWVarCharStringData(abcd, cell.Get(), 0, 2));
    EXPECT_EQ("abc", cell.Bytes());
    // Continues at 3, the number of bytes received, although the limit was 2. Going on from offset
    // 2 would deliver the "c" twice.
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(abcd, cell.Get(), 3, 2));
    EXPECT_EQ("d", cell.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(abcd, cell.Get(), 4, 2));
    EXPECT_EQ("", cell.Bytes());
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(abcd, cell.Get(), 40, 2));
    EXPECT_EQ("", cell.Bytes());

    // Offsets count bytes of converted text: a two-byte character is split
    // across pieces, and the pieces join up to the whole text.
    const kelvra_wstring mixed("a\xC3\xA9z\xE2\x82\xAC" "b");
    std::string joined;
    int64_t offset = 0;
    // The bound ends the loop even if the call kept reporting more; the comparison below then
    // fails instead of the test hanging.
    for (int guard = 0; guard < 20; ++guard)
    {
        // With limit 1 a piece holds up to 2 bytes, so the offsets run 0, 2, 4, 6, and the second
        // and fourth pieces begin in the middle of a character.
        const bool more = DSITypeUtilities::OutputWVarCharStringData(mixed, cell.Get(), offset, 1);
        joined += cell.Bytes();
        offset += static_cast<int64_t>(cell.Bytes().size());
        if (!more)
        {
            break;
        }
    }
    EXPECT_EQ("a\xC3\xA9z\xE2\x82\xAC" "b", joined);

    // Far past the skip buffer.
    const kelvra_wstring longText(std::string(70000, 'x') + "END");
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(longText, cell.Get(), 70000, 10));
    EXPECT_EQ("END", cell.Bytes());
}

// Three ways for a value to be missing: a null pointer to a string, a string object that is itself
// null, and null raw data with a length that is not zero. Separate cells keep a null left by one
// call from satisfying the next check.
TEST_P(DSITypeUtilitiesTest, NullWideValues)
{
    Cell cell(Support::ENC_UTF_8);
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(static_cast<const kelvra_wstring*>(nullptr), cell.Get(), 0, -1));
    EXPECT_TRUE(cell.IsNull());
    Cell other(Support::ENC_UTF_8);
    EXPECT_FALSE(DSITypeUtilities::OutputWVarCharStringData(kelvra_wstring(), other.Get(), 0, -1));
    EXPECT_TRUE(other.IsNull());
    Cell third(Support::ENC_UTF_8);
    EXPECT_FALSE(DSITypeUtilities::OutputConvertedStringData(nullptr, 4, Support::ENC_UTF_16LE, third.Get(), 0, -1));
    EXPECT_TRUE(third.IsNull());
}

// Bool() yields false and true, so each TEST_P above runs twice. The plain TEST cases use a
// different suite name, since the framework does not allow one suite to mix them with fixture
// tests.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutPlatform, DSITypeUtilitiesTest, ::testing::Bool());

TEST(DSITypeUtilities, Hexadecimal)
{
    const unsigned char bytes[] = { 0x0F, 0xA0, 0x00, 0xFF };
    // Room for exactly two digits per byte and no terminator, so the string below is built with an
    // explicit length of 8.
    char hex[8];
    DSITypeUtilities::BinaryToHexString(bytes, sizeof(bytes), hex);
    EXPECT_EQ("0FA000FF", std::string(hex, 8));

    unsigned char out[4] = { 0, 0, 0, 0 };
    // The length counts digits, so 4 digits fill 2 bytes. Lower-case digits are accepted here,
    // while the output above is upper-case.
    DSITypeUtilities::HexStringToBinary("0fa0", 4, out);
    EXPECT_EQ(0x0F, out[0]);
    EXPECT_EQ(0xA0, out[1]);
    DSITypeUtilities::HexStringToBinary("", 0, out);

    unsigned char partial[2] = { 0x55, 0x55 };
    // Digits are converted pair by pair: "AB" is already stored when "0G" fails, and the byte for
    // the failing pair keeps its 0x55. The error names the offending character.
    EXPECT_DSI_ERROR(DSITypeUtilities::HexStringToBinary("AB0G", 4, partial),
                     "DSIHexToBinaryConversionInvalidCharacterError", Support::DIAG_GENERAL_ERROR, "G");
    EXPECT_EQ(0xAB, partial[0]);
    EXPECT_EQ(0x55, partial[1]);
    // Here the bad digit comes first in its pair, so both positions are covered.
    EXPECT_DSI_ERROR(DSITypeUtilities::HexStringToBinary("G0", 2, partial),
                     "DSIHexToBinaryConversionInvalidCharacterError", Support::DIAG_GENERAL_ERROR, "G");
    unsigned char untouched[2] = { 0x55, 0x55 };
    // An odd length is refused before any pair is converted, so even the valid "AB" is not
    // written.
    EXPECT_DSI_ERROR(DSITypeUtilities::HexStringToBinary("ABC", 3, untouched), "DSIHexToBinaryConversionOddLengthError",
                     Support::DIAG_GENERAL_ERROR, "");
    EXPECT_EQ(0x55, untouched[0]);
}

// Checks only that the names exist and differ between the two types, so their exact wording can
// change without breaking this test.
TEST(DSITypeUtilities, DefaultTypeNames)
{
    kelvra_wstring name;
    DSITypeUtilities::GetDefaultTypeName(SQL_INTEGER, name);
    EXPECT_FALSE(name.IsEmpty());
    kelvra_wstring other;
    DSITypeUtilities::GetDefaultTypeName(SQL_VARCHAR, other);
    EXPECT_FALSE(other == name);
}
