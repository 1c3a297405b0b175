#include "zorbel/results/ResultSet.h"

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using ZorbelODBC::DELETE_ROW_CONSUME_ALL;
using ZorbelODBC::DELETE_ROW_KEEP_TRAILING;
using Kelvra::Testing::CatchError;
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
    Rows m_rows; // 'D' stands for the delimiter here too
    const char* m_error; // the key raised, or null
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
        const auto withDelimiter = [delimiter](std::string text) {
            for (char& byte : text)
            {
                byte = byte == 'D' ? delimiter : byte;
            }
            return text;
        };
        const std::string text = withDelimiter(c.m_text);
        Rows rows = c.m_rows;
        for (std::vector<std::string>& row : rows)
        {
            for (std::string& field : row)
            {
                field = withDelimiter(field);
            }
        }
        // Exactly as many bytes as the text: an overread shows under ASan.
        std::string owned(text.begin(), text.end());
        owned.shrink_to_fit();
        Kelvra::Testing::RecordingLogger log;
        if (c.m_error != nullptr)
        {
            // Never a reshaped row: an error, and the store as it was.
            EXPECT_EQ(c.m_error, CatchError([&] { store.AddRows(owned, c.m_deleteRow, &log); }).m_key);
            EXPECT_EQ(0u, store.GetRowCount());
            EXPECT_EQ("", store.GetBuffer());
            EXPECT_EQ(text, owned);
            continue;
        }
        EXPECT_EQ(c.m_consumed, store.AddRows(owned, c.m_deleteRow, &log));
        EXPECT_EQ(rows, RowsOf(store)) << "delimiter " << int(delimiter);
        EXPECT_EQ(text, store.GetBuffer());
        ASSERT_FALSE(log.m_lines.empty());
        EXPECT_EQ("DEBUG zorbel::ResultSet::AddRows: Added " + std::to_string(c.m_rows.size()) + " rows.",
                  log.m_lines.back());
    }
}

const DeleteRow KEEP = DELETE_ROW_KEEP_TRAILING;
const DeleteRow ALL = DELETE_ROW_CONSUME_ALL;
const DeleteRow LAST = ZorbelODBC::DELETE_ROW_LAST_RANGE;

const char* const SHAPE = "ZResultRowShape";
const char* const NO_COLUMNS = "ZResultColumnsMissing";

INSTANTIATE_TEST_SUITE_P(
    Lines, ResultSetSplitTest,
    ::testing::Values(
        SplitCase{"TwoFields", 2, "aDb\n", KEEP, 4, {{"a", "b"}}, nullptr},
        SplitCase{"CarriageReturnBeforeLineFeed", 2, "aDb\r\n", KEEP, 5, {{"a", "b"}}, nullptr},
        SplitCase{"TrailingLineHeldBack", 2, "aDb\ncDd", KEEP, 4, {{"a", "b"}}, nullptr},
        SplitCase{"TrailingLineIsARowWhenConsumed", 2, "aDb\ncDd", ALL, 7, {{"a", "b"}, {"c", "d"}}, nullptr},
        SplitCase{"NoLineFeedHeldBack", 2, "aDb", KEEP, 0, {}, nullptr},
        SplitCase{"NoLineFeedConsumedIsARow", 2, "aDb", ALL, 3, {{"a", "b"}}, nullptr},
        SplitCase{"EmptyFields", 2, "D\n", KEEP, 2, {{"", ""}}, nullptr},
        SplitCase{"EndsWithLineFeedKeep", 2, "aDb\ncDd\n", KEEP, 8, {{"a", "b"}, {"c", "d"}}, nullptr},
        SplitCase{"EndsWithLineFeedAll", 2, "aDb\ncDd\n", ALL, 8, {{"a", "b"}, {"c", "d"}}, nullptr},
        // One column: every line is a row, an empty one the empty string.
        SplitCase{"EmptyLinesOfOneColumn", 1, "\n\n\n", ALL, 3, {{""}, {""}, {""}}, nullptr},
        // No separator stands in a row of one column: the delimiter's byte
        // there, at a value's start, middle or end, or alone, is the value's.
        SplitCase{"OneColumnHoldsTheDelimiter", 1, "Dstart\nmiDdle\nendD\r\nD\nDD", ALL, 24,
                  {{"Dstart"}, {"miDdle"}, {"endD"}, {"D"}, {"DD"}}, nullptr},
        SplitCase{"LoneCarriageReturnsAreData", 2, "a\rDb\rc\r\n", KEEP, 8, {{"a\r", "b\rc"}}, nullptr},
        SplitCase{"OnlyCarriageReturn", 1, "\r\n", KEEP, 2, {{""}}, nullptr},
        SplitCase{"NulBytesAreData", 2, std::string("a\0Db\0\n", 6), KEEP, 6,
                  {{std::string("a\0", 2), std::string("b\0", 2)}}, nullptr},
        SplitCase{"FileEndTakesTheUnterminatedLine", 2, "aDb\ncDd", LAST, 7, {{"a", "b"}, {"c", "d"}}, nullptr},
        SplitCase{"FileEndWithLineFeedAddsNothing", 2, "aDb\n", LAST, 4, {{"a", "b"}}, nullptr},
        // Lines whose fields do not match the columns, wherever they stand.
        SplitCase{"ExtraField", 2, "aDb\ncDdDe\n", KEEP, 0, {}, SHAPE},
        SplitCase{"MissingField", 3, "aDbDc\nx\n", KEEP, 0, {}, SHAPE},
        SplitCase{"EmptyLineOfTwoColumns", 2, "\n\naDb\n", KEEP, 0, {}, SHAPE},
        SplitCase{"CarriageReturnAfterAnExtraField", 2, "aDbDc\r\n", KEEP, 0, {}, SHAPE},
        SplitCase{"TrailingLineWithADelimiterAtItsEnd", 2, "aDb\ncDdD", ALL, 0, {}, SHAPE},
        SplitCase{"FileEndShortLine", 3, "aDbDc\nc", LAST, 0, {}, SHAPE},
        SplitCase{"HeldBackLineIsNotJudged", 2, "aDb\ncDdDe", KEEP, 4, {{"a", "b"}}, nullptr},
        // Without columns only line ends are welcome.
        SplitCase{"ColumnlessStoreTakesLineEnds", 0, "\n\r\n", KEEP, 3, {}, nullptr},
        SplitCase{"ColumnlessStoreHoldsBack", 0, "\n\r", KEEP, 1, {}, nullptr},
        SplitCase{"ColumnlessStoreRefusesRows", 0, "aDb\n", ALL, 0, {}, NO_COLUMNS}),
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

// The rules written the plainest way, to check the store against; false for
// a text the store must refuse.
bool ReferenceSplit(const std::string& text, size_t columns, char delimiter, DeleteRow deleteRow, Rows& rows,
                    uint64_t& consumed)
{
    size_t end = text.rfind('\n');
    end = end == std::string::npos ? 0 : end + 1;
    if (deleteRow != KEEP)
    {
        end = text.size();
    }
    consumed = end;
    if (columns == 0)
    {
        return text.find_first_not_of("\r\n") == std::string::npos;
    }
    for (size_t start = 0; start < end;)
    {
        size_t stop = text.find('\n', start);
        const bool lineEnded = stop != std::string::npos && stop < end;
        stop = lineEnded ? stop : end;
        std::string line = text.substr(start, stop - start);
        if (lineEnded && !line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        std::vector<std::string> fields;
        size_t from = 0;
        // A row of one column has no separator.
        for (size_t at; columns > 1 && (at = line.find(delimiter, from)) != std::string::npos; from = at + 1)
        {
            fields.push_back(line.substr(from, at - from));
        }
        fields.push_back(line.substr(from));
        if (fields.size() != columns)
        {
            rows.clear();
            return false;
        }
        rows.push_back(fields);
        start = stop + 1;
    }
    return true;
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
        Rows expected;
        const bool accepted = ReferenceSplit(text, columns, 'D', deleteRow, expected, expectedConsumed);
        std::string owned = text;
        owned.shrink_to_fit();
        uint64_t consumed = 0;
        const bool raised = CatchError([&] { consumed = store.AddRows(owned, deleteRow, &log); }).m_raised;
        if (text.empty())
        {
            EXPECT_EQ(0u, consumed);
            continue;
        }
        EXPECT_EQ(accepted, !raised) << '"' << text << "\" columns " << columns;
        EXPECT_EQ(accepted ? expectedConsumed : 0u, consumed) << '"' << text << "\" columns " << columns;
        EXPECT_EQ(expected, RowsOf(store)) << '"' << text << "\" columns " << columns;
    }
}

} // namespace
