#include "odbc/exports/CInterfaceUtilities.h"

#include "support/exceptions/ErrorException.h"
#include "support/platform/Platform.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::ODBC::CInterfaceUtilities;
using namespace SqlwcharTest;

namespace {

const unsigned char FILL = 0xEE;

// The text operations over a converter of the width under test.
class TextBufferTest : public ::testing::TestWithParam<EncodingType>
{
protected:
    void SetUp() override
    {
        Platform::InitializePlatform(false);
        m_converter.reset(new ODBCStringConverter(GetParam(), *Platform::s_platform->GetWStringConverter()));
        m_width = Width(GetParam());
        std::memset(m_wide, FILL, sizeof m_wide);
        std::memset(m_narrow, FILL, sizeof m_narrow);
    }
    void TearDown() override
    {
        m_converter.reset();
        Platform::UninitializePlatform();
    }

    std::vector<unsigned char> WideBytes(size_t units) const
    {
        return std::vector<unsigned char>(m_wide, m_wide + units * m_width);
    }
    std::vector<unsigned char> Terminated(const std::u32string& text) const
    {
        std::vector<unsigned char> bytes = Encode(text, GetParam());
        bytes.resize(bytes.size() + m_width, 0);
        return bytes;
    }
    int ToWide(const char* text, int64_t length, int64_t capacity, bool& truncated)
    {
        return CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(
            *m_converter, reinterpret_cast<const unsigned char*>(text), length, ENC_UTF_8, m_wide, capacity, false,
            truncated);
    }
    void ToNarrow(const std::u32string& text, int64_t outLength, int64_t* length, bool& truncated,
                  unsigned char* out)
    {
        const std::vector<unsigned char> wide = Terminated(text);
        CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer(*m_converter, wide.data(), SQL_NTS, out,
                                                                  outLength, length, false, ENC_UTF_8, truncated);
    }

    std::unique_ptr<ODBCStringConverter> m_converter;
    unsigned m_width = 2;
    unsigned char m_wide[256];
    unsigned char m_narrow[64];
};

// ANSI text into wide buffers: text, length, capacity in code units.
struct ToWideCase
{
    const char* name;
    const char* text;
    int64_t length;
    int64_t capacity;
    std::u32string written; // what precedes the terminator (nothing at all when "unwritten")
    bool unwritten;
    bool truncated;
};

const ToWideCase TO_WIDE[] = {
    {"EmptyByLength", "abc", 0, 8, U"", false, false},
    {"Whole", "h\xC3\xA9llo", SQL_NTS, 8, U"h\u00E9llo", false, false},
    {"ByLength", "abcdef", 3, 8, U"abc", false, false},
    {"CapacityZero", "abc", SQL_NTS, 0, U"", true, true},
    {"RoomForTheTerminatorOnly", "a", SQL_NTS, 1, U"", false, true},
    {"CutBeforeTheLastCharacter", "abcd", SQL_NTS, 3, U"ab", false, true},
};

TEST_P(TextBufferTest, AnsiTextIntoWideBuffers)
{
    for (const ToWideCase& c : TO_WIDE)
    {
        SCOPED_TRACE(c.name);
        std::memset(m_wide, FILL, sizeof m_wide);
        bool truncated = !c.truncated;
        const int written = ToWide(c.text, c.length, c.capacity, truncated);
        EXPECT_EQ(c.truncated, truncated);
        if (c.unwritten)
        {
            EXPECT_EQ(0, written);
            EXPECT_EQ(FILL, m_wide[0]);
            continue;
        }
        const std::vector<unsigned char> expected = Terminated(c.written);
        EXPECT_EQ(static_cast<int>(expected.size() / m_width - 1), written);
        EXPECT_EQ(expected, WideBytes(expected.size() / m_width));
    }
}

TEST_P(TextBufferTest, AnsiNullTextAndBadLengths)
{
    bool truncated = true;
    EXPECT_EQ(0, ToWide(nullptr, 5, 8, truncated));
    EXPECT_TRUE(truncated);
    EXPECT_EQ(FILL, m_wide[0]);
    EXPECT_THROW(ToWide("abc", -5, 8, truncated), ErrorException);
}

// A character outside the basic plane takes two UTF-16 code units: a capacity
// of two holds it in UTF-32 only.
TEST_P(TextBufferTest, ACharacterIsWrittenWholeOrNotAtAll)
{
    bool truncated = false;
    const int written = ToWide("\xF0\x9F\x98\x80", SQL_NTS, 2, truncated);
    if (m_width == 4)
    {
        EXPECT_EQ(1, written);
        EXPECT_FALSE(truncated);
    }
    else
    {
        EXPECT_EQ(0, written);
        EXPECT_TRUE(truncated);
        EXPECT_EQ(Terminated(U""), WideBytes(1));
    }
}

// Wide text back into the application's bytes (UTF-8 here).
struct ToNarrowCase
{
    const char* name;
    std::u32string text;
    int64_t outLength;
    std::string written;
    bool unwritten;
    int64_t length;
    bool truncated;
};

const ToNarrowCase TO_NARROW[] = {
    {"Ample", U"h\u00E9llo", 16, "h\xC3\xA9llo", false, 6, false},
    {"ExactFit", U"abc", 4, "abc", false, 3, false},
    {"OneByteShort", U"abc", 3, "ab", false, 3, true},
    // Three two-byte characters into four bytes: one whole character, never half of one.
    {"CutAtAWholeCharacter", U"\u00E9\u00E9\u00E9", 4, "\xC3\xA9", false, 6, true},
    {"CutBeforeAFourByteCharacter", U"a\U0001F600", 4, "a", false, 5, true},
    {"NoRoom", U"abc", 0, "", true, 3, true},
    {"EmptyTextNoRoom", U"", 0, "", true, 0, true},
    {"EmptyText", U"", 1, "", false, 0, false},
};

TEST_P(TextBufferTest, WideTextIntoAnsiBuffers)
{
    for (const ToNarrowCase& c : TO_NARROW)
    {
        SCOPED_TRACE(c.name);
        std::memset(m_narrow, FILL, sizeof m_narrow);
        int64_t length = -1;
        bool truncated = !c.truncated;
        ToNarrow(c.text, c.outLength, &length, truncated, m_narrow);
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(c.truncated, truncated);
        if (c.unwritten)
        {
            EXPECT_EQ(FILL, m_narrow[0]);
            continue;
        }
        EXPECT_EQ(c.written, std::string(reinterpret_cast<char*>(m_narrow)));
        EXPECT_EQ(FILL, m_narrow[c.written.size() + 1]);
    }
}

TEST_P(TextBufferTest, ANullAnsiBufferGetsNothing)
{
    int64_t length = -1;
    bool truncated = true;
    ToNarrow(U"abc", 10, &length, truncated, nullptr);
    EXPECT_EQ(-1, length);
    EXPECT_TRUE(truncated);
    EXPECT_THROW(ToNarrow(U"abc", -1, &length, truncated, m_narrow), ErrorException);
    EXPECT_EQ(FILL, m_narrow[0]);
}

TEST_P(TextBufferTest, ATaskCopiesTheCallersTextAndReusesItsArray)
{
    const std::vector<unsigned char> text = Terminated(U"abc");
    AutoArrayPtr<unsigned char> copy;
    EXPECT_EQ(3, CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(GetParam(), text.data(), SQL_NTS, copy));
    ASSERT_EQ(3u * m_width, copy.GetLength());
    EXPECT_EQ(0, std::memcmp(copy.Get(), text.data(), copy.GetLength()));
    const unsigned char* array = copy.Get();
    const std::vector<unsigned char> other = Terminated(U"xyz");
    EXPECT_EQ(3, CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(GetParam(), other.data(), 3, copy));
    EXPECT_EQ(array, copy.Get());
    EXPECT_EQ(0, std::memcmp(copy.Get(), other.data(), copy.GetLength()));
    EXPECT_EQ(0, CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(GetParam(), nullptr, 5, copy));
    EXPECT_THROW(CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(GetParam(), text.data(), -5, copy),
                 ErrorException);
}

TEST_P(TextBufferTest, ATasksTextGoesBackWholeOrCutAtACharacter)
{
    AutoArrayPtr<unsigned char> copy;
    const std::vector<unsigned char> text = Terminated(U"ab\U0001F600c");
    const int units = static_cast<int>(text.size() / m_width) - 1;
    CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(GetParam(), text.data(), units, copy);
    bool truncated = true;
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(GetParam(), copy, units, m_wide, 64, false, truncated, true);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(Terminated(U"ab\U0001F600c"), WideBytes(units + 1));
    // Room for three code units and the terminator: in UTF-16 the pair would be split.
    std::memset(m_wide, FILL, sizeof m_wide);
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(GetParam(), copy, units, m_wide, 4, false, truncated, true);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(m_width == 2 ? Terminated(U"ab") : Terminated(U"ab\U0001F600"), WideBytes(m_width == 2 ? 3 : 4));
    // A null buffer gets nothing; a poll asking for more than the task holds reads no further.
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(GetParam(), copy, units, nullptr, 64, false, truncated, true);
    EXPECT_TRUE(truncated);
    std::memset(m_wide, FILL, sizeof m_wide);
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(GetParam(), copy, units + 10, m_wide, 64, false, truncated,
                                                           true);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(Terminated(U"ab\U0001F600c"), WideBytes(units + 1));
}

TEST_P(TextBufferTest, AnEmptyTasksTextStillGetsItsTerminator)
{
    AutoArrayPtr<unsigned char> copy(static_cast<size_t>(m_width));
    bool truncated = true;
    CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(GetParam(), copy, 0, m_wide, 1, false, truncated, true);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(Terminated(U""), WideBytes(1));
}

INSTANTIATE_TEST_SUITE_P(Widths, TextBufferTest, ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) {
                             return info.param == ENC_UTF_16LE ? std::string("Utf16") : std::string("Utf32");
                         });

} // namespace
