/*
 * Checks how a column value becomes the bytes an application buffer receives, either piece by
 * piece as with SQLGetData or once per row as with a bound column. A fake source feeds the
 * converter, whose strategy writes to a target over a test buffer; the tests compare bytes,
 * reported length and the flag for leftover data. Start builds that chain and must come first,
 * Next runs one conversion, and StartNewValue begins another row. The wide tests change a
 * process-wide static encoding, so the fixture saves and restores it.
 */
#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/cursor/OutputDataSourceAdaptor.h"
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sqlext.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra;
using Support::EncodingType;
using Support::kelvra_wstring;

namespace {

// One value served the way a result serves a cell: up to the size asked, and
// never more than `piece` bytes at once when a piece size is given (a source
// that returns less than it is asked for while it still has more).
struct ValueHolder
{
    ValueHolder(int16_t sqlType, EncodingType encoding) :
        m_metadata(Support::SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(
            sqlType, false, Support::TDW_BUFFER_OWNED))
    {
        // The encoding goes onto the metadata before the value is created from it, so the value
        // never sees metadata without its encoding.
        m_metadata->SetEncoding(encoding);
        m_value.reset(Support::SqlDataFactory().CreateNewSqlData(m_metadata.get()));
    }

    // Declared before m_value on purpose: the value is created from this raw pointer, and members
    // die in reverse order, so the metadata outlives it.
    std::unique_ptr<Support::SqlTypeMetadata> m_metadata;
    std::unique_ptr<Support::SqlData> m_value;
};

// ValueHolder has to stay the first base. Bases are built in the order listed, and the adaptor's
// constructor is handed m_value.get(), which exists by then; on destruction the adaptor goes
// first, while the value is still alive.
class ValueSource : private ValueHolder, public ODBC::OutputDataSourceAdaptor
{
public:
    ValueSource(int16_t sqlType, EncodingType encoding, const std::string& bytes, bool isNull, int64_t piece) :
        ValueHolder(sqlType, encoding),
        OutputDataSourceAdaptor(m_value.get(), 1),
        m_bytes(bytes),
        m_isNull(isNull),
        m_piece(piece)
    {
    }

    // Serves bytes from offset onwards, cut first to maxSize (a negative one means no limit) and
    // then to the piece size. With 25 bytes, offset 9 and maxSize 9, 16 are left, 9 are served,
    // and 18 < 25 says more follows. The offset must not lie past the end of the value.
    Support::SqlData* GetData(int64_t offset, int64_t maxSize) override
    {
        ++m_calls;
        // The same value object is handed out on each call, so the null flag and the length are
        // written anew each time.
        m_sqlData->SetNull(m_isNull);
        int64_t count = static_cast<int64_t>(m_bytes.size()) - offset;
        if (maxSize >= 0 && maxSize < count)
        {
            count = maxSize;
        }
        if (m_piece > 0 && m_piece < count)
        {
            count = m_piece;
        }
        m_sqlData->SetLength(static_cast<uint32_t>(count));
        if (count > 0)
        {
            std::memcpy(m_sqlData->GetBuffer(), m_bytes.data() + offset, static_cast<size_t>(count));
        }
        // A NULL value never claims more data, whatever bytes the source was given.
        m_hasMoreData = !m_isNull && offset + count < static_cast<int64_t>(m_bytes.size());
        return m_sqlData;
    }
    // Nothing to reset, since GetData sets the null flag and the length itself before it returns
    // the value.
    void ResetSqlData(Support::SqlData*) override {}

    int m_calls = 0;

private:
    std::string m_bytes;
    bool m_isNull;
    int64_t m_piece;
};

// One application buffer of exactly the capacity (so that a write past it is
// caught), and the outcome of each call.
struct Call
{
    // The whole buffer, with the terminator and the fill bytes the conversion left alone, so a
    // test can look past the end of the text.
    std::string bytes;
    // In bytes, not characters, or one of SQL_NO_TOTAL and SQL_NULL_DATA.
    int64_t length;
    bool remains;
};

// Holds a real driver connection for the settings and diagnostics the converter needs, while the
// data itself comes from a ValueSource. A test may call Start several times, and each call
// replaces the previous converter and target.
class OutputDataConversionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_environmentHandle = m_test.AllocEnvironment();
        m_handle = m_test.AllocConnection(m_environmentHandle);
        m_connection = Testing::ODBCTestDriver::Conn(m_handle);
        m_savedEncoding = kelvra_wstring::s_driverManagerEncoding;
    }
    // The encoding is static, so a value left behind by a wide test would change the outcome of
    // tests that run later.
    void TearDown() override { kelvra_wstring::s_driverManagerEncoding = m_savedEncoding; }

    DSI::IConnection& Dsi() { return *m_connection->GetDSIConnection(); }
    // The encoding the connection uses for narrow application text. A source created in it should
    // reach SQL_C_CHAR with its bytes unchanged, which is what the plain text tests compare.
    EncodingType Ansi()
    {
        return static_cast<EncodingType>(Dsi().GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING)->GetInt16Value());
    }

    // Builds the converter over the source (owned from here on) for the C type.
    void Start(ValueSource* source, int16_t cType, bool boundMode)
    {
        m_source = source;
        // Replacing the converter destroys the old one first, and only afterwards is the old
        // target replaced, so no converter is left pointing at a dead target.
        m_converter.reset(new ODBC::OutputDataMultipartConverter(
            Dsi(), std::unique_ptr<ODBC::OutputDataSourceAdaptor>(source), &m_connection->GetDiagManager(),
            boundMode));
        // The strategy has to exist before GetStrategy can take the target, and the target is in
        // place before the first value is started.
        m_converter->InitializeStrategy(cType);
        m_target.reset(new Support::SqlCData(*Dsi().GetSqlCTypeMetadataFactory(), cType));
        m_converter->GetStrategy()->SetTarget(m_target.get());
        m_converter->StartNewValue();
    }

    // One call into a fresh buffer of the capacity; SQLGetData's single pointer.
    Call Next(size_t capacity)
    {
        // A capacity of 0 is passed on as a null buffer; the one byte allocated then merely keeps
        // the pointer valid for the copy below. The buffer is freed on return, so a new one must
        // be set on the target before another conversion.
        std::unique_ptr<unsigned char[]> buffer(new unsigned char[capacity == 0 ? 1 : capacity]);
        // The fill shows which bytes were written: a NULL must leave it intact, and so must the
        // odd byte at the end of a wide buffer.
        std::memset(buffer.get(), 0xEE, capacity);
        m_target->SetBuffer(capacity == 0 ? nullptr : buffer.get());
        m_target->GetMetadata()->SetOctetLength(capacity);
        // An arbitrary start value, so that a conversion that forgets to write the length fails
        // the comparison.
        int64_t length = 12345;
        Call call;
        // The first argument receives the length and the second the indicator. Both point to one
        // variable here, so SQL_NULL_DATA and a length arrive in the same place.
        call.remains = m_converter->GetStrategy()->Convert(&length, &length);
        call.length = length;
        call.bytes.assign(reinterpret_cast<char*>(buffer.get()), capacity);
        return call;
    }

    Testing::ODBCTestDriver m_test;
    void* m_environmentHandle = nullptr;
    void* m_handle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    EncodingType m_savedEncoding = Support::ENC_UTF_16LE;
    ValueSource* m_source = nullptr;
    std::unique_ptr<ODBC::OutputDataMultipartConverter> m_converter;
    std::unique_ptr<Support::SqlCData> m_target;
};

// Keeps zero bytes, which wide text is full of, because it copies by range instead of stopping at
// a terminator.
std::string Bytes(const std::vector<unsigned char>& v)
{
    return std::string(v.begin(), v.end());
}

const std::string ALPHABET = "abcdefghijklmnopqrstuvwxy"; // 25 characters

TEST_F(OutputDataConversionTest, GetDataHandsOutTextInPiecesAndEndsWithNoData)
{
    // A buffer of 10 holds 9 characters and the terminator, so the 25 characters come out as 9, 9
    // and 7. While data is left the length is SQL_NO_TOTAL, and the last piece gives its own
    // length, 7.
    Start(new ValueSource(SQL_VARCHAR, Ansi(), ALPHABET, false, 0), SQL_C_CHAR, false);
    const Call first = Next(10);
    EXPECT_EQ(std::string("abcdefghi\0", 10), first.bytes);
    EXPECT_EQ(SQL_NO_TOTAL, first.length);
    EXPECT_TRUE(first.remains);
    const Call second = Next(10);
    EXPECT_EQ(std::string("jklmnopqr\0", 10), second.bytes);
    EXPECT_TRUE(second.remains);
    const Call third = Next(10);
    // Seven characters and the terminator make 8 bytes; the two after them are fill and are left
    // out of the comparison.
    EXPECT_EQ(std::string("stuvwxy\0", 8), third.bytes.substr(0, 8));
    EXPECT_EQ(7, third.length);
    EXPECT_FALSE(third.remains);
    EXPECT_FALSE(m_converter->GetStrategy()->HasDataRemaining());
}

TEST_F(OutputDataConversionTest, BoundColumnsReportTheWholeLength)
{
    // The same value and buffer as in the piecewise test, but in bound mode: the length is the
    // full 25 although 9 characters fit, so the application can see how much was cut off.
    Start(new ValueSource(SQL_VARCHAR, Ansi(), ALPHABET, false, 0), SQL_C_CHAR, true);
    const Call call = Next(10);
    EXPECT_EQ(std::string("abcdefghi\0", 10), call.bytes);
    EXPECT_EQ(25, call.length);
    EXPECT_TRUE(call.remains);

    // The next row starts afresh.
    m_converter->StartNewValue();
    EXPECT_EQ(25, Next(10).length);
}

TEST_F(OutputDataConversionTest, EmptyAndNullValues)
{
    Start(new ValueSource(SQL_VARCHAR, Ansi(), "", false, 0), SQL_C_CHAR, false);
    // One byte is exactly enough for the terminator, so an empty value is complete at once and
    // must not report data left.
    const Call empty = Next(1);
    EXPECT_EQ(std::string("\0", 1), empty.bytes);
    EXPECT_EQ(0, empty.length);
    EXPECT_FALSE(empty.remains);

    Start(new ValueSource(SQL_VARCHAR, Ansi(), "", true, 0), SQL_C_CHAR, false);
    const Call null = Next(4);
    EXPECT_EQ(SQL_NULL_DATA, null.length);
    // A NULL writes no terminator either; the indicator alone carries the result.
    EXPECT_EQ(std::string(4, '\xEE'), null.bytes);
    EXPECT_FALSE(null.remains);

    Start(new ValueSource(SQL_VARCHAR, Ansi(), "", true, 0), SQL_C_CHAR, true);
    unsigned char buffer[4];
    m_target->SetBuffer(buffer);
    m_target->GetMetadata()->SetOctetLength(sizeof(buffer));
    int64_t length = 0;
    // The error must name the row it happened in. The row comes from here, the column from the 1
    // that ValueSource passes to its base.
    m_converter->SetRow(3);
    try
    {
        // A length pointer is given but no indicator, so there is nowhere to report the NULL and
        // the conversion has to throw.
        m_converter->GetStrategy()->Convert(&length, nullptr);
        ADD_FAILURE() << "a NULL without an indicator was accepted";
    }
    catch (const ODBC::DataWarningOrError& e)
    {
        EXPECT_TRUE(e.IsError());
        EXPECT_EQ(Support::DIAG_INDICATOR_VAR_REQUIRED, e.GetStateKey());
        EXPECT_EQ(3, e.GetRowNumber());
        EXPECT_EQ(1, e.GetColumnNumber());
    }
}

TEST_F(OutputDataConversionTest, SourceClaimingMoreWithoutDataIsRefused)
{
    // Returns no bytes yet says that more will follow. A converter that just asked again would
    // loop for ever, so it has to give up with an internal exception.
    class Stuck : public ValueSource
    {
    public:
        Stuck() : ValueSource(SQL_VARCHAR, Support::ENC_UTF_8, "", false, 0) {}
        Support::SqlData* GetData(int64_t offset, int64_t maxSize) override
        {
            ValueSource::GetData(offset, maxSize);
            // Overrides the flag the base call has just set to false for the empty value.
            m_hasMoreData = true;
            return m_sqlData;
        }
    };
    Stuck* stuck = new Stuck();
    // The encoding is corrected before Start, because the local class cannot call the fixture's
    // Ansi() in its own constructor.
    stuck->GetMetadata()->SetEncoding(Ansi());
    Start(stuck, SQL_C_CHAR, false);
    EXPECT_THROW(Next(10), ODBC::ODBCInternalException);
}

// Binary values become two hex digits per byte; the buffer takes whole bytes.
TEST_F(OutputDataConversionTest, BinaryIntoCharacterBuffersAsHex)
{
    const std::string value("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    // Nine bytes of room are 8 digits and the terminator, which is 4 source bytes per call. The
    // lengths count output, so the second call reports 8 digits and not 4 bytes.
    Start(new ValueSource(SQL_VARBINARY, Ansi(), value, false, 0), SQL_C_CHAR, false);
    const Call first = Next(9);
    EXPECT_EQ(std::string("01234567\0", 9), first.bytes);
    EXPECT_EQ(SQL_NO_TOTAL, first.length);
    EXPECT_TRUE(first.remains);
    const Call second = Next(9);
    EXPECT_EQ(std::string("89ABCDEF\0", 9), second.bytes);
    EXPECT_EQ(8, second.length);
    EXPECT_FALSE(second.remains);
}

// A source that answers one byte at a time: every repeated pass writes after
// the output already made and within the room left.
TEST_F(OutputDataConversionTest, ShortPiecesStayInsideTheBuffer)
{
    const std::string value("\x01\x23\x45\x67\x89\xAB\xCD\xEF", 8);
    // With one source byte per answer, filling the first buffer takes four passes of two digits
    // each. A pass that started at the front again would overwrite the digits before it.
    Start(new ValueSource(SQL_VARBINARY, Ansi(), value, false, 1), SQL_C_CHAR, false);
    const Call first = Next(9);
    EXPECT_EQ(std::string("01234567\0", 9), first.bytes);
    EXPECT_TRUE(first.remains);
    const Call second = Next(9);
    EXPECT_EQ(std::string("89ABCDEF\0", 9), second.bytes);
    EXPECT_EQ(8, second.length);

    // Raw binary has no terminator, so all 5 bytes are data. The source gives 3, and the next pass
    // may take only the 2 that still fit.
    Start(new ValueSource(SQL_VARBINARY, Ansi(), value, false, 3), SQL_C_BINARY, true);
    const Call raw = Next(5);
    EXPECT_EQ(value.substr(0, 5), raw.bytes);
    EXPECT_TRUE(raw.remains);
}

// Binary values as hex text into SQL_C_CHAR (UTF-8 here stands for it: one byte
// a digit) and into SQL_C_WCHAR of either width.
class HexPiecesTest : public OutputDataConversionTest, public ::testing::WithParamInterface<EncodingType>
{
protected:
    int16_t CType() const { return GetParam() == Support::ENC_UTF_8 ? SQL_C_CHAR : SQL_C_WCHAR; }
    size_t Width() const { return GetParam() == Support::ENC_UTF_8 ? 1 : SqlwcharTest::Width(GetParam()); }

    // The digits of a piece, up to its terminator (none when there is no terminator
    // within the buffer: "?").
    std::string Digits(const std::string& bytes) const
    {
        // Walks the buffer unit by unit. Each unit is encoded again from its first byte and
        // compared, so a digit with wrong upper bytes shows up as '!' and fails the test.
        const size_t width = Width();
        std::string digits;
        for (size_t at = 0; at + width <= bytes.size(); at += width)
        {
            const std::string unit = bytes.substr(at, width);
            if (unit == std::string(width, '\0'))
            {
                return digits;
            }
            const std::string wide = GetParam() == Support::ENC_UTF_8
                                         ? unit
                                         : Bytes(SqlwcharTest::Encode(std::u32string(1, char32_t(unit[0])), GetParam()));
            digits += wide == unit ? unit[0] : '!';
        }
        // No expected piece contains this mark, so a missing terminator is always a mismatch.
        return "?";
    }
};

INSTANTIATE_TEST_SUITE_P(Targets, HexPiecesTest,
                         ::testing::Values(Support::ENC_UTF_8, Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) {
                             // These names become part of the test names, which GoogleTest limits
                             // to letters, digits and underscores.
                             return std::string(info.param == Support::ENC_UTF_8    ? "Char"
                                                : info.param == Support::ENC_UTF_16LE ? "Utf16"
                                                                                      : "Utf32");
                         });

// Buffers sized in units of the target, terminator included, taken in turn call
// after call: the digits come in whole bytes as ODBC has them (an odd unit
// spare stays unused), except that a buffer with room for one digit only gets
// one, the byte's second digit opening the next piece; each piece but the last
// with SQL_NO_TOTAL, the last with its own length, and nothing after it. A
// buffer with room for the terminator only takes nothing. The same from a
// source that hands out one byte at a time, and with a spare byte in a wide
// buffer, which only its whole units count.
TEST_P(HexPiecesTest, EveryPieceWithRoomForADigitDeliversOne)
{
    // Set before Start, so the converter and the target are built under the encoding being tested.
    // The narrow case keeps the one saved in SetUp.
    kelvra_wstring::s_driverManagerEncoding = GetParam() == Support::ENC_UTF_8 ? m_savedEncoding : GetParam();
    const std::string three("\x01\x23\x45", 3);
    const std::string five("\x01\x23\x45\x67\x89", 5);
    const struct
    {
        std::string value;
        // Used in rotation. For {2, 4} the calls have 2, 4, 2 and 4 units: "0" fits first, then
        // the held "1" and the whole byte 23 make "123", then "4" and "5".
        std::vector<size_t> units;
        // A held digit does not let the next byte be split: with {2, 3, 3} the second call has
        // room for two digits but gives "1" alone, and the third gives "23".
        std::vector<std::string> pieces;
    } rows[] = {
        {three, {2}, {"0", "1", "2", "3", "4", "5"}},
        {three, {3}, {"01", "23", "45"}},
        {three, {4}, {"01", "23", "45"}},
        {three, {2, 4}, {"0", "123", "4", "5"}},
        {three, {4, 2, 4}, {"01", "2", "345"}},
        {three, {2, 3, 3}, {"0", "1", "23", "4", "5"}},
        {three, {1, 1, 7}, {"", "", "012345"}},
        {three, {2, 1, 1, 2}, {"0", "", "", "1", "2", "", "", "3", "4", "", "", "5"}},
        {three, {7}, {"012345"}},
        {three, {64}, {"012345"}},
        {five, {2}, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {five, {5}, {"0123", "4567", "89"}},
        {five, {6}, {"0123", "4567", "89"}},
        {five, {10}, {"01234567", "89"}},
        {five, {11}, {"0123456789"}},
        {std::string("\xAB", 1), {2}, {"A", "B"}},
        {std::string("\xAB", 1), {1, 3}, {"", "AB"}},
        {"", {1}, {""}},
        {"", {2}, {""}},
    };
    const size_t width = Width();
    for (const auto& row : rows)
    {
        for (const int64_t piece : {int64_t(0), int64_t(1)})
        {
            // For narrow targets the width is 1, so both values are 0; for wide ones the larger is
            // one byte short of a unit.
            for (const size_t spare : {size_t(0), width - 1})
            {
                std::string sizes;
                for (const size_t units : row.units)
                {
                    sizes += std::to_string(units) + " ";
                }
                SCOPED_TRACE(::testing::Message() << "value of " << row.value.size() << " bytes, buffers of " << sizes
                                                  << "units, " << spare << " spare, source pieces " << piece);
                Start(new ValueSource(SQL_VARBINARY, Ansi(), row.value, false, piece), CType(), false);
                for (size_t call = 0; call < row.pieces.size(); ++call)
                {
                    const std::string& expected = row.pieces[call];
                    const bool last = call + 1 == row.pieces.size();
                    const Call got = Next(row.units[call % row.units.size()] * width + spare);
                    EXPECT_EQ(expected, Digits(got.bytes)) << "call " << call;
                    // The last length is in bytes: "345" in UTF-16 gives 6, in UTF-32 it gives 12.
                    EXPECT_EQ(last ? static_cast<int64_t>(expected.size() * width) : SQL_NO_TOTAL, got.length)
                        << "call " << call;
                    EXPECT_EQ(!last, got.remains) << "call " << call;
                    EXPECT_EQ(!last, m_converter->GetStrategy()->HasDataRemaining()) << "call " << call;
                }
            }
        }
    }
}

// A bound buffer is written once per row: one digit and SQL_NO_TOTAL, and the
// digit held back goes with the row.
TEST_P(HexPiecesTest, BoundBufferWithRoomForOneDigitGetsTheFirst)
{
    kelvra_wstring::s_driverManagerEncoding = GetParam() == Support::ENC_UTF_8 ? m_savedEncoding : GetParam();
    Start(new ValueSource(SQL_VARBINARY, Ansi(), std::string("\xAB\xCD", 2), false, 0), CType(), true);
    // Each row must start with "A" again. If StartNewValue kept the held digit, the second row
    // would begin with "B".
    for (int row = 0; row < 2; ++row)
    {
        const Call call = Next(2 * Width());
        EXPECT_EQ("A", Digits(call.bytes)) << "row " << row;
        // Unlike bound text, which reports its full length, a split hex byte gives SQL_NO_TOTAL in
        // bound mode too.
        EXPECT_EQ(SQL_NO_TOTAL, call.length);
        EXPECT_TRUE(call.remains);
        m_converter->StartNewValue();
    }
    const Call terminatorOnly = Next(Width());
    EXPECT_EQ("", Digits(terminatorOnly.bytes));
    EXPECT_TRUE(terminatorOnly.remains);
}

// Runs its tests for both widths of SQL_C_WCHAR. The parameter has no effect by itself: each test
// must first store it in the static driver manager encoding.
class WideOutputTest : public OutputDataConversionTest, public ::testing::WithParamInterface<EncodingType>
{
};

INSTANTIATE_TEST_SUITE_P(Widths, WideOutputTest, ::testing::Values(Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<EncodingType>& info) {
                             return std::string(info.param == Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

TEST_P(WideOutputTest, CopiesUseWholeCodeUnits)
{
    kelvra_wstring::s_driverManagerEncoding = GetParam();
    const unsigned width = SqlwcharTest::Width(GetParam());
    const std::string text = Bytes(SqlwcharTest::Encode(U"abcde", GetParam()));
    Start(new ValueSource(SQL_WVARCHAR, GetParam(), text, false, 0), SQL_C_WCHAR, false);

    // An odd buffer: only its whole code units are used.
    const Call first = Next(3 * width + 1);
    EXPECT_EQ(Bytes(SqlwcharTest::Encode(U"ab", GetParam())) + std::string(width, '\0'),
              first.bytes.substr(0, 3 * width));
    // In UTF-16 the buffer has 7 bytes: "ab" and the terminator take 6, and the seventh must keep
    // its fill.
    EXPECT_EQ('\xEE', first.bytes[3 * width]);
    EXPECT_EQ(SQL_NO_TOTAL, first.length);
    const Call rest = Next(10 * width);
    EXPECT_EQ(Bytes(SqlwcharTest::Encode(U"cde", GetParam())), rest.bytes.substr(0, 3 * width));
    EXPECT_EQ(3 * width, static_cast<unsigned>(rest.length));
    EXPECT_FALSE(rest.remains);

    // Room for the terminator only: the probe tells data remains.
    Start(new ValueSource(SQL_WVARCHAR, GetParam(), text, false, 0), SQL_C_WCHAR, false);
    const Call terminatorOnly = Next(width);
    EXPECT_EQ(std::string(width, '\0'), terminatorOnly.bytes);
    EXPECT_EQ(SQL_NO_TOTAL, terminatorOnly.length);
    EXPECT_TRUE(terminatorOnly.remains);
}

TEST_P(WideOutputTest, ReencodesUtf8Text)
{
    kelvra_wstring::s_driverManagerEncoding = GetParam();
    const unsigned width = SqlwcharTest::Width(GetParam());
    const std::u32string text = U"h\u00e9llo w\u00f6rld \U0001F600";
    const std::string expected = Bytes(SqlwcharTest::Encode(text, GetParam()));
    const std::string utf8 = "h\xC3\xA9llo w\xC3\xB6rld \xF0\x9F\x98\x80";

    Start(new ValueSource(SQL_VARCHAR, Support::ENC_UTF_8, utf8, false, 0), SQL_C_WCHAR, true);
    // Six units hold the five characters of the first word and a terminator, in either width.
    const Call bound = Next(6 * width);
    EXPECT_EQ(expected.substr(0, 5 * width), bound.bytes.substr(0, 5 * width));
    // The length is that of the converted text, not of the source: the 18 UTF-8 bytes become 28 in
    // UTF-16, where the last character takes two units, and 52 in UTF-32.
    EXPECT_EQ(static_cast<int64_t>(expected.size()), bound.length);
    EXPECT_TRUE(bound.remains);

    Start(new ValueSource(SQL_VARCHAR, Support::ENC_UTF_8, utf8, false, 0), SQL_C_WCHAR, false);
    std::string gathered;
    Call call;
    int calls = 0;
    do
    {
        call = Next(4 * width);
        // A piece ends at its terminator (a character never splits).
        size_t produced = 0;
        // Counts units up to the terminator instead of assuming a full buffer, as a piece is
        // shorter when the next character does not fit.
        while (produced + width <= call.bytes.size() && call.bytes.substr(produced, width) != std::string(width, '\0'))
        {
            produced += width;
        }
        gathered += call.bytes.substr(0, produced);
        ++calls;
    } while (call.remains && calls < 20);
    // Tells a finished value from a loop that stopped at its limit of 20 calls.
    EXPECT_FALSE(call.remains);
    EXPECT_EQ(expected, gathered);
}

} // namespace
