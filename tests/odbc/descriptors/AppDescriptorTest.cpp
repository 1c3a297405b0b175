// Application descriptors: records and their count, unbinding, the values a
// record reports, the consistency check, records set whole, and the search for
// parameters whose data comes at execution time.

#include "DescriptorFixture.h"

#include "odbc/descriptors/IDescriptorListener.h"

#include <functional>
#include <vector>

using namespace DescriptorTest;

namespace {

using AppDescriptorTest = DescriptorFixture;

// One write to a record that is already bound, and whether it must clear the data pointer.
struct UnbindRow
{
    const char* name;
    int16_t field;
    intptr_t value;
    bool unbinds;
};

// Sizes, types and codes decide how a buffer is filled, so writing one drops the binding and the
// application has to set the data pointer again. The last row is the exception and leaves it in
// place.
const UnbindRow UNBIND_ROWS[] = {
    {"IntervalPrecision", SQL_DESC_DATETIME_INTERVAL_PRECISION, 3, true},
    {"Length", SQL_DESC_LENGTH, 8, true},
    {"Precision", SQL_DESC_PRECISION, 3, true},
    {"Scale", SQL_DESC_SCALE, 0, true},
    {"IntervalCode", SQL_DESC_DATETIME_INTERVAL_CODE, 0, true},
    {"OctetLength", SQL_DESC_OCTET_LENGTH, 8, true},
    {"ConciseType", SQL_DESC_CONCISE_TYPE, SQL_C_SLONG, true},
    {"Type", SQL_DESC_TYPE, SQL_C_CHAR, true},
    {"Encoding", 16386, 1, false},
};

class AppDescriptorUnbinding : public DescriptorFixture, public ::testing::WithParamInterface<UnbindRow>
{
};

// A record type, sizes given through the descriptor, and what the size fields read back.
struct ReadRow
{
    const char* name;
    int16_t cType;
    // A negative precision or scale means that the test does not write the field; 0 would be
    // written as a real value.
    int16_t precision;
    int16_t scale;
    // Here 0 means that the length is not written.
    uint64_t length;
    // From here on the expected values, which are read back after the writes above.
    int64_t intervalPrecision;
    int64_t descLength;
    int64_t descPrecision;
    int64_t descScale;
};

// In the Numeric row, precision 10 and scale 2 are written, and 10 comes back from the interval
// precision, length and precision fields. The Double row writes no sizes, so its 53 comes from the
// type alone.
const ReadRow READ_ROWS[] = {
    // Numbers report their precision as length; text its length as precision.
    {"Numeric", SQL_C_NUMERIC, 10, 2, 0, 10, 10, 10, 2},
    {"Double", SQL_C_DOUBLE, -1, -1, 0, 53, 53, 53, 0},
    {"Char", SQL_C_CHAR, -1, -1, 20, 20, 20, 20, 0},
    // Date-times and intervals report their fraction precision as scale.
    {"Timestamp", SQL_C_TYPE_TIMESTAMP, 3, -1, 0, 3, 3, 3, 3},
};

class AppDescriptorReads : public DescriptorFixture, public ::testing::WithParamInterface<ReadRow>
{
};

// A record made consistent or not before its data pointer is set.
struct ConsistencyRow
{
    const char* name;
    // Applied in this order, the concise type first. Setting that type also sets the interval code
    // that belongs to it, so a contradicting code has to be written afterwards to survive.
    std::vector<std::pair<int16_t, intptr_t>> fields;
    // The SQLSTATE expected from setting the data pointer; empty when the record is accepted.
    const char* state;
    // A part of the diagnostic text. An empty string is found in every text, so it checks nothing.
    const char* message;
};

// The limits are tried from just outside where that matters: numeric precision 0 and 39 against a
// range of 1 to 38, scale 6 with precision 5, and a timestamp fraction of 10 against a maximum of
// 9.
const ConsistencyRow CONSISTENCY_ROWS[] = {
    {"Long", {{SQL_DESC_CONCISE_TYPE, SQL_C_LONG}}, "", ""},
    {"DateWithIntervalCode", {{SQL_DESC_CONCISE_TYPE, SQL_C_TYPE_DATE}, {SQL_DESC_DATETIME_INTERVAL_CODE, 5}},
     "HY021", "date"},
    {"IntervalWithoutCode", {{SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_DAY}, {SQL_DESC_DATETIME_INTERVAL_CODE, 0}},
     "HY021", "interval"},
    {"NumericPrecisionZero", {{SQL_DESC_CONCISE_TYPE, SQL_C_NUMERIC}, {SQL_DESC_PRECISION, 0}}, "HY104",
     "precision"},
    {"NumericPrecisionAbove38", {{SQL_DESC_CONCISE_TYPE, SQL_C_NUMERIC}, {SQL_DESC_PRECISION, 39}}, "HY104",
     "precision"},
    {"NumericScaleAbovePrecision",
     {{SQL_DESC_CONCISE_TYPE, SQL_C_NUMERIC}, {SQL_DESC_PRECISION, 5}, {SQL_DESC_SCALE, 6}},
     "HY104",
     "scale"},
    {"NumericNegativePrecision", {{SQL_DESC_CONCISE_TYPE, SQL_C_NUMERIC}, {SQL_DESC_PRECISION, -3}}, "HY104", ""},
    {"TimestampFractionAbove9", {{SQL_DESC_CONCISE_TYPE, SQL_C_TYPE_TIMESTAMP}, {SQL_DESC_PRECISION, 10}}, "HY104",
     "precision"},
    {"IntervalLeadingAbove9",
     {{SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_DAY}, {SQL_DESC_DATETIME_INTERVAL_PRECISION, 12}},
     "HY104",
     "precision"},
    {"IntervalSecondsFractionAbove9", {{SQL_DESC_CONCISE_TYPE, SQL_C_INTERVAL_SECOND}, {SQL_DESC_PRECISION, 11}},
     "HY104", "precision"},
};

class AppDescriptorConsistency : public DescriptorFixture, public ::testing::WithParamInterface<ConsistencyRow>
{
};

// Works for any row type whose name field converts to a string. The names must be unique within a
// table and made of letters, digits and underscores, as GoogleTest requires.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info)
{
    return info.param.name;
}

// Counts how often a descriptor announces its end. It unregisters itself from inside that call, so
// the descriptor must cope with its listeners changing while it is telling them.
class CountingListener : public ODBC::IDescriptorListener
{
public:
    void DropDescriptor(Descriptor* descriptor) override
    {
        ++m_drops;
        if (m_unregister)
        {
            descriptor->UnregisterListener(this);
        }
    }
    int m_drops = 0;
    bool m_unregister = true;
};

} // namespace

TEST_F(AppDescriptorTest, CountFollowsTheHighestRecord)
{
    const auto ard = MakeArd();
    SQLINTEGER buffer = 0;
    // Setting a field of a record that does not exist yet creates it, so this leaves three bound
    // records.
    for (SQLSMALLINT record : {1, 2, 3})
    {
        ASSERT_EQ("", SetPointer(*ard, record, SQL_DESC_DATA_PTR, &buffer));
    }
    // A smaller count destroys the records above it.
    EXPECT_EQ("", Set(*ard, 0, SQL_DESC_COUNT, 1));
    // The last argument is the return code expected from the read: record 2 is now above the
    // count, which is no data and not an error.
    Get(*ard, 2, SQL_DESC_DATA_PTR, SQL_NO_DATA);
    EXPECT_EQ(reinterpret_cast<intptr_t>(&buffer), Get(*ard, 1, SQL_DESC_DATA_PTR));
    // A larger count makes default records.
    EXPECT_EQ("", Set(*ard, 0, SQL_DESC_COUNT, 4));
    EXPECT_EQ(0, Get(*ard, 4, SQL_DESC_DATA_PTR));
    EXPECT_EQ("07009", Set(*ard, 0, SQL_DESC_COUNT, -1));

    // Dropping the last record lowers the count to the highest one left.
    const auto second = MakeArd();
    ASSERT_EQ("", SetPointer(*second, 1, SQL_DESC_DATA_PTR, &buffer));
    // Record 2 is skipped on purpose, so that the count has a gap to deal with.
    ASSERT_EQ("", SetPointer(*second, 3, SQL_DESC_DATA_PTR, &buffer));
    second->DropRecord(1);
    EXPECT_EQ(3, Get(*second, 0, SQL_DESC_COUNT));
    // The count is the highest record and not the number of records, so dropping the unused record
    // 2 changes nothing while 3 is there.
    second->DropRecord(2);
    EXPECT_EQ(3, Get(*second, 0, SQL_DESC_COUNT));
    second->DropRecord(3);
    EXPECT_EQ(0, Get(*second, 0, SQL_DESC_COUNT));
    ASSERT_EQ("", SetPointer(*second, 1, SQL_DESC_DATA_PTR, &buffer));
    ASSERT_EQ("", SetPointer(*second, 3, SQL_DESC_DATA_PTR, &buffer));
    // The count falls from 3 straight to 1, past the gap at 2.
    second->DropRecord(3);
    EXPECT_EQ(1, Get(*second, 0, SQL_DESC_COUNT));
}

// Every write that may change what a fetch writes gives the bindings a new
// stamp, also one that fails half-way; reads and header fields read at each
// fetch do not. Stamps are never reused by another descriptor.
TEST_F(AppDescriptorTest, BindingsGetANewStampOnEveryRecordChange)
{
    const auto ard = MakeArd();
    const auto source = MakeExplicit();
    SQLINTEGER buffer = 0;
    SQLLEN indicator = 0;
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    ASSERT_EQ("", SetPointer(*ard, 1, SQL_DESC_DATA_PTR, &buffer));
    ASSERT_EQ("", SetPointer(*source, 1, SQL_DESC_DATA_PTR, &buffer));
    // The order matters: the record set whole is the one dropped later, setting the count to 0
    // clears the rest, and the copy then brings a bound record back from the source. Most results
    // are ignored, because the stamp is what is tested.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"concise type", [&]() { Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_SLONG); }},
        {"octet length", [&]() { Set(*ard, 1, SQL_DESC_OCTET_LENGTH, 4); }},
        {"data pointer", [&]() { SetPointer(*ard, 1, SQL_DESC_DATA_PTR, &buffer); }},
        {"indicator pointer", [&]() { SetPointer(*ard, 1, SQL_DESC_INDICATOR_PTR, &indicator); }},
        {"refused type", [&]() { EXPECT_EQ("HY021", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, 12345)); }},
        {"record set whole", [&]() { ard->SQLSetDescRec(2, SQL_C_CHAR, 0, 8, 0, 0, &buffer, nullptr, nullptr); }},
        {"record set whole, refused",
         [&]() { EXPECT_EQ(SQL_ERROR, ard->SQLSetDescRec(2, SQL_DATETIME, 99, 8, 0, 0, &buffer, nullptr, nullptr)); }},
        {"record dropped", [&]() { ard->DropRecord(2); }},
        {"count", [&]() { Set(*ard, 0, SQL_DESC_COUNT, 0); }},
        {"copy", [&]() { ard->SQLCopyDesc(*source); }},
    };
    for (const auto& change : changes)
    {
        // Taken anew before each change, so one that fails to move the stamp is reported under its
        // own name.
        const uint64_t before = ard->GetBoundColumnsVersion();
        change.second();
        EXPECT_NE(before, ard->GetBoundColumnsVersion()) << change.first;
    }
    const uint64_t settled = ard->GetBoundColumnsVersion();
    Get(*ard, 1, SQL_DESC_DATA_PTR);
    // The array size is a header field, so changing it must leave the stamp as it is.
    EXPECT_EQ("", Set(*ard, 0, SQL_DESC_ARRAY_SIZE, 3));
    EXPECT_EQ(settled, ard->GetBoundColumnsVersion());
    // A descriptor made later starts above the stamps already given out, so a stamp remembered
    // from one descriptor cannot match another.
    EXPECT_GT(MakeArd()->GetBoundColumnsVersion(), settled);
}

TEST_F(AppDescriptorTest, ParameterDescriptorHasNoRecordZero)
{
    const auto apd = MakeApd();
    // Writing a field of record 0 is accepted on a parameter descriptor but has no effect: the
    // count stays 0 and the read below fails.
    EXPECT_EQ("", Set(*apd, 0, SQL_DESC_CONCISE_TYPE, SQL_C_CHAR));
    EXPECT_EQ(0, Get(*apd, 0, SQL_DESC_COUNT));
    Get(*apd, 0, SQL_DESC_CONCISE_TYPE, SQL_ERROR);
    EXPECT_EQ("07009", State(*apd));
    EXPECT_NE(std::string::npos, Message(*apd).find("Bookmark")) << Message(*apd);
    // Setting the whole record is stricter than setting one field and is refused outright.
    EXPECT_EQ(SQL_ERROR, apd->SQLSetDescRec(0, SQL_C_CHAR, 0, 10, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("07009", State(*apd));
    EXPECT_EQ(SQL_ERROR, apd->SQLGetDescRecW(0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr));
    EXPECT_EQ("07009", State(*apd));

    // The row descriptor keeps a bookmark record.
    const auto ard = MakeArd();
    EXPECT_EQ(SQL_C_DEFAULT, Get(*ard, 0, SQL_DESC_CONCISE_TYPE));
}

TEST_P(AppDescriptorUnbinding, SizesAndTypesUnbindPointersDoNot)
{
    const UnbindRow& row = GetParam();
    const auto ard = MakeArd();
    SQLINTEGER buffer = 0;
    // The type goes before the pointer, because writing the type would clear it again.
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    ASSERT_EQ("", SetPointer(*ard, 1, SQL_DESC_DATA_PTR, &buffer));
    // The write has to succeed, so that a cleared pointer comes from the field itself and not from
    // a refused value.
    ASSERT_EQ("", Set(*ard, 1, row.field, row.value));
    EXPECT_EQ(row.unbinds ? 0 : reinterpret_cast<intptr_t>(&buffer), Get(*ard, 1, SQL_DESC_DATA_PTR));
}

INSTANTIATE_TEST_SUITE_P(Fields, AppDescriptorUnbinding, ::testing::ValuesIn(UNBIND_ROWS), RowName<UnbindRow>);

TEST_F(AppDescriptorTest, PointerFieldsKeepTheBindingAndTheRadixIsReadOnly)
{
    const auto ard = MakeArd();
    SQLINTEGER buffer = 0;
    SQLLEN indicator = 0;
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    ASSERT_EQ("", SetPointer(*ard, 1, SQL_DESC_DATA_PTR, &buffer));
    ASSERT_EQ("", SetPointer(*ard, 1, SQL_DESC_INDICATOR_PTR, &indicator));
    ASSERT_EQ("", SetPointer(*ard, 1, SQL_DESC_OCTET_LENGTH_PTR, &indicator));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&buffer), Get(*ard, 1, SQL_DESC_DATA_PTR));
    // The radix cannot be written, and the refusal must not cost the record its binding.
    EXPECT_EQ("HY091", Set(*ard, 1, SQL_DESC_NUM_PREC_RADIX, 10));
    EXPECT_NE(std::string::npos, Message(*ard).find("read")) << Message(*ard);
    // The same field takes the value 1 in the unbinding table. A refused value, like an accepted
    // one, leaves the data pointer alone.
    EXPECT_EQ("HY000", Set(*ard, 1, 16386, 200));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&buffer), Get(*ard, 1, SQL_DESC_DATA_PTR));
}

TEST_P(AppDescriptorReads, SizeFieldsDependOnTheTypeClass)
{
    const ReadRow& row = GetParam();
    const auto ard = MakeArd();
    // The concise type is written first, since it decides how the size fields below are read back.
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, row.cType));
    if (row.length != 0)
    {
        ASSERT_EQ("", Set(*ard, 1, SQL_DESC_LENGTH, static_cast<intptr_t>(row.length)));
    }
    if (row.precision >= 0)
    {
        ASSERT_EQ("", Set(*ard, 1, SQL_DESC_PRECISION, row.precision));
    }
    if (row.scale >= 0)
    {
        ASSERT_EQ("", Set(*ard, 1, SQL_DESC_SCALE, row.scale));
    }
    // For the timestamp row the one precision of 3 that was written comes back from all four
    // fields, the scale included.
    EXPECT_EQ(row.intervalPrecision, Get(*ard, 1, SQL_DESC_DATETIME_INTERVAL_PRECISION));
    EXPECT_EQ(row.descLength, Get(*ard, 1, SQL_DESC_LENGTH));
    EXPECT_EQ(row.descPrecision, Get(*ard, 1, SQL_DESC_PRECISION));
    EXPECT_EQ(row.descScale, Get(*ard, 1, SQL_DESC_SCALE));
}

INSTANTIATE_TEST_SUITE_P(Types, AppDescriptorReads, ::testing::ValuesIn(READ_ROWS), RowName<ReadRow>);

TEST_P(AppDescriptorConsistency, DataPointerChecksTheRecordFirst)
{
    const ConsistencyRow& row = GetParam();
    const auto apd = MakeApd();
    for (const auto& field : row.fields)
    {
        // Each single write must be accepted even when the result makes no sense, such as
        // precision -3. The fields are checked together only when the data pointer is set.
        ASSERT_EQ("", Set(*apd, 1, field.first, field.second)) << field.first;
    }
    SQLCHAR buffer[64] = {};
    EXPECT_EQ(row.state, SetPointer(*apd, 1, SQL_DESC_DATA_PTR, buffer));
    EXPECT_NE(std::string::npos, Message(*apd).find(row.message)) << Message(*apd);
    // A refused record stays unbound.
    EXPECT_EQ(std::string(row.state).empty() ? reinterpret_cast<intptr_t>(buffer) : 0,
              Get(*apd, 1, SQL_DESC_DATA_PTR));
}

INSTANTIATE_TEST_SUITE_P(Records, AppDescriptorConsistency, ::testing::ValuesIn(CONSISTENCY_ROWS),
                         RowName<ConsistencyRow>);

TEST_F(AppDescriptorTest, VerboseTypeNeedsItsCodeFirst)
{
    const auto ard = MakeArd();
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_LONG));
    // SQL_INTERVAL alone does not say which interval is meant, so without a code it is refused,
    // and the old concise type stays in force.
    EXPECT_EQ("HY021", Set(*ard, 1, SQL_DESC_TYPE, SQL_INTERVAL));
    EXPECT_EQ(SQL_C_LONG, Get(*ard, 1, SQL_DESC_CONCISE_TYPE));
    // A concise date type is not a valid value for the verbose type field.
    EXPECT_EQ("HY021", Set(*ard, 1, SQL_DESC_TYPE, SQL_C_TYPE_DATE));
    EXPECT_EQ("HY021", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, 12345));
    // With the code in place first, SQL_INTERVAL and SQL_CODE_DAY combine into the concise type
    // SQL_C_INTERVAL_DAY.
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_DAY));
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_TYPE, SQL_INTERVAL));
    EXPECT_EQ(SQL_C_INTERVAL_DAY, Get(*ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_CODE_DAY, Get(*ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE));
    // The other way round needs no preparation: the concise type fills in both the verbose type
    // and the code.
    ASSERT_EQ("", Set(*ard, 1, SQL_DESC_CONCISE_TYPE, SQL_C_TYPE_TIMESTAMP));
    EXPECT_EQ(SQL_DATETIME, Get(*ard, 1, SQL_DESC_TYPE));
    EXPECT_EQ(SQL_CODE_TIMESTAMP, Get(*ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE));
}

TEST_F(AppDescriptorTest, RecordsSetAndReadWhole)
{
    const auto ard = MakeArd();
    SQL_TIMESTAMP_STRUCT value = {};
    SQLLEN indicator = 0;
    // Type and code arrive together here, so the order needed when setting single fields does not
    // apply. Precision is 3 and scale 0; the one variable serves as both length and indicator.
    ASSERT_EQ(SQL_SUCCESS, ard->SQLSetDescRec(2, SQL_DATETIME, SQL_CODE_TIMESTAMP, sizeof value, 3, 0, &value,
                                              &indicator, &indicator));
    EXPECT_EQ(SQL_C_TYPE_TIMESTAMP, Get(*ard, 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&value), Get(*ard, 2, SQL_DESC_DATA_PTR));
    EXPECT_EQ(reinterpret_cast<intptr_t>(&indicator), Get(*ard, 2, SQL_DESC_INDICATOR_PTR));
    // Record 1 was never set, yet the count is 2, as it follows the highest record.
    EXPECT_EQ(2, Get(*ard, 0, SQL_DESC_COUNT));

    // The odd start values show which outputs are written; 77 must survive in those that do not
    // apply to an application record.
    SQLSMALLINT type = 0, subType = 0, precision = -1, scale = -1, nameLength = 77, nullable = 77;
    SQLLEN length = 0;
    unsigned char name[16];
    std::memset(name, 0xAB, sizeof name);
    ASSERT_EQ(SQL_SUCCESS, ard->SQLGetDescRecW(2, name, 8, &nameLength, &type, &subType, &length, &precision,
                                               &scale, &nullable));
    EXPECT_EQ(SQL_DATETIME, type);
    EXPECT_EQ(SQL_CODE_TIMESTAMP, subType);
    EXPECT_EQ(static_cast<SQLLEN>(sizeof value), length);
    EXPECT_EQ(3, precision);
    // Scale 0 was passed in, but a date-time reports its fraction precision as scale, so 3 comes
    // back.
    EXPECT_EQ(3, scale);
    // An application record has no name and no nullability: those stay untouched.
    EXPECT_EQ(0xAB, name[0]);
    EXPECT_EQ(77, nameLength);
    EXPECT_EQ(77, nullable);
    EXPECT_EQ(SQL_NO_DATA, ard->SQLGetDescRecW(3, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr, nullptr,
                                               nullptr));

    // Interval codes end at 13, SQL_CODE_MINUTE_TO_SECOND, so 14 matches no interval type.
    EXPECT_EQ(SQL_ERROR, ard->SQLSetDescRec(1, SQL_INTERVAL, 14, 0, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("HY021", State(*ard));
}

TEST_F(AppDescriptorTest, InterfaceWidthsRecordNumbersAndFreshDiagnostics)
{
    const auto ard = MakeArd();
    // The row size travels as an SQLINTEGER; the array size is the argument itself.
    ASSERT_EQ("", Set(*ard, 0, SQL_DESC_BIND_TYPE, 120));
    // All bits are set beforehand. A 4-byte write changes the low half to 120 and leaves the high
    // half at -1, which proves that nothing past the SQLINTEGER was touched; this reading relies
    // on little-endian order.
    int64_t bindType = -1;
    SQLINTEGER length = 0;
    ASSERT_EQ(SQL_SUCCESS, ard->SQLGetDescFieldW(0, SQL_DESC_BIND_TYPE, &bindType, 0, &length));
    EXPECT_EQ(4, length);
    EXPECT_EQ(120, static_cast<int32_t>(bindType));
    EXPECT_EQ(-1, static_cast<int32_t>(bindType >> 32));
    ASSERT_EQ("", Set(*ard, 0, SQL_DESC_ARRAY_SIZE, 10));
    EXPECT_EQ(10, Get(*ard, 0, SQL_DESC_ARRAY_SIZE));
    // An array of no rows is refused and the earlier size of 10 is kept.
    EXPECT_EQ("HY024", Set(*ard, 0, SQL_DESC_ARRAY_SIZE, 0));
    EXPECT_EQ(10, Get(*ard, 0, SQL_DESC_ARRAY_SIZE));

    SQLSMALLINT value = 0;
    // A negative record number must be refused by each of the four entry points, for reading and
    // writing, single fields and whole records.
    EXPECT_EQ(SQL_ERROR, ard->SQLGetDescFieldW(-1, SQL_DESC_TYPE, &value, 0, nullptr));
    EXPECT_EQ("07009", State(*ard));
    EXPECT_EQ(SQL_ERROR, ard->SQLSetDescFieldW(-1, SQL_DESC_TYPE, Arg(SQL_C_LONG), 0));
    EXPECT_EQ("07009", State(*ard));
    EXPECT_EQ(SQL_ERROR, ard->SQLGetDescRecW(-1, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr));
    EXPECT_EQ("07009", State(*ard));
    EXPECT_EQ(SQL_ERROR, ard->SQLSetDescRec(-1, SQL_C_LONG, 0, 4, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("07009", State(*ard));
    EXPECT_EQ(SQL_SUCCESS, ard->SQLGetDescFieldW(0, SQL_DESC_COUNT, &value, 0, nullptr));
    // The successful call just before must have cleared the diagnostics of the failed ones.
    EXPECT_EQ(0, ard->GetDiagManager().GetNumberOfRecords());
}

TEST_F(AppDescriptorTest, ExplicitDescriptorTellsItsListenersOnce)
{
    // Both listeners are declared outside the block, because the descriptor calls back when it is
    // destroyed at the block's end and they must still be alive then.
    CountingListener first;
    CountingListener second;
    {
        const auto descriptor = MakeExplicit();
        descriptor->RegisterListener(&first);
        // Registering twice counts once: a single drop is expected below. Unregistering twice is
        // equally harmless.
        descriptor->RegisterListener(&first);
        descriptor->RegisterListener(&second);
        descriptor->UnregisterListener(&second);
        descriptor->UnregisterListener(&second);
        EXPECT_TRUE(descriptor->HasListener(&first));
    }
    EXPECT_EQ(1, first.m_drops);
    EXPECT_EQ(0, second.m_drops);
    // Implicit descriptors keep no listeners.
    const auto ard = MakeArd();
    EXPECT_THROW(ard->RegisterListener(&first), Support::ErrorException);
}

namespace {

// One parameter array: lengths per row (column-wise), an optional operation array.
struct DataAtExecRow
{
    const char* name;
    // Bound as both the octet length and the indicator array, so one entry per row says whether
    // the data is there, NULL or still to come.
    std::vector<SQLLEN> lengths;
    std::vector<SQLUSMALLINT> operations;
    // (row, processed row) of each hit in order.
    std::vector<std::pair<uint64_t, uint64_t>> hits;
};

// SQL_LEN_DATA_AT_EXEC(5) gives -105, so the search must know that whole range and not just
// SQL_DATA_AT_EXEC. An ignored row does not count as processed, which makes row 2 the first one
// processed; a NULL row does count, so row 3 stays the third.
const DataAtExecRow DATA_AT_EXEC_ROWS[] = {
    {"ColumnWise", {5, SQL_DATA_AT_EXEC, SQL_LEN_DATA_AT_EXEC(5)}, {}, {{2, 2}, {3, 3}}},
    {"IgnoredRowsAreNotCounted",
     {SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC, SQL_DATA_AT_EXEC},
     {SQL_PARAM_IGNORE, SQL_PARAM_PROCEED, SQL_PARAM_PROCEED},
     {{2, 1}, {3, 2}}},
    {"NullRowsAreSkipped", {SQL_NULL_DATA, SQL_NTS, SQL_DATA_AT_EXEC}, {}, {{3, 3}}},
    {"NoneAtAll", {1, 2, SQL_NTS}, {}, {}},
};

class DataAtExecDiscovery : public DescriptorFixture, public ::testing::WithParamInterface<DataAtExecRow>
{
};

} // namespace

TEST_P(DataAtExecDiscovery, FindsEachRowInTurn)
{
    const DataAtExecRow& row = GetParam();
    const auto apd = MakeApd();
    // Copies, because the descriptor takes pointers to writable arrays and the table is const.
    // They must live until the search is over.
    std::vector<SQLLEN> lengths = row.lengths;
    std::vector<SQLUSMALLINT> operations = row.operations;
    char data[3][8] = {};
    ASSERT_EQ("", Set(*apd, 1, SQL_DESC_CONCISE_TYPE, SQL_C_CHAR));
    ASSERT_EQ("", Set(*apd, 1, SQL_DESC_OCTET_LENGTH, 8));
    ASSERT_EQ("", SetPointer(*apd, 1, SQL_DESC_OCTET_LENGTH_PTR, lengths.data()));
    ASSERT_EQ("", SetPointer(*apd, 1, SQL_DESC_INDICATOR_PTR, lengths.data()));
    // Set after the type and the octet length, since writing either of those would clear the data
    // pointer.
    ASSERT_EQ("", SetPointer(*apd, 1, SQL_DESC_DATA_PTR, data));
    ASSERT_EQ("", Set(*apd, 0, SQL_DESC_ARRAY_SIZE, static_cast<intptr_t>(lengths.size())));
    if (!operations.empty())
    {
        ASSERT_EQ("", SetPointer(*apd, 0, SQL_DESC_ARRAY_STATUS_PTR, operations.data()));
    }
    // Comes before the search in both of these tests, after the header and record fields are in
    // place.
    apd->CaptureBindOffset();
    std::vector<std::pair<uint64_t, uint64_t>> hits;
    uint16_t parameter = 0;
    uint64_t rowNumber = 0;
    uint64_t processed = 0;
    // The search keeps its place in the three variables passed in. The first call starts from the
    // beginning and later ones go on from the last hit, so the loop must not change them.
    for (bool first = true; apd->FindNextNeedDataAtExecParamValue(first, parameter, rowNumber, processed);
         first = false)
    {
        EXPECT_EQ(1, parameter);
        hits.emplace_back(rowNumber, processed);
        // The record is left on the row found.
        EXPECT_EQ(static_cast<int64_t>((rowNumber - 1) * 8), apd->GetRecord(1)->GetData().GetOffset());
        // Ends the loop if the search keeps finding the same row.
        ASSERT_LT(hits.size(), 10u);
    }
    EXPECT_EQ(row.hits, hits);
}

INSTANTIATE_TEST_SUITE_P(Arrays, DataAtExecDiscovery, ::testing::ValuesIn(DATA_AT_EXEC_ROWS),
                         RowName<DataAtExecRow>);

TEST_F(AppDescriptorTest, DataAtExecDiscoveryRowWiseWithTwoParametersAndAnOffset)
{
    // Row-wise binding: the length sits beside its data, and the distance from one row to the next
    // is the size of the whole struct.
    struct Row
    {
        SQLINTEGER id;
        SQLLEN idLength;
        char text[6];
        SQLLEN textLength;
    };
    // The offset moves every address: the array is bound one row before the rows used.
    Row rows[4] = {{0, SQL_DATA_AT_EXEC, "", SQL_DATA_AT_EXEC},
                   {1, 0, "a", SQL_NTS},
                   {2, SQL_DATA_AT_EXEC, "b", SQL_DATA_AT_EXEC},
                   {3, 0, "c", SQL_NTS}};
    const auto apd = MakeApd();
    // One row's size, so with the base at rows[0] and an array size of 3 the rows used are rows[1]
    // to rows[3]. rows[0] asks for data in both parameters and would be found at once if the
    // offset were ignored.
    SQLLEN offset = static_cast<SQLLEN>(sizeof(Row));
    Row* base = rows;
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(1, SQL_C_SLONG, 0, 4, 0, 0, &base->id, &base->idLength,
                                              &base->idLength));
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(2, SQL_C_CHAR, 0, 6, 0, 0, base->text, &base->textLength,
                                              &base->textLength));
    // A bind type other than column-wise gives the row size, and it applies to data and length
    // pointers alike.
    ASSERT_EQ("", Set(*apd, 0, SQL_DESC_BIND_TYPE, sizeof(Row)));
    ASSERT_EQ("", Set(*apd, 0, SQL_DESC_ARRAY_SIZE, 3));
    ASSERT_EQ("", SetPointer(*apd, 0, SQL_DESC_BIND_OFFSET_PTR, &offset));
    apd->CaptureBindOffset();
    uint16_t parameter = 0;
    uint64_t row = 0;
    uint64_t processed = 0;
    ASSERT_TRUE(apd->FindNextNeedDataAtExecParamValue(true, parameter, row, processed));
    EXPECT_EQ(1, parameter);
    // Row numbers start at 1 after the offset, so row 2 is rows[2].
    EXPECT_EQ(2u, row);
    // The search goes through the parameters of a row before moving to the next, so parameter 2 of
    // the same row follows.
    ASSERT_TRUE(apd->FindNextNeedDataAtExecParamValue(false, parameter, row, processed));
    EXPECT_EQ(2, parameter);
    EXPECT_EQ(2u, row);
    EXPECT_EQ(2u, processed);
    // One row's size for the step from row 1 to row 2, and one more for the bind offset.
    EXPECT_EQ(static_cast<int64_t>(2 * sizeof(Row)), apd->GetRecord(2)->GetData().GetOffset());
    // Another execution over the same descriptor searches from its own place;
    // this one's place stays where it was.
    uint16_t otherParameter = 0;
    uint64_t otherRow = 0;
    uint64_t otherProcessed = 0;
    ASSERT_TRUE(apd->FindNextNeedDataAtExecParamValue(true, otherParameter, otherRow, otherProcessed));
    EXPECT_EQ(1, otherParameter);
    // Row 3 has ordinary lengths, so the first search ends here, while the other has yet to reach
    // parameter 2.
    EXPECT_FALSE(apd->FindNextNeedDataAtExecParamValue(false, parameter, row, processed));
    ASSERT_TRUE(apd->FindNextNeedDataAtExecParamValue(false, otherParameter, otherRow, otherProcessed));
    EXPECT_EQ(2, otherParameter);
}

TEST_F(AppDescriptorTest, SequentialRecordsBeforeExecution)
{
    const auto apd = MakeApd();
    SQLINTEGER value = 0;
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(1, SQL_C_SLONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    // Leaves out record 2, so the descriptor's count is 3 but its records are not sequential.
    ASSERT_EQ(SQL_SUCCESS, apd->SQLSetDescRec(3, SQL_C_SLONG, 0, 4, 0, 0, &value, nullptr, nullptr));
    // Only records up to the number asked for matter, so the gap at 2 does no harm when one
    // parameter is needed.
    EXPECT_NO_THROW(apd->CheckSequentialRecords(1));
    // Counts 2, 3 and 4 each include the missing record 2; having record 3 does not make up for
    // it.
    for (uint16_t count : {2, 3, 4})
    {
        try
        {
            apd->CheckSequentialRecords(count);
            // Reached only when the check did not throw; the message gives the count that was
            // wrongly accepted.
            ADD_FAILURE() << count;
        }
        catch (const Support::ErrorException& error)
        {
            EXPECT_EQ(Support::DIAG_COUNT_FIELD_INCORRECT, error.GetStateKey());
        }
    }
}
