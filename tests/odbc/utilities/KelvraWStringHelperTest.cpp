/*
 * Checks how ExtractWStringForODBCReturnValue copies a wide string into a caller's buffer, cuts it
 * when it does not fit and reports its whole length. The tests run once with characters of 2 bytes
 * and once with 4. The fixture switches the process-wide encoding before it starts the platform
 * and restores it after stopping the platform. The buffer starts filled with 0xEE, so a test can
 * compare the written bytes with a separately encoded expectation and also see which bytes were
 * left alone.
 */
#include "testlib/SqlwcharTestUtil.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/platform/Platform.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/text/ODBCStringConverter.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Kelvra::Support;
using namespace Kelvra::ODBC::KelvraWStringHelper;
using Kelvra::Testing::RecordingWarningListener;
using namespace SqlwcharTest;

namespace {

const int NTS = -3;

// A platform whose SQLWCHAR converter has the width under test.
class ExtractTest : public ::testing::TestWithParam<EncodingType>
{
protected:
    void SetUp() override
    {
        m_saved = kelvra_wstring::s_driverManagerEncoding;
        kelvra_wstring::s_driverManagerEncoding = GetParam();
        Platform::InitializePlatform(false);
        m_w = Width(GetParam());
        std::memset(m_buffer, 0xEE, sizeof m_buffer);
    }
    void TearDown() override
    {
        Platform::UninitializePlatform();
        kelvra_wstring::s_driverManagerEncoding = m_saved;
    }

    // Counts in characters, not bytes: Written(5) is 10 bytes at width 2 and 20 at width 4. The
    // 128 bytes of the buffer allow at most 32 characters at the larger width.
    std::vector<unsigned char> Written(size_t units) const
    {
        return std::vector<unsigned char>(m_buffer, m_buffer + units * m_w);
    }
    std::vector<unsigned char> Terminated(const std::u32string& text) const
    {
        std::vector<unsigned char> v = Encode(text, GetParam());
        v.resize(v.size() + m_w, 0);
        return v;
    }

    EncodingType m_saved = ENC_UTF_8;
    unsigned m_w = 2;
    unsigned char m_buffer[128];
    RecordingWarningListener m_listener;
};

} // namespace

TEST_P(ExtractTest, FitsCutsAndReportsTheWholeLength)
{
    const kelvra_wstring abcd("abcd");
    short length = -1;
    bool truncated = true;
    // The second argument chooses the unit of both lengths, true for characters and false for
    // bytes. The reported 4 leaves out the terminator, though the buffer must have room for it.
    ExtractWStringForODBCReturnValue(abcd, true, m_buffer, short(10), &length, &m_listener, &truncated);
    EXPECT_EQ(Terminated(U"abcd"), Written(5));
    EXPECT_EQ(4, length);
    EXPECT_FALSE(truncated);
    EXPECT_TRUE(m_listener.m_records.empty());

    int bytes = -1;
    ExtractWStringForODBCReturnValue(abcd, false, m_buffer, 10 * static_cast<int>(m_w), &bytes, &m_listener, &truncated);
    EXPECT_EQ(4 * static_cast<int>(m_w), bytes);

    // The terminator takes one place, so a room of 3 keeps ab and a room of 4 keeps abc. The
    // length is still reported as 4, the size of the uncut text.
    for (short room : { short(3), short(4) })
    {
        std::memset(m_buffer, 0xEE, sizeof m_buffer);
        ExtractWStringForODBCReturnValue(abcd, true, m_buffer, room, &length, &m_listener, &truncated);
        EXPECT_EQ(Terminated(std::u32string(U"abcd").substr(0, room - 1)), Written(room));
        EXPECT_EQ(4, length);
        EXPECT_TRUE(truncated);
    }
    // This has to stop the test on failure, since the next lines index the records. The two
    // records come from the two cuts in the loop; the calls that fitted added none.
    ASSERT_EQ(2u, m_listener.m_records.size());
    EXPECT_EQ("01004", m_listener.m_records[0].sqlState);
    EXPECT_EQ("StrRightTruncWarn", m_listener.m_records[0].keyOrText);
    EXPECT_EQ(1, m_listener.m_records[0].componentId);
    EXPECT_FALSE(m_listener.m_records[0].isError);

    // Seven bytes: at most two 2-byte characters (or one 4-byte one) and the terminator.
    std::memset(m_buffer, 0xEE, sizeof m_buffer);
    ExtractWStringForODBCReturnValue(abcd, false, m_buffer, 7, &bytes, nullptr, &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(Terminated(m_w == 2 ? U"ab" : U""), Written(m_w == 2 ? 3 : 1));
    EXPECT_EQ(0xEE, m_buffer[7]);
}

TEST_P(ExtractTest, SurrogatePairAtTheCutIsLeftOutWhole)
{
    const kelvra_wstring text = FromCodePoints(U"ab\U0001F600");
    short length = 0;
    bool truncated = false;
    // At width 2 the last character is a surrogate pair, so the text has 4 units and a room of 4
    // leaves 3 for it. The third would be half a pair, so only ab is kept. At width 4 the three
    // units and the terminator fit exactly.
    ExtractWStringForODBCReturnValue(text, true, m_buffer, short(4), &length, &m_listener, &truncated);
    if (m_w == 2)
    {
        EXPECT_TRUE(truncated);
        EXPECT_EQ(Terminated(U"ab"), Written(3));
        EXPECT_EQ(4, length);
    }
    else
    {
        EXPECT_FALSE(truncated);
        EXPECT_EQ(Terminated(U"ab\U0001F600"), Written(4));
        EXPECT_EQ(3, length);
    }
}

TEST_P(ExtractTest, NullBufferNullSourceAndBadLengths)
{
    short length = -1;
    bool truncated = true;
    // With no buffer only the length is asked for, so the negative buffer length is not refused.
    ExtractWStringForODBCReturnValue(kelvra_wstring("abcd"), true, nullptr, short(-1), &length, &m_listener,
                                     &truncated);
    EXPECT_EQ(4, length);
    EXPECT_FALSE(truncated);
    EXPECT_TRUE(m_listener.m_records.empty());

    ExtractWStringForODBCReturnValue(kelvra_wstring(), true, m_buffer, short(10), &length, &m_listener, &truncated);
    EXPECT_EQ(0, length);
    EXPECT_FALSE(truncated);
    EXPECT_EQ(std::vector<unsigned char>(m_w, 0), Written(1));
    EXPECT_TRUE(m_listener.m_records.empty());

    std::memset(m_buffer, 0xEE, sizeof m_buffer);
    // A marker that must survive the throw: a refused call may not report a length.
    length = 99;
    EXPECT_THROW(ExtractWStringForODBCReturnValue(kelvra_wstring("abcd"), true, m_buffer, short(-1), &length,
                                                  &m_listener, &truncated),
                 InvalidArgumentException);
    EXPECT_EQ(99, length);
    try
    {
        int intLength = 99;
        ExtractWStringForODBCReturnValue(kelvra_wstring("abcd"), true, m_buffer, NTS, &intLength, &m_listener,
                                         &truncated);
        FAIL();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_INVALID_STR_OR_BUFFER_LENGTH, e.GetStateKey());
    }
    EXPECT_EQ(0xEE, m_buffer[0]);

    // Zero length with a buffer: nothing written, reported as a cut.
    ExtractWStringForODBCReturnValue(kelvra_wstring("abcd"), true, m_buffer, short(0), &length, &m_listener,
                                     &truncated);
    EXPECT_TRUE(truncated);
    EXPECT_EQ(0xEE, m_buffer[0]);
    // The single record belongs to the zero-length call, so the refused calls before it posted no
    // warning.
    EXPECT_EQ(1u, m_listener.m_records.size());
}

TEST_P(ExtractTest, ShortLengthOfLongTextStaysPositive)
{
    const kelvra_wstring text(std::string(40000, 'x'));
    short length = 0;
    bool truncated = false;
    ExtractWStringForODBCReturnValue(text, true, m_buffer, short(8), &length, nullptr, &truncated);
    // 40000 does not fit in a short and would wrap to -25536, so the length is held at 32767, the
    // largest short. The int call below gets the full 40000.
    EXPECT_EQ(32767, length);
    EXPECT_TRUE(truncated);
    int full = 0;
    ExtractWStringForODBCReturnValue(text, true, m_buffer, 8, &full, nullptr, &truncated);
    EXPECT_EQ(40000, full);
}

INSTANTIATE_TEST_SUITE_P(BothWidths, ExtractTest, ::testing::Values(ENC_UTF_16LE, ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) {
                             return info.param == ENC_UTF_16LE ? std::string("Utf16") : std::string("Utf32");
                         });
