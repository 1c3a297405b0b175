// Data sent at execution time piece by piece: the order rules, text streamed
// and re-encoded through a staging buffer of the push chunk size (characters
// split across pieces included), other values converted per piece, and the
// column size counted in characters.

#include "ParametersFixture.h"

#include "dsi/exceptions/BadDefaultParamException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/parameters/ParamDataPusher.h"
#include "support/types/SqlTypeMetadata.h"
#include "testlib/dsi/ScriptedQueryExecutor.h"

#include <memory>

using namespace ParametersTest;
using Kelvra::ODBC::ParamDataPusher;
using Kelvra::Testing::PushedPiece;

namespace {

// Start prepares parameter 1, Put sends one piece of its value, and Flush ends the value. The
// pusher hands finished pieces to m_executor, and the tests read them back from
// m_executor.m_pushed. Errors come back as Raised values, so a test can go on after a refused
// piece.
class PusherTest : public ParametersFixture
{
protected:
    /// Parameter 1 bound for data at execution, made current.
    void Start(SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN columnSize, uint32_t chunkSize = 65532,
               Support::EncodingType columnEncoding = Support::ENC_UTF_8)
    {
        // Both addresses are of members, because a binding keeps pointers rather than values: the
        // indicator that asks for data at execution has to stay alive after Start returns. No text
        // is read from m_token; the value arrives only through PutData.
        Bind(1, SQL_PARAM_INPUT, cType, sqlType, columnSize, &m_token, 0, &m_dataAtExec);
        // Has to follow Bind, which creates record 1 of the implementation descriptor.
        Ipd().GetRecord(1)->GetMetadata().SetEncoding(columnEncoding);
        // Each Start makes a new pusher but keeps m_executor, so in a test that calls Start twice
        // the pieces of the first round are still in m_pushed.
        m_pusher.reset(new ParamDataPusher(*m_statement, m_executor, chunkSize));
        // The first argument is the row reported through the rows-processed pointer, the second
        // the row that goes with each pushed piece, the third the parameter. The three are equal
        // here; RowsProcessedShowsTheRowBeingSupplied tells the first two apart.
        m_pusher->SetNeedDataValueInfo(1, 1, 1);
    }
    Raised Put(const std::string& bytes, SQLLEN length)
    {
        // The length is passed apart from the bytes, so a test can send SQL_NTS, SQL_NULL_DATA or
        // an invalid length with the same data. The cast is needed because PutData takes a pointer
        // to non-const data.
        return Capture([&] { m_pusher->PutData(const_cast<char*>(bytes.data()), length); });
    }
    Raised Put(const std::string& bytes) { return Put(bytes, static_cast<SQLLEN>(bytes.size())); }
    Raised Flush()
    {
        // Text that has not filled a chunk is pushed only here, so a streamed value is complete
        // only after this call.
        return Capture([&] { m_pusher->FlushWStreamData(); });
    }
    std::vector<std::string> Pieces() const
    {
        std::vector<std::string> pieces;
        for (const PushedPiece& piece : m_executor.m_pushed)
        {
            pieces.push_back(piece.bytes);
        }
        return pieces;
    }

    int m_token = 0;
    SQLLEN m_dataAtExec = SQL_DATA_AT_EXEC;
    // Declared before m_pusher, so that the pusher working on it is destroyed first.
    Testing::ScriptedQueryExecutor m_executor;
    std::unique_ptr<ParamDataPusher> m_pusher;
};

TEST_F(PusherTest, LongTextGoesInFullChunksAndTheTailAtTheFlush)
{
    Start(SQL_C_CHAR, SQL_LONGVARCHAR, 0);
    const std::string value(100000, 'q');
    EXPECT_EQ("", Put(value).state);
    // Of the 100000 bytes only one full chunk of 65532 leaves during PutData; the other 100000 -
    // 65532 = 34468 wait in the staging buffer.
    ASSERT_EQ(1u, m_executor.m_pushed.size());
    EXPECT_EQ(65532u, m_executor.m_pushed[0].bytes.size());
    EXPECT_EQ(1u, m_executor.m_pushed[0].processedRow);
    EXPECT_EQ("", Flush().state);
    ASSERT_EQ(2u, m_executor.m_pushed.size());
    EXPECT_EQ(34468u, m_executor.m_pushed[1].bytes.size());
    // Pushed values are keyed by row and parameter number, in that order.
    EXPECT_EQ(1u, m_pusher->GetPushedValues().count(std::make_pair(uint64_t(1), uint16_t(1))));
}

// An empty string is still a value: the flush has to push one piece of zero bytes, or the
// parameter would get nothing at all.
TEST_F(PusherTest, EmptyPieceWaitsForTheFlush)
{
    Start(SQL_C_CHAR, SQL_VARCHAR, 10);
    EXPECT_EQ("", Put("").state);
    EXPECT_TRUE(m_executor.m_pushed.empty());
    EXPECT_EQ("", Flush().state);
    EXPECT_EQ(std::vector<std::string>{""}, Pieces());
}

struct SizeCase
{
    const char* name;
    std::vector<std::string> pieces;
    SQLULEN columnSize;
    // The SQLSTATE of the piece that fails (by index), or of the flush (index = pieces).
    size_t failingStep;
    // Empty when no step is expected to fail.
    const char* state;
};

// Larger than any step index the loop reaches, so it matches no step; the cases have two pieces,
// and their last step is 2, the flush.
const size_t NONE = 99;

// Sizes count characters of the column, whatever bytes they take.
const SizeCase SIZE_CASES[] = {
    {"ElevenBytesForTen", {"abcdef", "ghijk"}, 10, 2, "22001"},
    {"TenBytesForTen", {"abcdef", "ghij"}, 10, NONE, ""},
    {"FiveThreeByteCharactersForFive", {"\u20ac\u20ac\u20ac", "\u20ac\u20ac"}, 5, NONE, ""},
    {"SixThreeByteCharactersForFive", {"\u20ac\u20ac\u20ac", "\u20ac\u20ac\u20ac"}, 5, 1, "22001"},
    {"NoSizeNoLimit", {std::string(300, 'x'), std::string(300, 'y')}, 0, NONE, ""},
};

class TextSizeTest : public PusherTest, public ::testing::WithParamInterface<SizeCase>
{
};

// The staging buffer of 16 bytes decides when an excess is noticed. Eleven ASCII bytes for a
// column of 10 still fit in it, so the error comes at the flush, step 2. Six euro signs take 18
// bytes and overrun it, so the second piece, step 1, already fails. Five of them take 15 bytes and
// pass, which a count of bytes against 5 would refuse.
TEST_P(TextSizeTest, CountsCharactersAgainstTheColumn)
{
    const SizeCase& c = GetParam();
    Start(SQL_C_CHAR, SQL_VARCHAR, c.columnSize, 16);
    std::string all;
    for (size_t step = 0; step <= c.pieces.size(); ++step)
    {
        // The step after the last piece is the flush, hence the loop bound of <= size().
        const Raised raised = step < c.pieces.size() ? Put(c.pieces[step]) : Flush();
        if (step < c.pieces.size())
        {
            all += c.pieces[step];
        }
        EXPECT_EQ(step == c.failingStep ? std::string(c.state) : std::string(), raised.state) << "step " << step;
        // After the expected error the value is abandoned, so neither the later steps nor the
        // comparison of pushed bytes apply.
        if (!raised.state.empty())
        {
            EXPECT_EQ(1, raised.row);
            EXPECT_EQ(1, raised.column);
            return;
        }
    }
    std::string pushed;
    for (const std::string& piece : Pieces())
    {
        EXPECT_LE(piece.size(), 16u);
        pushed += piece;
    }
    // Where the cuts fall is left open; only the joined bytes and the limit of 16 per piece
    // matter.
    EXPECT_EQ(all, pushed);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeTest, ::testing::ValuesIn(SIZE_CASES),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

class SplitCharacterTest : public PusherTest, public ::testing::WithParamInterface<Support::EncodingType>
{
};

// A character cut between two pieces of UTF-8, re-encoded into a wide column
// through a staging buffer smaller than the value.
TEST_P(SplitCharacterTest, ReencodesAcrossPieces)
{
    // Column size 0 sets no limit, so only the re-encoding is tested. The result takes 14 bytes in
    // UTF-16 and 24 in UTF-32, both more than the 8-byte chunk.
    Start(SQL_C_CHAR, SQL_WVARCHAR, 0, 8, GetParam());
    // Ends after two of the three bytes of U+20AC; the \xAC that completes it opens the next
    // piece, which in turn ends after two of the four bytes of U+1D11E.
    EXPECT_EQ("", Put("h\xE2\x82").state);
    EXPECT_EQ("", Put("\xACllo\xF0\x9D").state);
    EXPECT_EQ("", Put("\x84\x9E").state);
    EXPECT_EQ("", Flush().state);
    std::string pushed;
    for (const std::string& piece : Pieces())
    {
        EXPECT_LE(piece.size(), 8u);
        pushed += piece;
    }
    EXPECT_EQ(WideBytes(U"h\u20acllo\U0001D11E", GetParam()), pushed);
}

INSTANTIATE_TEST_SUITE_P(Targets, SplitCharacterTest, ::testing::Values(Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<Support::EncodingType>& info) {
                             return std::string(info.param == Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

class WideSourcePiecesTest : public PusherTest, public ::testing::WithParamInterface<Support::EncodingType>
{
};

TEST_P(WideSourcePiecesTest, ReencodesDriverManagerText)
{
    // Set after SetUp has connected, which encoded its connection string under the previous value,
    // and before any text is put.
    Support::kelvra_wstring::s_driverManagerEncoding = GetParam();
    // The value has exactly four characters, though it takes 9 bytes in UTF-8 and, in UTF-16, five
    // code units: U+1D11E must count once.
    Start(SQL_C_WCHAR, SQL_VARCHAR, 4);
    EXPECT_EQ("", Put(WideBytes(U"\u00e9t", GetParam())).state);
    // With SQL_NTS the end is found at the terminator. Four zero bytes make a whole terminator for
    // either width, two or four bytes per unit.
    EXPECT_EQ("", Put(WideBytes(U"\u00e9\U0001D11E", GetParam()) + std::string(4, '\0'), SQL_NTS).state);
    EXPECT_EQ("", Flush().state);
    EXPECT_EQ(std::vector<std::string>{"\u00e9t\u00e9\U0001D11E"}, Pieces());
}

INSTANTIATE_TEST_SUITE_P(Widths, WideSourcePiecesTest, ::testing::Values(Support::ENC_UTF_16LE, Support::ENC_UTF_32LE),
                         [](const ::testing::TestParamInfo<Support::EncodingType>& info) {
                             return std::string(info.param == Support::ENC_UTF_16LE ? "Utf16" : "Utf32");
                         });

struct OrderCase
{
    const char* name;
    SQLSMALLINT cType;
    SQLSMALLINT sqlType;
    // The first piece's length (data is always given).
    SQLLEN first;
    // When false, the second call passes a null pointer with the length below.
    bool secondHasData;
    SQLLEN second;
    const char* state;
    const char* key;
};

const char* const NON_CHAR = "SendNonCharBinaryConcatData";
// Covers more than pieces after a NULL or default: the table also expects it for a NULL, or a null
// pointer, that follows text.
const char* const AFTER_NULL = "SendConcatDataForDefaultOrNullParam";

// A number may come in one piece only, and a NULL uses up that piece too. Text and binary may go
// on with further data, but a NULL or default value cannot be part of a concatenation, whichever
// side it stands on.
const OrderCase ORDER_CASES[] = {
    {"NumberTwice", SQL_C_SLONG, SQL_INTEGER, 4, true, 4, "HY019", NON_CHAR},
    {"NumberAfterNull", SQL_C_SLONG, SQL_INTEGER, SQL_NULL_DATA, true, 4, "HY019", NON_CHAR},
    {"NumberThenNoData", SQL_C_SLONG, SQL_INTEGER, 4, false, 4, "HY019", NON_CHAR},
    {"TextAfterNull", SQL_C_CHAR, SQL_VARCHAR, SQL_NULL_DATA, true, 2, "HY020", AFTER_NULL},
    {"TextAfterDefault", SQL_C_CHAR, SQL_VARCHAR, SQL_DEFAULT_PARAM, true, 2, "HY020", AFTER_NULL},
    {"TextThenNoData", SQL_C_CHAR, SQL_VARCHAR, 2, false, 2, "HY020", AFTER_NULL},
    {"TextThenNull", SQL_C_CHAR, SQL_VARCHAR, 2, true, SQL_NULL_DATA, "HY020", AFTER_NULL},
    {"TextThenText", SQL_C_CHAR, SQL_VARCHAR, 2, true, 2, "", ""},
    {"BinaryThenBinary", SQL_C_BINARY, SQL_VARBINARY, 2, true, 2, "", ""},
};

class PieceOrderTest : public PusherTest, public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(PieceOrderTest, RefusesPiecesOdbcForbids)
{
    const OrderCase& c = GetParam();
    Start(c.cType, c.sqlType, 20);
    SQLINTEGER number = 7;
    char text[4] = "ab";
    void* data = c.cType == SQL_C_SLONG ? static_cast<void*>(&number) : static_cast<void*>(text);
    EXPECT_EQ("", Capture([&] { m_pusher->PutData(data, c.first); }).state);
    const Raised raised = Capture([&] { m_pusher->PutData(c.secondHasData ? data : nullptr, c.second); });
    EXPECT_EQ(c.state, raised.state);
    EXPECT_EQ(c.key, raised.key);
    // An accepted second piece leaves row and column at the -1 of Raised, so they are compared
    // only for errors.
    if (*c.state != '\0')
    {
        EXPECT_EQ(1, raised.row);
        EXPECT_EQ(1, raised.column);
    }
}

INSTANTIATE_TEST_SUITE_P(Order, PieceOrderTest, ::testing::ValuesIn(ORDER_CASES),
                         [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

// Values that are converted rather than streamed do not wait for a flush: each PutData pushes at
// once, and so does a NULL for a text column.
TEST_F(PusherTest, ConvertedPiecesArePushedOneByOne)
{
    Start(SQL_C_SLONG, SQL_VARCHAR, 0);
    SQLINTEGER number = -42;
    // Length 0 is no obstacle for a fixed-size C type; the whole integer is read.
    EXPECT_EQ("", Capture([&] { m_pusher->PutData(&number, 0); }).state);
    ASSERT_EQ(1u, m_executor.m_pushed.size());
    EXPECT_EQ("-42", m_executor.m_pushed[0].bytes);

    Start(SQL_C_CHAR, SQL_VARCHAR, 5);
    EXPECT_EQ("", Put("", SQL_NULL_DATA).state);
    ASSERT_EQ(2u, m_executor.m_pushed.size());
    EXPECT_TRUE(m_executor.m_pushed[1].isNull);
}

// The count runs over the pieces: 3 bytes fit in 4, then 3 + 2 = 5 do not. The piece that exceeds
// the size is not pushed even in part, while the earlier one has already gone out.
TEST_F(PusherTest, BinaryColumnSizeCountsBytesOverAllPieces)
{
    Start(SQL_C_BINARY, SQL_VARBINARY, 4);
    EXPECT_EQ("", Put("\x01\x02\x03").state);
    const Raised raised = Put("\x04\x05");
    EXPECT_EQ("22001", raised.state);
    EXPECT_EQ(std::vector<std::string>{"\x01\x02\x03"}, Pieces());
}

TEST_F(PusherTest, InvalidPieceLengthIsRefused)
{
    Start(SQL_C_CHAR, SQL_VARCHAR, 5);
    const Raised raised = Put("abc", -7);
    EXPECT_EQ("HY090", raised.state);
    EXPECT_EQ("InvalidStrOrBuffLen", raised.key);
}

TEST_F(PusherTest, RefusedDefaultValueIsInvalidUseOfDefault)
{
    Start(SQL_C_SLONG, SQL_INTEGER, 0);
    // Stands in for a data store that refuses defaults. It throws only if the source is marked as
    // default, so 07S01 also proves that the mark reached the executor.
    m_executor.m_pushHook = [](uint64_t, DSI::IParameterSource* source) {
        if (source->IsInputDefaultValue())
        {
            throw DSI::BadDefaultParamException(Support::kelvra_wstring("InvalidStrOrBuffLen"), 1, 1);
        }
    };
    EXPECT_EQ("07S01", Put("", SQL_DEFAULT_PARAM).state);
}

TEST_F(PusherTest, RowsProcessedShowsTheRowBeingSupplied)
{
    SQLULEN processed = 0;
    SetAttrPointer(SQL_ATTR_PARAMS_PROCESSED_PTR, &processed);
    Start(SQL_C_CHAR, SQL_VARCHAR, 5);
    // Application row 3 as the second processed row, as happens when one earlier row is ignored.
    // The application sees 3, before any data is put; the executor gets 2.
    m_pusher->SetNeedDataValueInfo(3, 2, 1);
    EXPECT_EQ(3u, processed);
    EXPECT_EQ("", Put("ab").state);
    EXPECT_EQ("", Flush().state);
    ASSERT_EQ(1u, m_executor.m_pushed.size());
    EXPECT_EQ(2u, m_executor.m_pushed[0].processedRow);
}

} // namespace
