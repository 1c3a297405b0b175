// The runs of processed rows, the mapping from set index to application row,
// and the status array read and written in the data store's terms.

#include "ParametersFixture.h"

#include "odbc/parameters/ParameterSetStatusSet.h"

#include <memory>

using namespace ParametersTest;
using Kelvra::ODBC::ParameterSetStatusSet;

namespace {

// One run of neighbouring processed rows: m_appStart is its first application row, m_length its
// number of rows, and m_compactStart the number of processed rows before it, all counted from 0.
typedef ParameterSetStatusSet::ParamSetChunk Chunk;

struct ChunkCase
{
    const char* name;
    std::vector<uint16_t> operations;
    bool hasOperations;
    uint64_t size;
    std::vector<Chunk> expected;
};

// In the operations 0 means process and 1 means ignore. For 0, 1, 1, 0, 0, 1, 0 the runs are row
// 0, rows 3 to 4 and row 6, with 0, 1 and 3 processed rows before them. Without an operation array
// there is one run even for zero rows, of length 0; with an array, zero rows give no run.
const ChunkCase CHUNK_CASES[] = {
    {"NoOperationArray", {}, false, 3, {{0, 3, 0}}},
    {"NoOperationArrayNoRows", {}, false, 0, {{0, 0, 0}}},
    {"IgnoredRowsSplitRuns", {0, 1, 1, 0, 0, 1, 0}, true, 7, {{0, 1, 0}, {3, 2, 1}, {6, 1, 3}}},
    {"AllIgnored", {1, 1, 1}, true, 3, {}},
    {"NoRowsWithArray", {0}, true, 0, {}},
    {"LeadingAndTrailingIgnored", {1, 0, 0, 1}, true, 4, {{1, 2, 0}}},
};

class ChunkTest : public ::testing::TestWithParam<ChunkCase>
{
};

TEST_P(ChunkTest, GroupsProcessedRows)
{
    const ChunkCase& c = GetParam();
    // A null array stands for "process every row" and is not the same as an empty one, which is
    // why the case has its own flag.
    const std::vector<Chunk> chunks =
        ParameterSetStatusSet::CreateChunks(c.hasOperations ? c.operations.data() : nullptr, c.size);
    ASSERT_EQ(c.expected.size(), chunks.size());
    for (size_t i = 0; i < chunks.size(); ++i)
    {
        EXPECT_EQ(c.expected[i].m_appStart, chunks[i].m_appStart) << i;
        EXPECT_EQ(c.expected[i].m_length, chunks[i].m_length) << i;
        EXPECT_EQ(c.expected[i].m_compactStart, chunks[i].m_compactStart) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, ChunkTest, ::testing::ValuesIn(CHUNK_CASES),
                         [](const ::testing::TestParamInfo<ChunkCase>& info) { return std::string(info.param.name); });

class StatusSetTest : public ParametersFixture
{
protected:
    /// Operations 0, 1, 1, 0, 0, 1, 0 and a status array of 7 entries, all unused.
    std::unique_ptr<ParameterSetStatusSet> MakeExample(bool withStatusArray = true)
    {
        // The size has to be set before the status set is built, because ParamsetSize reads it
        // back from the descriptor below.
        SetAttr(SQL_ATTR_PARAMSET_SIZE, 7);
        SetAttrPointer(SQL_ATTR_PARAM_OPERATION_PTR, m_operations);
        if (withStatusArray)
        {
            SetAttrPointer(SQL_ATTR_PARAM_STATUS_PTR, m_statuses);
        }
        return std::unique_ptr<ParameterSetStatusSet>(new ParameterSetStatusSet(ParamsetSize(), &Ipd(), &Apd()));
    }

    SQLUSMALLINT m_operations[7] = {0, 1, 1, 0, 0, 1, 0};
    // Every entry starts as SQL_PARAM_UNUSED, 7, so an entry that was not written can be told from
    // a success, 0, or an error, 5.
    SQLUSMALLINT m_statuses[7] = {7, 7, 7, 7, 7, 7, 7};
};

TEST_F(StatusSetTest, MapsSetIndexesToApplicationRowsInAnyOrder)
{
    std::unique_ptr<ParameterSetStatusSet> set = MakeExample();
    EXPECT_EQ(4u, set->GetStatusSetCount());
    EXPECT_FALSE(set->IsEmpty());
    const uint64_t expected[] = {0, 3, 4, 6};
    // Goes back and forth on purpose: a lookup that remembers its last run must also find earlier
    // ones. Index 2, for example, lies in the run starting at row 3 with one processed row before
    // it, giving 3 + (2 - 1) = 4.
    for (uint64_t compact : {3u, 0u, 2u, 1u, 0u, 3u})
    {
        EXPECT_EQ(expected[compact], set->MapIndex(compact)) << compact;
    }
    // Statuses count sets from 1, while MapIndex counts from 0. Set 4 is therefore index 3, row 6,
    // and set 2 is index 1, row 3.
    set->SetStatus(4, Kelvra::DSI::PARAM_SET_SUCCESS);
    set->SetStatus(2, Kelvra::DSI::PARAM_SET_ERROR);
    const SQLUSMALLINT after[7] = {7, 7, 7, 5, 7, 7, 0};
    for (int row = 0; row < 7; ++row)
    {
        EXPECT_EQ(after[row], m_statuses[row]) << "row " << row + 1;
    }
}

struct StatusCase
{
    SQLUSMALLINT existing;
    Kelvra::DSI::DSIParamSetStatus status;
    SQLUSMALLINT written;
};

// Never weaker than what is there: an error stays an error.
const StatusCase STATUS_CASES[] = {
    {SQL_PARAM_UNUSED, Kelvra::DSI::PARAM_SET_SUCCESS, SQL_PARAM_SUCCESS},
    {SQL_PARAM_SUCCESS_WITH_INFO, Kelvra::DSI::PARAM_SET_SUCCESS, SQL_PARAM_SUCCESS_WITH_INFO},
    {SQL_PARAM_ERROR, Kelvra::DSI::PARAM_SET_SUCCESS, SQL_PARAM_ERROR},
    {SQL_PARAM_DIAG_UNAVAILABLE, Kelvra::DSI::PARAM_SET_SUCCESS, SQL_PARAM_DIAG_UNAVAILABLE},
    {SQL_PARAM_SUCCESS, Kelvra::DSI::PARAM_SET_SUCCESS_WITH_INFO, SQL_PARAM_SUCCESS_WITH_INFO},
    {SQL_PARAM_ERROR, Kelvra::DSI::PARAM_SET_SUCCESS_WITH_INFO, SQL_PARAM_ERROR},
    {SQL_PARAM_SUCCESS, Kelvra::DSI::PARAM_SET_UNUSED, SQL_PARAM_UNUSED},
    {SQL_PARAM_ERROR, Kelvra::DSI::PARAM_SET_UNUSED, SQL_PARAM_ERROR},
    {SQL_PARAM_SUCCESS_WITH_INFO, Kelvra::DSI::PARAM_SET_DIAG_UNAVAILABLE, SQL_PARAM_DIAG_UNAVAILABLE},
    {SQL_PARAM_ERROR, Kelvra::DSI::PARAM_SET_DIAG_UNAVAILABLE, SQL_PARAM_ERROR},
    {SQL_PARAM_SUCCESS, Kelvra::DSI::PARAM_SET_ERROR, SQL_PARAM_ERROR},
};

// Success and unused may replace each other, but neither replaces success with info, unavailable
// diagnostics or an error where the table tries it. An error survives every status written over it
// here.
TEST_F(StatusSetTest, WritesWithoutWeakeningAndReadsBack)
{
    std::unique_ptr<ParameterSetStatusSet> set = MakeExample();
    for (const StatusCase& c : STATUS_CASES)
    {
        // Set 2 of the example is application row 3. The entry is overwritten behind the set's
        // back, so the set has to look at the array itself on each call and not at a remembered
        // status.
        m_statuses[3] = c.existing;
        set->SetStatus(2, c.status);
        EXPECT_EQ(c.written, m_statuses[3]) << c.existing << " then " << c.status;
    }
    const std::pair<SQLUSMALLINT, Kelvra::DSI::DSIParamSetStatus> reads[] = {
        {SQL_PARAM_SUCCESS, Kelvra::DSI::PARAM_SET_SUCCESS},
        {SQL_PARAM_SUCCESS_WITH_INFO, Kelvra::DSI::PARAM_SET_SUCCESS_WITH_INFO},
        {SQL_PARAM_UNUSED, Kelvra::DSI::PARAM_SET_UNUSED},
        {SQL_PARAM_DIAG_UNAVAILABLE, Kelvra::DSI::PARAM_SET_DIAG_UNAVAILABLE},
        {SQL_PARAM_ERROR, Kelvra::DSI::PARAM_SET_ERROR},
    };
    for (const auto& read : reads)
    {
        m_statuses[6] = read.first;
        EXPECT_EQ(read.second, set->GetStatus(4)) << read.first;
    }
}

TEST_F(StatusSetTest, RefusesUnknownStatusesAndIndexesOutsideTheSets)
{
    std::unique_ptr<ParameterSetStatusSet> set = MakeExample();
    m_statuses[0] = 99;
    // All four calls run before the loop body starts. They are an unknown status in the array, an
    // unknown one passed in, an index past the four sets, and index 0, which is too low because
    // sets count from 1.
    for (const Raised& raised : {Capture([&] { set->GetStatus(1); }),
                                 Capture([&] { set->SetStatus(1, static_cast<Kelvra::DSI::DSIParamSetStatus>(5)); }),
                                 Capture([&] { set->SetStatus(5, Kelvra::DSI::PARAM_SET_SUCCESS); }),
                                 Capture([&] { set->GetStatus(0); })})
    {
        EXPECT_EQ("HY000", raised.state);
        EXPECT_EQ("InvalidExecStatusCode", raised.key);
    }
    // The refused index 5 must not spill into the entry of the last set.
    EXPECT_EQ(7, m_statuses[6]);
}

// The status array is optional for an application. Writing without one is silently skipped, while
// reading answers with an error status rather than success. m_statuses is not attached here, so it
// must keep its initial values.
TEST_F(StatusSetTest, WithoutStatusArrayReadsErrorAndWritesNothing)
{
    std::unique_ptr<ParameterSetStatusSet> set = MakeExample(false);
    EXPECT_EQ(Kelvra::DSI::PARAM_SET_ERROR, set->GetStatus(1));
    set->SetStatus(1, Kelvra::DSI::PARAM_SET_SUCCESS);
    for (SQLUSMALLINT status : m_statuses)
    {
        EXPECT_EQ(7, status);
    }
}

TEST_F(StatusSetTest, AllRowsIgnoredLeavesNothingToWalk)
{
    SQLUSMALLINT ignored[3] = {1, 1, 1};
    SetAttr(SQL_ATTR_PARAMSET_SIZE, 3);
    SetAttrPointer(SQL_ATTR_PARAM_OPERATION_PTR, ignored);
    ParameterSetStatusSet set(ParamsetSize(), &Ipd(), &Apd());
    // Empty refers to processed rows: the set still has a size of 3.
    EXPECT_TRUE(set.IsEmpty());
    ParameterSetStatusSet::ParameterSetIterator cursor(set);
    EXPECT_FALSE(cursor.Next());
    // Asked again at the end, the iterator must stay there and not start over.
    EXPECT_FALSE(cursor.Next());
}

} // namespace
