#include "odbc/exports/AnsiTextExchange.h"

#include "support/exceptions/ErrorException.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/WideStringConverter.h"
#include "testlib/SqlwcharTestUtil.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <string>

using namespace Kelvra::Support;
using Kelvra::ODBC::AnsiTextExchange;
using SqlwcharTest::FromCodePoints;

namespace {

struct ReadCase
{
    const char* name;
    std::u32string text;
    bool countsBytes;
    bool withBuffer;
    int64_t bufferLength;
    std::string written;
    int64_t length;
    bool truncated;
};

// A wide operation as the layer's are: the text cut on a whole character and
// terminated, and its whole length in the operation's unit.
class AnsiTextExchangeTest : public ::testing::TestWithParam<EncodingType>
{
protected:
    AnsiTextExchangeTest() : m_converter(GetParam(), m_wide), m_exchange(m_converter, GetParam(), ENC_UTF_8) {}

    AnsiTextExchange::WideRead Operation(const std::u32string& text, bool countsBytes)
    {
        return [this, text, countsBytes](void* buffer, int64_t capacity, int64_t& length) {
            ++m_calls;
            m_capacities.push_back(capacity);
            const kelvra_wstring value = FromCodePoints(text);
            length = m_converter.GetLengthAsSQLWCHARString(value, countsBytes);
            if (buffer != nullptr && capacity > 0)
            {
                bool truncated = false;
                m_converter.ConvertWStringToSQLWCHARString(value, static_cast<unsigned char*>(buffer),
                                                           static_cast<int>(capacity), countsBytes, truncated);
                return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
            }
            return SQL_SUCCESS;
        };
    }

    WideStringConverter m_wide;
    ODBCStringConverter m_converter;
    AnsiTextExchange m_exchange;
    int m_calls = 0;
    std::vector<int64_t> m_capacities;
};

const ReadCase READS[] = {
    {"AsciiCutOneShort", U"abcdefg", false, true, 5, "abcd", 7, true},
    {"AsciiFitsExactly", U"abc", true, true, 4, "abc", 3, false},
    {"CutKeepsWholeTwoByteCharacters", U"\u00E9t\u00E9", false, true, 4, "\xC3\xA9t", 5, true},
    {"CutBeforeAHalfCharacter", U"\u00E9t\u00E9", true, true, 2, "", 5, true},
    {"KeepsAFourByteCharacterWhole", U"\U0001F600a", false, true, 5, "\xF0\x9F\x98\x80", 5, true},
    {"NullBufferStillGivesBytes", U"\u00E9t\u00E9", true, false, 0, "", 5, false},
    {"EmptyBufferWritesNothing", U"\u00E9t\u00E9", false, true, 0, "", 5, true},
    {"EmptyTextIntoNoRoom", U"", false, true, 0, "", 0, true},
    {"EmptyText", U"", true, true, 8, "", 0, false},
};

std::string EncodingName(EncodingType encoding)
{
    return encoding == ENC_UTF_16LE ? "Utf16" : "Utf32";
}

} // namespace

TEST_P(AnsiTextExchangeTest, HandsBackWholeCharactersAndTheWholeByteLength)
{
    for (const ReadCase& c : READS)
    {
        m_calls = 0;
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        const AnsiTextExchange::Outcome outcome = m_exchange.Read(
            Operation(c.text, c.countsBytes), c.countsBytes, 32767, c.withBuffer ? buffer : nullptr, c.bufferLength);
        EXPECT_EQ(SQL_SUCCESS, outcome.result) << c.name;
        EXPECT_TRUE(outcome.lengthKnown) << c.name;
        EXPECT_EQ(c.length, outcome.length) << c.name;
        EXPECT_EQ(c.truncated, outcome.truncated) << c.name;
        if (c.withBuffer && c.bufferLength > 0)
        {
            EXPECT_EQ(c.written, std::string(buffer)) << c.name;
        }
        else
        {
            EXPECT_EQ('x', buffer[0]) << c.name;
        }
    }
}

TEST_P(AnsiTextExchangeTest, ReadsAgainOnlyWhenTheWideTextWasCut)
{
    // An 8-bit buffer of 3 bytes holds at most 3 characters: a longer text is
    // read a second time, whole.
    char buffer[4];
    m_exchange.Read(Operation(U"abcdefghij", false), false, 32767, buffer, sizeof buffer);
    EXPECT_EQ(2, m_calls);
    m_calls = 0;
    m_exchange.Read(Operation(U"abc", false), false, 32767, buffer, sizeof buffer);
    EXPECT_EQ(1, m_calls);

    // The capacity never exceeds what the operation's length type holds.
    m_capacities.clear();
    std::vector<char> large(40000);
    const AnsiTextExchange::Outcome outcome =
        m_exchange.Read(Operation(U"abc", true), true, 32767, large.data(), static_cast<int64_t>(large.size()));
    EXPECT_EQ(3, outcome.length);
    ASSERT_EQ(1u, m_capacities.size());
    EXPECT_LE(m_capacities[0], 32767);
    EXPECT_EQ(0, m_capacities[0] % m_exchange.UnitSize());
}

TEST_P(AnsiTextExchangeTest, AFailedOperationWritesNothing)
{
    char buffer[8] = "keep";
    int calls = 0;
    const AnsiTextExchange::Outcome outcome = m_exchange.Read(
        [&calls](void*, int64_t, int64_t& length) {
            ++calls;
            length = 3;
            return static_cast<SQLRETURN>(SQL_NO_DATA);
        },
        false, 32767, buffer, sizeof buffer);
    EXPECT_EQ(SQL_NO_DATA, outcome.result);
    EXPECT_FALSE(outcome.lengthKnown);
    EXPECT_EQ(1, calls);
    EXPECT_STREQ("keep", buffer);
}

TEST_P(AnsiTextExchangeTest, MakesWholeWideCopiesOfInput)
{
    const unsigned unit = m_exchange.UnitSize();
    AnsiTextExchange::WideInput all(m_exchange, "\xC3\xA9t\xC3\xA9", SQL_NTS);
    EXPECT_EQ(3, all.Characters());
    EXPECT_EQ(3 * static_cast<int64_t>(unit), all.Bytes());
    kelvra_wstring back;
    m_converter.ConvertSQLWCHARCharsToWString(static_cast<unsigned char*>(all.Data()), SQL_NTS, false, back);
    EXPECT_EQ("\xC3\xA9t\xC3\xA9", back.GetAsAnsiString(ENC_UTF_8));

    AnsiTextExchange::WideInput part(m_exchange, "\xC3\xA9t\xC3\xA9", 2);
    EXPECT_EQ(1, part.Characters());
    AnsiTextExchange::WideInput empty(m_exchange, "abc", 0);
    ASSERT_NE(nullptr, empty.Data());
    EXPECT_EQ(0, empty.Characters());
    EXPECT_EQ(0, static_cast<unsigned char*>(empty.Data())[0]);

    // A null text keeps the caller's length; a negative length is refused unread.
    AnsiTextExchange::WideInput none(m_exchange, nullptr, 10);
    EXPECT_EQ(nullptr, none.Data());
    EXPECT_EQ(10, none.Characters());
    try
    {
        AnsiTextExchange::WideInput bad(m_exchange, "abc", -5);
        FAIL() << "a negative length was read";
    }
    catch (const ErrorException& error)
    {
        EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, error.GetStateKey());
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, AnsiTextExchangeTest, ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) { return EncodingName(info.param); });

TEST(AnsiTextExchangeOtherEncoding, CutsOnWholeCharactersOfADoubleByteEncoding)
{
    WideStringConverter wide;
    ODBCStringConverter converter(ENC_UTF_16LE, wide);
    AnsiTextExchange exchange(converter, ENC_UTF_16LE, ENC_SJIS);
    const kelvra_wstring value = FromCodePoints(U"a\u6F22\u5B57");
    char buffer[4];
    const AnsiTextExchange::Outcome outcome = exchange.Read(
        [&](void* out, int64_t capacity, int64_t& length) {
            length = converter.GetLengthAsSQLWCHARString(value, false);
            bool truncated = false;
            if (out != nullptr)
            {
                converter.ConvertWStringToSQLWCHARString(value, static_cast<unsigned char*>(out),
                                                         static_cast<int>(capacity), false, truncated);
            }
            return static_cast<SQLRETURN>(SQL_SUCCESS);
        },
        false, 32767, buffer, sizeof buffer);
    // Five Shift-JIS bytes; three fit, and the second kanji would be cut in half.
    EXPECT_EQ(5, outcome.length);
    EXPECT_TRUE(outcome.truncated);
    EXPECT_EQ(value.Substr(0, 2).GetAsAnsiString(ENC_SJIS), std::string(buffer));
}
