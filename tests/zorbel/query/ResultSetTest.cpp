#include "zorbel/query/ResultSet.h"

#include "testlib/RecordingLogger.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using ZorbelODBC::DELETE_ROW_CONSUME_ALL;
using ZorbelODBC::DELETE_ROW_KEEP_TRAILING;
using ZorbelODBC::DeleteRow;
using zorbel::ResultSet;

namespace {

typedef std::vector<std::vector<std::string> > Rows;

ResultSet MakeStore(size_t columns, char delimiter)
{
    ResultSet store;
    store.SetDelimiter(delimiter);
    for (size_t c = 0; c < columns; ++c)
    {
        store.AddColumn("c" + std::to_string(c), "string");
    }
    return store;
}

Rows RowsOf(const ResultSet& store)
{
    Rows rows;
    for (size_t r = 0; r < store.GetRowCount(); ++r)
    {
        std::vector<std::string> row;
        for (size_t c = 0; c < store.GetColumnCount(); ++c)
        {
            const ResultSet::Field& field = store.GetField(r, c);
            EXPECT_LE(field.m_offset + field.m_length, store.GetBuffer().size());
            row.push_back(store.GetBuffer().substr(field.m_offset, field.m_length));
        }
        rows.push_back(row);
    }
    return rows;
}

struct SplitCase
{
    const char* m_name;
    size_t m_columns;
    std::string m_text; // 'D' stands for the delimiter
    DeleteRow m_deleteRow;
    uint64_t m_consumed;
    Rows m_rows;
};

void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << c.m_name;
}

class ResultSetSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(ResultSetSplitTest, RowsAndConsumedBytes)
{
    const SplitCase& c = GetParam();
    for (char delimiter : {'\t', '\x01'})
    {
        ResultSet store = MakeStore(c.m_columns, delimiter);
        std::string text = c.m_text;
        for (char& byte : text)
        {
            byte = byte == 'D' ? delimiter : byte;
        }
        // Exactly as many bytes as the text: an overread shows under ASan.
        std::string owned(text.begin(), text.end());
        owned.shrink_to_fit();
        Kelvra::Testing::RecordingLogger log;
        EXPECT_EQ(c.m_consumed, store.AddRows(owned, c.m_deleteRow, &log));
        EXPECT_EQ(c.m_rows, RowsOf(store)) << "delimiter " << int(delimiter);
        EXPECT_EQ(text, store.GetBuffer());
        ASSERT_FALSE(log.m_lines.empty());
        EXPECT_EQ("DEBUG zorbel::ResultSet::AddRows: Added " + std::to_string(c.m_rows.size()) + " rows.",
                  log.m_lines.back());
    }
}

const DeleteRow KEEP = DELETE_ROW_KEEP_TRAILING;
const DeleteRow ALL = DELETE_ROW_CONSUME_ALL;
const DeleteRow LAST = ZorbelODBC::DELETE_ROW_LAST_RANGE;

INSTANTIATE_TEST_SUITE_P(
    Lines, ResultSetSplitTest,
    ::testing::Values(
        SplitCase{"TwoFields", 2, "aDb\n", KEEP, 4, {{"a", "b"}}},
        SplitCase{"CarriageReturnBeforeLineFeed", 2, "aDb\r\n", KEEP, 5, {{"a", "b"}}},
        SplitCase{"TrailingLineHeldBack", 2, "aDb\ncDd", KEEP, 4, {{"a", "b"}}},
        SplitCase{"TrailingLineDroppedWhenConsumed", 2, "aDb\ncDd", ALL, 7, {{"a", "b"}}},
        SplitCase{"TrailingLineWithEveryFieldEnded", 2, "aDb\ncDdD", ALL, 8, {{"a", "b"}, {"c", "d"}}},
        SplitCase{"NoLineFeedHeldBack", 2, "aDb", KEEP, 0, {}},
        SplitCase{"NoLineFeedConsumed", 2, "aDb", ALL, 3, {}},
        SplitCase{"EmptyFields", 2, "D\n", KEEP, 2, {{"", ""}}},
        SplitCase{"EndsWithLineFeedKeep", 2, "aDb\ncDd\n", KEEP, 8, {{"a", "b"}, {"c", "d"}}},
        SplitCase{"EndsWithLineFeedAll", 2, "aDb\ncDd\n", ALL, 8, {{"a", "b"}, {"c", "d"}}},
        // Beyond the Part's nine: extra, short and column-less lines.
        SplitCase{"ExtraFieldsIgnored", 2, "aDbDcDd\nx\n", KEEP, 10, {{"a", "b"}, {"x", ""}}},
        SplitCase{"ShortLineStartsEmpty", 3, "aDbDc\nx\n", KEEP, 8, {{"a", "b", "c"}, {"x", "", ""}}},
        SplitCase{"EmptyLines", 2, "\n\naDb\n", KEEP, 6, {{"", ""}, {"", ""}, {"a", "b"}}},
        SplitCase{"LoneCarriageReturnsAreData", 2, "a\rDb\rc\r\n", KEEP, 8, {{"a\r", "b\rc"}}},
        SplitCase{"CarriageReturnInExtraField", 1, "aDb\r\n", KEEP, 5, {{"a"}}},
        SplitCase{"OnlyCarriageReturn", 1, "\r\n", KEEP, 2, {{""}}},
        SplitCase{"NulBytesAreData", 2, std::string("a\0Db\0\n", 6), KEEP, 6,
                  {{std::string("a\0", 2), std::string("b\0", 2)}}},
        SplitCase{"TrailingLineWithTooManyFields", 2, "aDb\ncDdDeD", ALL, 10, {{"a", "b"}}},
        SplitCase{"ColumnlessStoreKeepsNoRows", 0, "aDb\ncDd\n", KEEP, 8, {}},
        SplitCase{"ColumnlessStoreHoldsBack", 0, "aDb\ncDd", KEEP, 4, {}},
        SplitCase{"FileEndTakesTheUnterminatedLine", 2, "aDb\ncDd", LAST, 7, {{"a", "b"}, {"c", "d"}}},
        SplitCase{"FileEndWithLineFeedAddsNothing", 2, "aDb\n", LAST, 4, {{"a", "b"}}},
        SplitCase{"FileEndShortLine", 3, "aDb\nc", LAST, 5, {{"a", "b", ""}, {"c", "", ""}}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.m_name); });

TEST(ResultSetTest, EmptyTextKeepsThePreviousBuffer)
{
    ResultSet store = MakeStore(2, '\t');
    Kelvra::Testing::RecordingLogger log;
    std::string first = "a\tb\n";
    ASSERT_EQ(4u, store.AddRows(first, KEEP, &log));
    EXPECT_EQ("", first); // the caller gets the previous (empty) buffer back
    std::string empty;
    EXPECT_EQ(0u, store.AddRows(empty, ALL, &log));
    EXPECT_EQ("DEBUG zorbel::ResultSet::AddRows: No rows to add.", log.m_lines.back());
    EXPECT_EQ("a\tb\n", store.GetBuffer());
    EXPECT_EQ(1u, store.GetRowCount());
}

// Clearing drops the chunk's text at once, so that it is never held beside
// the next chunk while that one downloads.
TEST(ResultSetTest, ClearedStoreIsReusedForTheNextChunk)
{
    ResultSet store = MakeStore(2, '\x01');
    Kelvra::Testing::RecordingLogger log;
    std::string chunk = "a\x01" "b\nc\x01" "d\n";
    store.AddRows(chunk, KEEP, &log);
    store.ClearRows();
    EXPECT_EQ(0u, store.GetRowCount());
    EXPECT_EQ(std::string().capacity(), store.GetBuffer().capacity());
    std::string next = "e\x01" "f\n";
    store.AddRows(next, KEEP, &log);
    EXPECT_EQ(Rows({{"e", "f"}}), RowsOf(store));
    EXPECT_EQ("", next);
}

// The rules written the plainest way, to check the store against.
Rows ReferenceSplit(const std::string& text, size_t columns, char delimiter, DeleteRow deleteRow, uint64_t& consumed)
{
    Rows rows;
    size_t start = 0;
    consumed = 0;
    while (true)
    {
        const size_t lineFeed = text.find('\n', start);
        if (lineFeed == std::string::npos)
        {
            break;
        }
        std::string line = text.substr(start, lineFeed - start);
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::vector<std::string> fields;
        size_t from = 0;
        while (true)
        {
            const size_t at = line.find(delimiter, from);
            fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos)
            {
                break;
            }
            from = at + 1;
        }
        fields.resize(columns);
        if (columns > 0)
        {
            rows.push_back(fields);
        }
        start = lineFeed + 1;
        consumed = start;
    }
    if (deleteRow == ALL || (!text.empty() && text.back() == '\n'))
    {
        consumed = text.size();
        const std::string rest = text.substr(start);
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t at; (at = rest.find(delimiter, from)) != std::string::npos; from = at + 1)
        {
            fields.push_back(rest.substr(from, at - from));
        }
        if (columns > 0 && fields.size() == columns)
        {
            rows.push_back(fields);
        }
    }
    return rows;
}

TEST(ResultSetTest, SeededRandomTextsSplitLikeTheReference)
{
    std::mt19937 random(20240601);
    const char alphabet[] = {'a', 'D', '\r', '\n'};
    Kelvra::Testing::RecordingLogger log(Kelvra::Support::LOG_OFF);
    for (int round = 0; round < 3000; ++round)
    {
        const size_t columns = random() % 4;
        std::string text(random() % 24, ' ');
        for (char& byte : text)
        {
            byte = alphabet[random() % 4];
        }
        const DeleteRow deleteRow = random() % 2 ? ALL : KEEP;
        ResultSet store = MakeStore(columns, 'D');
        uint64_t expectedConsumed = 0;
        const Rows expected = ReferenceSplit(text, columns, 'D', deleteRow, expectedConsumed);
        std::string owned = text;
        owned.shrink_to_fit();
        const uint64_t consumed = store.AddRows(owned, deleteRow, &log);
        if (text.empty())
        {
            EXPECT_EQ(0u, consumed);
            continue;
        }
        EXPECT_EQ(expectedConsumed, consumed) << '"' << text << "\" columns " << columns;
        EXPECT_EQ(expected, RowsOf(store)) << '"' << text << "\" columns " << columns;
    }
}

} // namespace
