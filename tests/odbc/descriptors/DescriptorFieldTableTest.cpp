// Which field each descriptor kind answers, which it lets the application set,
// and the values a new descriptor starts with.

#include "DescriptorFixture.h"

#include "support/text/kelvra_wstring.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/ScriptedColumns.h"

#include <vector>

using namespace DescriptorTest;
using Kelvra::Testing::ScriptedColumn;
using Kelvra::Testing::ScriptedColumns;

namespace {

// The role of a field in a kind: H header, R read and write, r read only, w
// write only, - not answered.
struct FieldRoles
{
    // The numeric field identifier from the ODBC headers, for example 1010 for SQL_DESC_DATA_PTR.
    // It also names the generated test.
    int16_t field;
    // Applies to implicit and explicit application descriptors alike; the test runs both against
    // this one role.
    char app;
    char ipd;
    char ird;
};

// Row {1010, 'R', 'w', '-'} reads as follows: an application descriptor reads and sets the field,
// a parameter descriptor lets it be set but answers a read with HY091, and a row descriptor
// refuses the read with HY091 and the write with HY016. H and R lead to the same expectations. A
// field may appear only once, because its number becomes the test name.
const FieldRoles FIELD_ROLES[] = {
    {2, 'R', 'R', 'r'},     {3, '-', '-', 'r'},     {4, '-', '-', 'r'},     {5, '-', '-', 'r'},
    {6, '-', '-', 'r'},     {8, '-', 'r', 'r'},     {9, '-', 'r', 'r'},     {10, '-', '-', 'r'},
    {11, '-', '-', 'r'},    {12, '-', 'r', 'r'},    {13, '-', '-', 'r'},    {14, '-', 'r', 'r'},
    {15, '-', '-', 'r'},    {16, '-', '-', 'r'},    {17, '-', '-', 'r'},    {18, '-', '-', 'r'},
    {20, 'H', '-', '-'},    {21, 'H', 'H', 'H'},    {22, '-', '-', 'r'},    {23, '-', '-', 'r'},
    {24, 'H', '-', '-'},    {25, 'H', '-', '-'},    {26, 'R', 'R', 'r'},    {27, '-', '-', 'r'},
    {28, '-', '-', 'r'},    {29, '-', 'r', 'r'},    {30, '-', '-', '-'},    {31, '-', '-', '-'},
    {32, 'r', 'r', 'r'},    {33, '-', 'R', '-'},    {34, '-', 'H', 'H'},    {35, '-', '-', '-'},
    {1001, 'H', 'H', 'H'},  {1002, 'R', 'R', 'r'},  {1003, 'R', 'R', 'r'},  {1004, 'R', '-', '-'},
    {1005, 'R', 'R', 'r'},  {1006, 'R', 'R', 'r'},  {1007, 'R', 'R', 'r'},  {1008, '-', 'r', 'r'},
    {1009, 'R', '-', '-'},  {1010, 'R', 'w', '-'},  {1011, '-', 'R', 'r'},  {1012, '-', 'R', 'r'},
    {1013, 'R', 'R', 'r'},  {1099, 'H', 'H', 'H'},  {16385, '-', '-', 'r'}, {16386, 'R', 'r', 'r'},
    {16387, '-', 'r', 'r'},
};

enum Kind
{
    APP,
    IPD,
    IRD
};

// A write-only field and an unanswered one are refused with the same state on a read. The kind
// makes no difference.
std::string ExpectedRead(char role, Kind)
{
    return role == 'H' || role == 'R' || role == 'r' ? "" : "HY091";
}

// The order of the checks matters. The row descriptor comes first because it refuses writes with
// its own state whatever the role, so SQL_DESC_ALLOC_TYPE gives HY016 there and HY091 on the other
// kinds.
std::string ExpectedWrite(int16_t field, char role, Kind kind)
{
    if (kind == IRD)
    {
        return field == SQL_DESC_ARRAY_STATUS_PTR || field == SQL_DESC_ROWS_PROCESSED_PTR ? "" : "HY016";
    }
    // The allocation type has role H in the table because it can be read, yet it cannot be set, so
    // the role alone would predict the wrong result.
    if (field == SQL_DESC_ALLOC_TYPE)
    {
        return "HY091";
    }
    return role == 'H' || role == 'R' || role == 'w' ? "" : "HY091";
}

// A value the field accepts on a record typed as the fixture types it.
intptr_t WriteValue(int16_t field, Kind kind)
{
    switch (field)
    {
    case SQL_DESC_CONCISE_TYPE:
    case SQL_DESC_TYPE:
        // Application records hold C types and parameter records hold SQL types, so the value
        // depends on the kind.
        return kind == APP ? SQL_C_LONG : SQL_INTEGER;
    case SQL_DESC_DATETIME_INTERVAL_CODE:
    case SQL_DESC_SCALE:
    case SQL_DESC_BIND_TYPE:
        return 0;
    case SQL_DESC_PRECISION:
        return 5;
    case SQL_DESC_LENGTH:
        return 10;
    case SQL_DESC_OCTET_LENGTH:
        return 4;
    case SQL_DESC_UNNAMED:
        return SQL_UNNAMED;
    default:
        // Also serves fields whose write is expected to be refused, where the value does not
        // matter. For SQL_DESC_COUNT, 1 keeps the single prepared record. The name and the pointer
        // fields do not get here, as Write handles them before.
        return 1;
    }
}

// Decides in Write whether the value is passed as an address with SQL_IS_POINTER or as a plain
// integer.
bool IsPointerField(int16_t field)
{
    return field == SQL_DESC_ARRAY_STATUS_PTR || field == SQL_DESC_BIND_OFFSET_PTR ||
           field == SQL_DESC_ROWS_PROCESSED_PTR || field == SQL_DESC_OCTET_LENGTH_PTR ||
           field == SQL_DESC_INDICATOR_PTR || field == SQL_DESC_DATA_PTR;
}

// Runs once for each row of the table. Check prepares a fresh descriptor, reads the field and then
// writes it, comparing both outcomes with the row's role.
class DescriptorFieldTable : public DescriptorFixture, public ::testing::WithParamInterface<FieldRoles>
{
protected:
    // Gives record 1 a type, so that a refusal comes from the field and not from a missing record.
    // The ASSERT macros leave only this method, so Check still goes on after a failure here.
    void Prepare(Kind kind, Descriptor& descriptor)
    {
        if (kind == APP)
        {
            ASSERT_EQ("", Set(descriptor, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
            ASSERT_EQ("", SetPointer(descriptor, 1, SQL_DESC_DATA_PTR, &m_buffer));
        }
        else if (kind == IPD)
        {
            ASSERT_EQ("", Set(descriptor, 1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
        }
        else
        {
            // The columns are a member, so they outlive the row descriptor, which is a temporary
            // in the test body.
            m_columns.Add(ScriptedColumn(SQL_INTEGER, "id"));
            static_cast<ODBC::ImplRowDescriptor&>(descriptor).PopulateRecords(m_columns.Get());
        }
    }

    std::string Read(Descriptor& descriptor, int16_t field)
    {
        // Large enough for the integer, pointer and short text fields read here. Only a plain
        // SQL_SUCCESS counts, so a truncated value would show up as a state.
        unsigned char value[256] = {};
        SQLINTEGER length = 0;
        const SQLRETURN result = descriptor.SQLGetDescFieldW(1, field, value, sizeof value, &length);
        return result == SQL_SUCCESS ? std::string() : State(descriptor);
    }

    std::string Write(Descriptor& descriptor, int16_t field, Kind kind)
    {
        if (field == SQL_DESC_NAME)
        {
            std::vector<unsigned char> name = SqlwcharTest::Encode(U"p1", Support::kelvra_wstring::s_driverManagerEncoding);
            // SQL_NTS makes the driver look for a terminator. Four zero bytes end the string
            // whether a code unit is one, two or four bytes wide.
            name.resize(name.size() + 4, 0);
            return descriptor.SQLSetDescFieldW(1, field, name.data(), SQL_NTS) == SQL_SUCCESS ? "" : State(descriptor);
        }
        if (IsPointerField(field))
        {
            return SetPointer(descriptor, 1, field, &m_buffer);
        }
        return Set(descriptor, 1, field, WriteValue(field, kind));
    }

    void Check(Kind kind, Descriptor& descriptor, char role)
    {
        const int16_t field = GetParam().field;
        Prepare(kind, descriptor);
        // The read comes before the write, so it sees the prepared record and not a value written
        // by this test.
        EXPECT_EQ(ExpectedRead(role, kind), Read(descriptor, field)) << "read of kind " << kind;
        EXPECT_EQ(ExpectedWrite(field, role, kind), Write(descriptor, field, kind)) << "write of kind " << kind;
    }

    SQLLEN m_buffer[4] = {};
    ScriptedColumns m_columns;
};

} // namespace

TEST_P(DescriptorFieldTable, ReadAndWriteFollowTheKind)
{
    const FieldRoles& roles = GetParam();
    // Each descriptor is a temporary that lives until its Check call has returned, so no kind sees
    // changes made to another.
    Check(APP, *MakeArd(), roles.app);
    Check(APP, *MakeExplicit(), roles.app);
    Check(IPD, *MakeIpd(), roles.ipd);
    Check(IRD, *MakeIrd(), roles.ird);
}

INSTANTIATE_TEST_SUITE_P(Fields, DescriptorFieldTable, ::testing::ValuesIn(FIELD_ROLES),
                         [](const ::testing::TestParamInfo<FieldRoles>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores; field 1010 becomes Field1010.
                             return "Field" + std::to_string(info.param.field);
                         });

using DescriptorInitialValues = DescriptorFixture;

// Reads new descriptors first, then writes a high record number and looks at the records that
// appear below it.
TEST_F(DescriptorInitialValues, HeadersAndDefaultRecords)
{
    const auto ard = MakeArd();
    const auto apd = MakeApd();
    const auto explicitDescriptor = MakeExplicit();
    const auto ipd = MakeIpd();
    const auto ird = MakeIrd();
    for (Descriptor* descriptor : std::vector<Descriptor*>{ard.get(), apd.get(), explicitDescriptor.get()})
    {
        EXPECT_EQ(0, Get(*descriptor, 0, SQL_DESC_COUNT));
        EXPECT_EQ(1, Get(*descriptor, 0, SQL_DESC_ARRAY_SIZE));
        EXPECT_EQ(SQL_BIND_BY_COLUMN, Get(*descriptor, 0, SQL_DESC_BIND_TYPE));
        EXPECT_EQ(0, Get(*descriptor, 0, SQL_DESC_BIND_OFFSET_PTR));
        EXPECT_EQ(0, Get(*descriptor, 0, SQL_DESC_ARRAY_STATUS_PTR));
    }
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, Get(*ard, 0, SQL_DESC_ALLOC_TYPE));
    // Only the explicit descriptor reports a user allocation; the implicit and implementation ones
    // report an automatic one.
    EXPECT_EQ(SQL_DESC_ALLOC_USER, Get(*explicitDescriptor, 0, SQL_DESC_ALLOC_TYPE));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, Get(*ipd, 0, SQL_DESC_ALLOC_TYPE));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, Get(*ird, 0, SQL_DESC_ALLOC_TYPE));
    EXPECT_EQ(0, Get(*ipd, 0, SQL_DESC_COUNT));
    EXPECT_EQ(0, Get(*ipd, 0, SQL_DESC_ROWS_PROCESSED_PTR));

    // A record written makes the ones below it exist as default records.
    SQLINTEGER buffer = 0;
    EXPECT_EQ("", SetPointer(*ard, 3, SQL_DESC_DATA_PTR, &buffer));
    EXPECT_EQ(3, Get(*ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_C_DEFAULT, Get(*ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_C_DEFAULT, Get(*ard, 2, SQL_DESC_TYPE));
    EXPECT_EQ(0, Get(*ard, 2, SQL_DESC_DATA_PTR));
    // Record 4 is above the count of 3, which an application descriptor answers with SQL_NO_DATA.
    Get(*ard, 4, SQL_DESC_CONCISE_TYPE, SQL_NO_DATA);

    EXPECT_EQ("", Set(*ipd, 2, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    EXPECT_EQ(2, Get(*ipd, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_PARAM_INPUT, Get(*ipd, 1, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NULLABLE, Get(*ipd, 1, SQL_DESC_NULLABLE));
    EXPECT_EQ(SQL_UNNAMED, Get(*ipd, 1, SQL_DESC_UNNAMED));
    // A default parameter record answers SQL_C_DEFAULT as its type but 0 as its concise type,
    // whereas a default application record answers SQL_C_DEFAULT for both.
    EXPECT_EQ(SQL_C_DEFAULT, Get(*ipd, 1, SQL_DESC_TYPE));
    EXPECT_EQ(0, Get(*ipd, 1, SQL_DESC_CONCISE_TYPE));
    // The parameter descriptor has no SQL_NO_DATA: a record beyond the count is 07009.
    Get(*ipd, 3, SQL_DESC_CONCISE_TYPE, SQL_ERROR);
    EXPECT_EQ("07009", State(*ipd));
}
