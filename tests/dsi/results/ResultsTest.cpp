/*
 * Drives the real DSIResults list and DSISimpleResultSet base class with a scripted result set
 * that has a row count but no data. The list tests follow the current position and count deletions
 * to see who frees a result. The result-set tests call the public Move, BulkFetch and CloseCursor,
 * which reach the overridden hooks, and then compare the row counter kept by the base class. The
 * rest covers refused operations and the two forms of GetRowCount.
 */
#include "dsi/ExecutedSQLInfo.h"
#include "dsi/exceptions/BadColumnException.h"
#include "dsi/exceptions/DSIException.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "dsi/results/DSIResultSetColumns.h"
#include "dsi/results/DSIResults.h"
#include "dsi/results/DSISimpleResultSet.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <gtest/gtest.h>

#include <sql.h>

#include <functional>

using namespace Kelvra::DSI;
using namespace Kelvra::Support;

namespace {

// A forward-only result of rowCount rows and five integer columns that counts its
// own destruction and cursor closes.
class ScriptedResultSet : public DSISimpleResultSet
{
public:
    // The deletion counter is optional; tests that don't care about ownership leave it null, and
    // the destructor checks for that.
    ScriptedResultSet(uint64_t rowCount, int* deletions = nullptr)
        : m_columns(true), m_rowCount(rowCount), m_position(0), m_deletions(deletions), m_closes(0)
    {
        // Five columns give the data-needed test the valid indexes 0 to 4. The list was created as
        // owning, so it frees them with the result set.
        for (int i = 0; i < 5; ++i)
        {
            m_columns.AddColumn(new DSIResultSetColumn(
                SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(SQL_INTEGER, false, TDW_BUFFER_OWNED),
                new DSIColumnMetadata()));
        }
    }
    ~ScriptedResultSet() override
    {
        if (m_deletions != nullptr)
        {
            ++*m_deletions;
        }
    }

    bool RetrieveData(uint16_t, SqlData*, int64_t, int64_t) override { return false; }
    // With no row count reported, the base class's GetRowCount overloads take their refusal paths,
    // which the last checks of the flags test rely on.
    bool HasRowCount() override { return false; }
    // Points into this object: the caller must not delete it or use it after the result set is
    // gone.
    IColumns* GetSelectColumns() override { return &m_columns; }

    // Exposes the counter of the base class. It is separate from m_position, which is this class's
    // own place in the script.
    uint64_t CurrentRow() const { return m_currentRow; }
    int Closes() const { return m_closes; }
    // Chooses between the bulk fetch scripted here and the base class's default, which refuses.
    bool bulk = false;

protected:
    void DoCloseCursor() override
    {
        ++m_closes;
        // Rewinds the script so that rows can be fetched again after a close; without this the
        // Move after CloseCursor would find no row.
        m_position = 0;
    }
    // Compares the position before advancing it: with 3 rows the calls at positions 0, 1 and 2
    // succeed and the one at 3 fails.
    bool MoveToNextRow() override { return m_position++ < m_rowCount; }
    uint64_t DoBulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors) override
    {
        if (!bulk)
        {
            return DSISimpleResultSet::DoBulkFetch(rowsetSize, processors);
        }
        // Takes the smaller of the rows left and the rowset size. For 25 rows in sets of 10, the
        // calls return 10, 10, 5 and then 0.
        const uint64_t left = m_rowCount - m_position;
        const uint64_t rows = left < rowsetSize ? left : rowsetSize;
        m_position += rows;
        return rows;
    }

private:
    DSIResultSetColumns m_columns;
    uint64_t m_rowCount;
    uint64_t m_position;
    int* m_deletions;
    int m_closes;
};

// A null param means the error must carry no parameters; otherwise it must carry exactly one with
// this text.
void ExpectDSIError(const std::function<void()>& action, const char* key, const char* param)
{
    try
    {
        action();
        ADD_FAILURE() << "no error, expected " << key;
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, e.GetStateKey());
        EXPECT_EQ(DSI_ERROR, e.GetComponentId());
        EXPECT_EQ(kelvra_wstring(key), e.GetMessageKeyOrText());
        if (param == nullptr)
        {
            EXPECT_TRUE(e.GetMessageParams().empty());
        }
        else
        {
            ASSERT_EQ(1u, e.GetMessageParams().size());
            EXPECT_EQ(kelvra_wstring(param), e.GetMessageParams()[0]);
        }
    }
}

} // namespace

TEST(DSIResultsTest, PositionNextResetAndErase)
{
    int deletions = 0;
    {
        std::vector<IResult*> taken = {new ScriptedResultSet(0, &deletions), new ScriptedResultSet(0, &deletions),
                                       new ScriptedResultSet(0, &deletions)};
        // The pointers are copied out first because the list's constructor empties the vector as
        // it takes over the results.
        IResult* first = taken[0];
        IResult* second = taken[1];
        IResult* third = taken[2];
        DSIResults results(taken);
        EXPECT_TRUE(taken.empty());
        EXPECT_EQ(3, results.GetResultsCount());
        EXPECT_EQ(first, results.GetCurrentResult());
        EXPECT_TRUE(results.Next());
        EXPECT_EQ(second, results.GetCurrentResult());
        results.EraseResult(1);  // the current one: the next moves into its place
        EXPECT_EQ(1, deletions);
        EXPECT_EQ(third, results.GetCurrentResult());
        // Two results remain, at indexes 0 and 1, so index 2 is out of range and must be ignored
        // without an error.
        results.EraseResult(2);  // at the count: nothing
        EXPECT_EQ(2, results.GetResultsCount());
        // Stepping beyond the last result moves off the list: the current result becomes null and
        // further calls keep failing until Reset.
        EXPECT_FALSE(results.Next());
        EXPECT_EQ(nullptr, results.GetCurrentResult());
        EXPECT_FALSE(results.Next());
        results.Reset();
        EXPECT_EQ(first, results.GetCurrentResult());
        results.AddResult(AutoPtr<IResult>(new ScriptedResultSet(0, &deletions)));
        EXPECT_EQ(3, results.GetResultsCount());
    }
    // Three results from the vector and one added later: EraseResult deleted one, the list's
    // destructor the other three.
    EXPECT_EQ(4, deletions);

    DSIResults single;
    single.AddResult(new ScriptedResultSet(0, &deletions));
    EXPECT_FALSE(single.Next());
    EXPECT_EQ(nullptr, single.GetCurrentResult());
    EXPECT_FALSE(single.Next());
    single.Clear();
    // The counter runs on from 4. The list is still alive here, so it was Clear that deleted the
    // result.
    EXPECT_EQ(5, deletions);
    EXPECT_EQ(0, single.GetResultsCount());
}

// The counter is zero-based: the first successful Move gives 0, and the failing Move after the
// last of 3 rows leaves it at 3, one past the end.
TEST(DSISimpleResultSetTest, RowCounterWithMoveAndClose)
{
    ScriptedResultSet result(3);
    EXPECT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(0u, result.CurrentRow());
    EXPECT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(2u, result.CurrentRow());
    EXPECT_FALSE(result.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(3u, result.CurrentRow());
    // A refused direction must throw before anything moves, so the counter still reads 3
    // afterwards.
    ExpectDSIError([&] { result.Move(static_cast<DSIDirection>(1), 0); }, "ResultSetTraverseDirNotSupported", "1");
    EXPECT_EQ(3u, result.CurrentRow());
    result.CloseCursor();
    EXPECT_EQ(1, result.Closes());
    EXPECT_TRUE(result.Move(DSI_DIR_NEXT_ROW, 0));
    EXPECT_EQ(0u, result.CurrentRow());
}

// After a bulk fetch the counter stands on the last row delivered: 9, 19, then 24 for the short
// set of 5. An empty fetch moves it to 25, past the end, as a failing Move does.
TEST(DSISimpleResultSetTest, RowCounterWithBulkFetch)
{
    ScriptedResultSet result(25);
    result.bulk = true;
    std::vector<IBulkProcessor*> processors;
    EXPECT_EQ(10u, result.BulkFetch(10, processors));
    EXPECT_EQ(9u, result.CurrentRow());
    EXPECT_EQ(10u, result.BulkFetch(10, processors));
    EXPECT_EQ(19u, result.CurrentRow());
    EXPECT_EQ(5u, result.BulkFetch(10, processors));
    EXPECT_EQ(24u, result.CurrentRow());
    EXPECT_EQ(0u, result.BulkFetch(10, processors));
    EXPECT_EQ(25u, result.CurrentRow());

    ScriptedResultSet plain(5);
    ExpectDSIError([&] { plain.BulkFetch(10, processors); }, "FuncNotSupported", nullptr);
}

TEST(DSISimpleResultSetTest, DataNeededFlagsAndRefusals)
{
    ScriptedResultSet result(1);
    for (uint16_t column = 0; column < 5; ++column)
    {
        EXPECT_FALSE(result.GetDataNeeded(column));
    }
    result.SetDataNeeded(3, true);
    EXPECT_TRUE(result.GetDataNeeded(3));
    EXPECT_FALSE(result.GetDataNeeded(4));
    // There are only five columns, yet asking about index 40 answers false and does not throw.
    EXPECT_FALSE(result.GetDataNeeded(40));
    result.SetDataNeeded(3, false);
    EXPECT_FALSE(result.GetDataNeeded(3));

    EXPECT_EQ(DSI_RESULT_SET, result.GetResultType());
    EXPECT_EQ(0, result.GetExecutedSQLInfo().GetCode());
    EXPECT_TRUE(result.GetExecutedSQLInfo().GetDescription().IsNull());
    EXPECT_THROW(result.SetCursorType(2), DSIException);
    EXPECT_FALSE(result.IsBulkFetchSupported({0, 1}));
    // Cursor type 0 is accepted, while 1 and 2 are refused with an exception.
    result.SetCursorType(0);
    result.SetFetchRowsetSize(100);
    ExpectDSIError([&] { result.SetCursorType(1); }, "CursorTypeNotSupported", "1");
    ExpectDSIError([&] { result.MarkCell(0); }, "CellmarkingNotSupported", nullptr);

    // A start value that shows whether the output is touched: when no count is known, the call
    // returns false and leaves 77 in place.
    uint64_t count = 77;
    EXPECT_FALSE(result.GetRowCount(count));
    EXPECT_EQ(77u, count);
    try
    {
        // This overload has no way to return "unknown", so it throws instead.
        result.GetRowCount();
        ADD_FAILURE();
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidOperation"), e.GetMessageKeyOrText());
    }
}

namespace {

// Reports a row count of its own choosing while the script underneath has no rows, so the count
// can be tested without fetching.
class CountingResult : public ScriptedResultSet
{
public:
    explicit CountingResult(uint64_t rows) : ScriptedResultSet(0), m_rows(rows) {}
    bool HasRowCount() override { return true; }
    // Overriding this overload hides the base class's other GetRowCount by C++ name lookup; the
    // using declaration below brings it back for the tests.
    uint64_t GetRowCount() override { return m_rows; }
    using ScriptedResultSet::GetRowCount;

private:
    uint64_t m_rows;
};

} // namespace

TEST(DSISimpleResultSetTest, RowCountDefaults)
{
    CountingResult known(12);
    uint64_t count = 0;
    EXPECT_TRUE(known.GetRowCount(count));
    EXPECT_EQ(12u, count);
    // A value with all bits set stands for an unknown count: the call returns false and count
    // keeps its 5, although HasRowCount says true.
    CountingResult unknown(~0ull);
    count = 5;
    EXPECT_FALSE(unknown.GetRowCount(count));
    EXPECT_EQ(5u, count);
}
