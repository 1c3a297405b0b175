// SQLCopyDesc between the kinds, onto itself, and with the row descriptor as
// source or target.

#include "DescriptorFixture.h"

#include "testlib/dsi/ScriptedColumns.h"

using namespace DescriptorTest;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;

namespace {

using DescriptorCopyTest = DescriptorFixture;

} // namespace

// Copies onto a target that already holds a record, then reads back the header and each copied
// record, so both what arrives and what disappears are checked.
TEST_F(DescriptorCopyTest, ApplicationDescriptorCopiesHeaderAndRecords)
{
    const auto ard = MakeArd();
    SQLINTEGER ids[4] = {};
    char names[4][16] = {};
    SQLLEN lengths[4] = {};
    SQLUSMALLINT statuses[4] = {};
    SQLLEN offset = 0;
    ASSERT_EQ(SQL_SUCCESS, ard->SQLSetDescRec(1, SQL_C_SLONG, 0, 4, 0, 0, ids, lengths, lengths));
    // Record 2 is never written, so writing record 3 leaves it as a default record that the copy
    // has to carry over. The null last argument leaves record 3 without an indicator pointer.
    ASSERT_EQ(SQL_SUCCESS, ard->SQLSetDescRec(3, SQL_C_CHAR, 0, 16, 0, 0, names, lengths, nullptr));
    ASSERT_EQ("", Set(*ard, 0, SQL_DESC_ARRAY_SIZE, 4));
    ASSERT_EQ("", Set(*ard, 0, SQL_DESC_BIND_TYPE, 0));
    ASSERT_EQ("", SetPointer(*ard, 0, SQL_DESC_ARRAY_STATUS_PTR, statuses));
    ASSERT_EQ("", SetPointer(*ard, 0, SQL_DESC_BIND_OFFSET_PTR, &offset));

    const auto target = MakeExplicit();
    SQLINTEGER old = 0;
    // Record 5 lies above the source's count of 3, so it tells a copy that replaces the old
    // records from one that merges into them.
    ASSERT_EQ("", SetPointer(*target, 5, SQL_DESC_DATA_PTR, &old));
    ASSERT_EQ(SQL_SUCCESS, target->SQLCopyDesc(*ard)) << State(*target);
    EXPECT_EQ(3, Get(*target, 0, SQL_DESC_COUNT));
    EXPECT_EQ(4, Get(*target, 0, SQL_DESC_ARRAY_SIZE));
    // Pointer fields are copied as addresses: the target names the same caller-owned arrays, not
    // copies of their contents.
    EXPECT_EQ(reinterpret_cast<intptr_t>(statuses), Get(*target, 0, SQL_DESC_ARRAY_STATUS_PTR));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&offset), Get(*target, 0, SQL_DESC_BIND_OFFSET_PTR));
    EXPECT_EQ(SQL_C_SLONG, Get(*target, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(reinterpret_cast<intptr_t>(ids), Get(*target, 1, SQL_DESC_DATA_PTR));
    EXPECT_EQ(reinterpret_cast<intptr_t>(lengths), Get(*target, 1, SQL_DESC_INDICATOR_PTR));
    EXPECT_EQ(SQL_C_DEFAULT, Get(*target, 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_C_CHAR, Get(*target, 3, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(16, Get(*target, 3, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(reinterpret_cast<intptr_t>(names), Get(*target, 3, SQL_DESC_DATA_PTR));
    EXPECT_EQ(0, Get(*target, 3, SQL_DESC_INDICATOR_PTR));
    // Get makes the check itself through its expected result: record 5 must be gone once the count
    // is 3.
    Get(*target, 5, SQL_DESC_DATA_PTR, SQL_NO_DATA);
}

// Source and target are one object here, so a copy that cleared the target before reading the
// source would lose every record.
TEST_F(DescriptorCopyTest, CopyOntoItselfChangesNothing)
{
    const auto ard = MakeArd();
    SQLINTEGER ids[2] = {};
    ASSERT_EQ(SQL_SUCCESS, ard->SQLSetDescRec(2, SQL_C_SLONG, 0, 4, 0, 0, ids, nullptr, nullptr));
    EXPECT_EQ(SQL_SUCCESS, ard->SQLCopyDesc(*ard));
    EXPECT_EQ(2, Get(*ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(reinterpret_cast<intptr_t>(ids), Get(*ard, 2, SQL_DESC_DATA_PTR));
    const auto ipd = MakeIpd();
    ASSERT_EQ("", Set(*ipd, 1, SQL_DESC_CONCISE_TYPE, SQL_BIGINT));
    EXPECT_EQ(SQL_SUCCESS, ipd->SQLCopyDesc(*ipd));
    EXPECT_EQ(SQL_BIGINT, Get(*ipd, 1, SQL_DESC_CONCISE_TYPE));
}

// Takes one row descriptor through three states in order: never populated, populated with null,
// and populated with two columns.
TEST_F(DescriptorCopyTest, RowDescriptorAsSource)
{
    const auto ird = MakeIrd();
    const auto ard = MakeArd();
    // Never prepared: nothing to copy.
    EXPECT_EQ(SQL_ERROR, ard->SQLCopyDesc(*ird));
    EXPECT_EQ("HY007", State(*ard));
    // No columns: the count cannot be read, which the copy reports as an error.
    ird->PopulateRecords(nullptr);
    EXPECT_EQ(SQL_ERROR, ard->SQLCopyDesc(*ird));
    EXPECT_EQ("HY000", State(*ard));
    // HY000 is the general error state, so the message text is checked too, to tell this cause
    // from others.
    EXPECT_NE(std::string::npos, Message(*ard).find("record count")) << Message(*ard);

    ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "id")).Add(ScriptedColumn(SQL_DOUBLE, "ratio"));
    ird->PopulateRecords(columns.Get());
    ASSERT_EQ(SQL_SUCCESS, ard->SQLCopyDesc(*ird)) << State(*ard);
    EXPECT_EQ(2, Get(*ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_INTEGER, Get(*ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DOUBLE, Get(*ard, 2, SQL_DESC_CONCISE_TYPE));
    // A result column has a type but no application buffer, so the copied record stays unbound.
    EXPECT_EQ(0, Get(*ard, 2, SQL_DESC_DATA_PTR));
}
