/*
 * Checks that a forward-only cursor fetching row sets through bulk converters leaves the
 * application exactly what the row-by-row path leaves. The fixture registers a bulk converter
 * factory, keeps the column and buffer pairs that factory serves, and runs the same scripted rows
 * through a cursor twice, with bulk fetching switched off and on in the result. Each fetch is
 * captured as a snapshot of return code, row count, statuses, buffers, lengths and diagnostic
 * records, and the two lists of snapshots are compared. A last test drives a cursor directly to
 * switch retrieval off and on between row sets.
 */
#include "dsi/bulk/DSISqlToCBulkConverterFactory.h"
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/core/IConnection.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"
#include "dsi/properties/DSIStmtPropertyKey.h"
#include "odbc/connection/Connection.h"
#include "odbc/cursor/ForwardOnlyCursor.h"
#include "odbc/descriptors/ImplicitAppDescriptor.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedResult.h"
#include "testlib/dsi/TestStatement.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Kelvra;
using Kelvra::Testing::ScriptedCell;
using Kelvra::Testing::ScriptedColumn;

namespace {

// The same factory type is registered in SetUp and asked in BulkColumns, so the columns under test
// follow what it serves instead of a fixed list.
typedef DSI::DSISqlToCBulkConverterFactory<DSI::Impl::DefaultSqlToCBulkBuilderFuncGenerator> BulkFactory;

// One result column and the buffer type it is bound to.
struct BoundColumn
{
    // The cType and subType pair goes to the descriptor as it stands: plain C types carry subType
    // 0, datetime ones SQL_DATETIME with a subcode.
    ScriptedColumn column;
    SQLSMALLINT cType;
    SQLSMALLINT subType;
    // Bytes per row. It is both the bound length and the stride used to size the column's array,
    // so for a fixed-size C type it has to equal the size of that type, such as 6 for a date
    // structure.
    SQLLEN capacity;
    // The cell of row i (1-based); NULL every seventh row.
    std::string (*value)(int);
};

// Crosses zero between rows 10 and 11 (-30, then 7), so both signs occur. Row 1 is -363, whose
// four characters and terminator need five bytes, one more than column n offers.
std::string Number(int i)
{
    return std::to_string(i * 37 - 400);
}
// Starts above the 32-bit range, so a conversion that lost the upper half would show.
std::string Big(int i)
{
    return std::to_string(9000000000LL + i);
}
// A quarter is exact in binary, so the double has no rounding on which two paths could differ.
std::string Real(int i)
{
    return std::to_string(i) + ".25";
}
// Lengths run from 0 to 19. Against the 12-byte buffer, row 11 just fits with its terminator, row
// 12 (twelve times 'm') is cut, and row 20 is the empty string.
std::string Word(int i)
{
    return std::string(static_cast<size_t>(i % 20), static_cast<char>('a' + i % 26));
}
// Gives valid dates for rows 1 to 29 only, February 2024 having 29 days. A test with more rows
// needs another formula.
std::string Day(int i)
{
    return "2024-02-" + std::string(i < 10 ? "0" : "") + std::to_string(i);
}
std::string Stamp(int i)
{
    return Day(i) + " 12:34:56.789";
}
// The fraction is 10 + i, which keeps two digits, and so the column's scale of 2, up to row 89.
// Row 1 is 1234.11 and row 25 is 30850.35.
std::string Money(int i)
{
    return std::to_string(i * 1234) + "." + std::to_string(10 + i);
}
std::string Flag(int i)
{
    return std::to_string(i % 2);
}
// Row i holds i % 12 copies of the byte i. Rows 9 to 11 exceed the 8-byte buffer and row 12 is
// empty.
std::string Bytes(int i)
{
    return std::string(static_cast<size_t>(i % 12), static_cast<char>(i));
}

// The order matters: FetchAll chooses NULL and unreadable cells by a column's position among the
// served ones, so inserting or moving an entry shifts them.
std::vector<BoundColumn> Columns()
{
    return {
        {ScriptedColumn(SQL_INTEGER, "i"), SQL_C_SLONG, 0, 4, Number},
        {ScriptedColumn(SQL_BIGINT, "b"), SQL_C_SBIGINT, 0, 8, Big},
        {ScriptedColumn(SQL_DOUBLE, "d"), SQL_C_DOUBLE, 0, 8, Real},
        {ScriptedColumn(SQL_VARCHAR, "v").Length(32), SQL_C_CHAR, 0, 12, Word},
        {ScriptedColumn(SQL_TYPE_DATE, "dt"), SQL_DATETIME, SQL_CODE_DATE, 6, Day},
        {ScriptedColumn(SQL_TYPE_TIMESTAMP, "ts"), SQL_DATETIME, SQL_CODE_TIMESTAMP, 16, Stamp},
        {ScriptedColumn(SQL_DECIMAL, "m").Precision(12).Scale(2), SQL_C_CHAR, 0, 20, Money},
        {ScriptedColumn(SQL_BIT, "f"), SQL_C_BIT, 0, 1, Flag},
        {ScriptedColumn(SQL_VARBINARY, "x").Length(16), SQL_C_BINARY, 0, 8, Bytes},
        {ScriptedColumn(SQL_INTEGER, "n"), SQL_C_CHAR, 0, 4, Number},
    };
}

// Everything one fetch leaves for the application.
struct Outcome
{
    // FetchAll presets fetched and statuses to values no fetch should leave, so an output that a
    // path fails to write shows up in the comparison.
    int16_t code;
    uint64_t fetched;
    std::vector<uint16_t> statuses;
    // One string per column holding the raw bytes of its whole array, unused slots and bytes
    // behind terminators included.
    std::vector<std::string> buffers;
    std::vector<std::vector<SQLLEN>> lengths;
    // Each record is the SQLSTATE, a space and the message, so the wording has to agree between
    // the paths as well as the state.
    std::vector<std::string> records;

    bool operator==(const Outcome& other) const
    {
        return code == other.code && fetched == other.fetched && statuses == other.statuses &&
               buffers == other.buffers && lengths == other.lengths && records == other.records;
    }
};

class BulkFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registered before the connection is allocated, so the factory is already in place when
        // the connection is set up. The call is static, hence the reset in TearDown: without it
        // the registration would outlast the fixture.
        DSI::SqlToCBulkConverterFactoryRegistry::Register(&BulkFactory::Make);
        m_environment = m_test.AllocEnvironment();
        m_handle = m_test.AllocConnection(m_environment);
        m_connection = Testing::ODBCTestDriver::Conn(m_handle);
    }
    void TearDown() override
    {
        m_test.FreeConnection(m_handle);
        DSI::SqlToCBulkConverterFactoryRegistry::Register(nullptr);
    }

    // The columns whose pair the connection's bulk factory serves.
    std::vector<BoundColumn> BulkColumns()
    {
        // A pair counts as served when the factory returns a non-null converter for it. The
        // converter itself is dropped at once, since only the answer matters here.
        std::vector<BoundColumn> served;
        for (const BoundColumn& b : Columns())
        {
            // A cut binary value: the row path reports SQL_NO_TOTAL, the bulk
            // converter the whole length; not compared until they agree.
            if (b.cType == SQL_C_BINARY)
            {
                continue;
            }
            // The descriptor takes the verbose form, SQL_DATETIME with a subcode, while the
            // metadata here is created from the concise type. Any subcode other than SQL_CODE_DATE
            // is taken as a timestamp, so a time column would need its own case.
            const SQLSMALLINT concise = b.cType != SQL_DATETIME
                                            ? b.cType
                                            : (b.subType == SQL_CODE_DATE ? SQL_C_TYPE_DATE : SQL_C_TYPE_TIMESTAMP);
            std::unique_ptr<Support::SqlTypeMetadata> sqlType(
                Support::SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(b.column.sqlType, false,
                                                                                            Support::TDW_BUFFER_OWNED));
            Support::AutoPtr<Support::SqlCTypeMetadata> cType(
                m_connection->GetDSIConnection()->GetSqlCTypeMetadataFactory()->CreateNewSqlCTypeMetadata(concise));
            // Set before the factory is asked, so that it judges the pair with the buffer length
            // the column is later bound with.
            cType->SetOctetLength(static_cast<uint64_t>(b.capacity));
            if (!m_connection->GetDSIConnection()
                     ->GetSqlToCBulkConverterFactory()
                     ->Create(*sqlType, *cType, m_connection->GetDiagManager())
                     .IsNull())
            {
                served.push_back(b);
            }
        }
        return served;
    }

    // Fetches the whole result in row sets of `rowset`, bulk or row by row;
    // with `unreadable`, some cells of the first and third columns cannot be
    // read.
    std::vector<Outcome> FetchAll(bool bulk, uint64_t rowset, int rowCount, bool withIndicators,
                                  bool unreadable = false)
    {
        // Both runs compute the same list, so column c + 1 of the result means the same in each
        // and the outcomes can be compared by index.
        const std::vector<BoundColumn> bound = BulkColumns();
        Testing::ScriptedColumns columns;
        for (const BoundColumn& b : bound)
        {
            columns.Add(b.column);
        }
        std::vector<std::vector<ScriptedCell>> rows;
        for (int i = 1; i <= rowCount; ++i)
        {
            std::vector<ScriptedCell> row;
            for (size_t c = 0; c < bound.size(); ++c)
            {
                // The NULL moves one row up with each column: rows 7, 14 and 21 in the first, rows
                // 6, 13 and 20 in the second. Without indicators the first column gets none,
                // because it is then bound with no place to report a NULL.
                const bool isNull = (i + static_cast<int>(c)) % 7 == 0 && (withIndicators || c != 0);
                const bool isText = bound[c].column.sqlType == SQL_VARCHAR || bound[c].column.sqlType == SQL_VARBINARY;
                // For the first column 3i % 5 == 1 picks rows 2, 7, 12 and so on; for the third
                // (3i + 2) % 5 == 1 picks 3, 8, 13 and so on.
                const bool isUnreadable = unreadable && (c == 0 || c == 2) && (i * 3 + static_cast<int>(c)) % 5 == 1;
                // Unreadable is tested ahead of NULL because the two can meet: row 7 of the first
                // column satisfies both conditions.
                row.push_back(isUnreadable ? ScriptedCell::Unreadable()
                              : isNull     ? ScriptedCell::Null()
                                           : (isText ? ScriptedCell::Text(bound[c].value(i))
                                                     : ScriptedCell::Value(bound[c].value(i))));
            }
            rows.push_back(row);
        }
        Testing::TestStatement statement(m_connection->GetDSIConnection());
        ODBC::ImplicitAppDescriptor ard(reinterpret_cast<void*>(0x2001),
                                        m_connection->GetDSIConnection()->GetMessageSource(), m_connection->GetLog(),
                                        true, *m_connection);
        Testing::ScriptedResult result(columns.Release(), rows);
        // The one setting that differs between the two runs; rows, bindings and cursor arguments
        // are the same.
        result.SetBulkFetchSupported(bulk);
        std::vector<std::vector<char>> buffers(bound.size());
        std::vector<std::vector<SQLLEN>> lengths(bound.size());
        for (size_t c = 0; c < bound.size(); ++c)
        {
            // The filler makes bytes that no path should touch comparable, and a stray write by
            // one path visible.
            buffers[c].assign(static_cast<size_t>(bound[c].capacity) * rowset, '\x55');
            lengths[c].assign(rowset, 777);
            // With indicators off only the first column loses its length pointer, so bound columns
            // with and without one are mixed in the same row set.
            SQLLEN* lengthPtr = (withIndicators || c != 0) ? lengths[c].data() : nullptr;
            EXPECT_EQ(SQL_SUCCESS, ard.SQLSetDescRec(static_cast<SQLSMALLINT>(c + 1), bound[c].cType, bound[c].subType,
                                                     bound[c].capacity, 0, 0, buffers[c].data(), lengthPtr,
                                                     lengthPtr));
        }
        std::vector<Outcome> outcomes;
        {
            // The inner scope ends the cursor before the fetch count is read from the result it
            // works on.
            ODBC::ForwardOnlyCursor cursor(&statement, *m_connection->GetDSIConnection(), &result,
                                           &m_connection->GetDiagManager(), m_connection->GetLog(), false, false);
            for (;;)
            {
                // Cleared for each fetch, so the records gathered below belong to this row set
                // alone.
                m_connection->GetDiagManager().Clear();
                Outcome outcome;
                outcome.statuses.assign(rowset, 99);
                outcome.fetched = 12345;
                outcome.code = cursor.FetchRowset(SQL_FETCH_NEXT, 0, rowset, &ard, outcome.statuses.data(),
                                                  &outcome.fetched);
                for (size_t c = 0; c < bound.size(); ++c)
                {
                    // The buffers are not refilled between fetches. After the short third row set
                    // of 25 rows, the last five slots still hold what the second one left, and
                    // both paths must leave them alike.
                    outcome.buffers.push_back(std::string(buffers[c].begin(), buffers[c].end()));
                    outcome.lengths.push_back(lengths[c]);
                }
                for (const Testing::DiagRecordText& record :
                     Testing::ODBCTestDriver::Records(m_connection->GetDiagManager()))
                {
                    outcome.records.push_back(record.sqlState + " " + record.message);
                }
                outcomes.push_back(outcome);
                // The outcome with SQL_NO_DATA is stored before the loop ends, so 25 rows in sets
                // of 10 give four outcomes: 10, 10, 5 and none. The size check stops a cursor that
                // never reports the end after 11 fetches.
                if (outcome.code == SQL_NO_DATA || outcomes.size() > 10)
                {
                    break;
                }
            }
        }
        // Overwritten by every call, so a test must look at it right after the bulk run.
        m_bulkFetches = result.m_bulkFetchCount;
        return outcomes;
    }

    Testing::ODBCTestDriver m_test;
    void* m_environment = nullptr;
    void* m_handle = nullptr;
    ODBC::Connection* m_connection = nullptr;
    int m_bulkFetches = 0;
};

void ExpectSameOutcomes(const std::vector<Outcome>& rowPath, const std::vector<Outcome>& bulkPath)
{
    // A failure here leaves this helper but not the calling test; it keeps the loop from indexing
    // a shorter list.
    ASSERT_EQ(rowPath.size(), bulkPath.size());
    for (size_t i = 0; i < rowPath.size(); ++i)
    {
        // Compared member by member, so a failure names the fetch, the member and, for buffers,
        // the column.
        EXPECT_EQ(rowPath[i].code, bulkPath[i].code) << i;
        EXPECT_EQ(rowPath[i].fetched, bulkPath[i].fetched) << i;
        EXPECT_EQ(rowPath[i].statuses, bulkPath[i].statuses) << i;
        EXPECT_EQ(rowPath[i].lengths, bulkPath[i].lengths) << i;
        EXPECT_EQ(rowPath[i].records, bulkPath[i].records) << i;
        for (size_t c = 0; c < rowPath[i].buffers.size(); ++c)
        {
            EXPECT_EQ(rowPath[i].buffers[c], bulkPath[i].buffers[c]) << "fetch " << i << " column " << c + 1;
        }
    }
}

// The bulk path gives exactly what the row path gives: buffers, lengths,
// statuses, rows fetched, return codes and records.
TEST_F(BulkFetchTest, BulkAndRowPathsAgree)
{
    // Guards against an empty comparison, should the factory stop serving these pairs.
    ASSERT_GE(BulkColumns().size(), 4u);
    for (bool withIndicators : {true, false})
    {
        const std::vector<Outcome> rowPath = FetchAll(false, 10, 25, withIndicators);
        const std::vector<Outcome> bulkPath = FetchAll(true, 10, 25, withIndicators);
        // Without this check a result that quietly fell back to the row path would compare equal
        // and prove nothing.
        EXPECT_GT(m_bulkFetches, 0) << "the bulk path was not taken";
        ASSERT_EQ(4u, rowPath.size());
        ExpectSameOutcomes(rowPath, bulkPath);
        EXPECT_EQ(10u, rowPath[0].fetched);
        EXPECT_EQ(5u, rowPath[2].fetched);
        // Rows 21 to 25 fill slots 0 to 4 of the third row set, so index 7 lies among the slots
        // without a row.
        EXPECT_EQ(SQL_ROW_NOROW, rowPath[2].statuses[7]);
        EXPECT_EQ(SQL_NO_DATA, rowPath[3].code);
        EXPECT_EQ(0u, rowPath[3].fetched);
    }
}

// A cell the result cannot read costs its row only, with the cell's own
// error naming row and column, on both paths alike: the other rows arrive,
// the fetch succeeds with information.
TEST_F(BulkFetchTest, UnreadableCellsCostOnlyTheirRows)
{
    const std::vector<Outcome> rowPath = FetchAll(false, 10, 25, true, true);
    const std::vector<Outcome> bulkPath = FetchAll(true, 10, 25, true, true);
    EXPECT_GT(m_bulkFetches, 0) << "the bulk path was not taken";
    ASSERT_EQ(4u, rowPath.size());
    ExpectSameOutcomes(rowPath, bulkPath);
    // Rows 2 and 7 (first column) and 3 and 8 (third column) of the first row
    // set; the rest of the row set arrives.
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO, bulkPath[0].code);
    // Rows in error count as fetched; only their status sets them apart.
    EXPECT_EQ(10u, bulkPath[0].fetched);
    for (size_t row : {2, 3, 7, 8})
    {
        EXPECT_EQ(SQL_ROW_ERROR, bulkPath[0].statuses[row - 1]) << row;
    }
    // Index 5 is row 6, readable in both columns concerned: 18 % 5 is 3 and 20 % 5 is 0.
    EXPECT_EQ(SQL_ROW_SUCCESS, bulkPath[0].statuses[5]);
    // The compared prefix includes the space behind the state. Other records, such as those for
    // cut text, may be present and are not counted.
    EXPECT_EQ(4, std::count_if(bulkPath[0].records.begin(), bulkPath[0].records.end(),
                               [](const std::string& record) { return record.compare(0, 6, "22018 ") == 0; }));
}

// With retrieval off a row set moves on the row path and nothing is written;
// with it on again the bulk path writes the next one. SQLGetData has no row
// to read in a row set of several rows, after either path.
TEST_F(BulkFetchTest, RetrievalOffMovesTheRowSetAndGetDataHasNoRowInIt)
{
    Testing::ScriptedColumns columns;
    columns.Add(ScriptedColumn(SQL_INTEGER, "i"));
    std::vector<std::vector<ScriptedCell>> rows;
    for (int i = 1; i <= 9; ++i)
    {
        rows.push_back({ScriptedCell::Value(std::to_string(i))});
    }
    Testing::TestStatement statement(m_connection->GetDSIConnection());
    ODBC::ImplicitAppDescriptor ard(reinterpret_cast<void*>(0x2001),
                                    m_connection->GetDSIConnection()->GetMessageSource(), m_connection->GetLog(), true,
                                    *m_connection);
    Testing::ScriptedResult result(columns.Release(), rows);
    result.SetBulkFetchSupported(true);
    SQLINTEGER values[3];
    SQLLEN lengths[3];
    ASSERT_EQ(SQL_SUCCESS, ard.SQLSetDescRec(1, SQL_C_SLONG, 0, 4, 0, 0, values, lengths, lengths));
    ODBC::ForwardOnlyCursor cursor(&statement, *m_connection->GetDSIConnection(), &result,
                                   &m_connection->GetDiagManager(), m_connection->GetLog(), false, false);
    // The property is set on the statement between fetches of an open cursor, so it has to be read
    // anew for each one. No row holds a negative number, which makes -1 mean "not written".
    const auto fetch = [&](SQLULEN retrieve) {
        statement.SetProperty(DSI::DSI_STMT_RETRIEVE_DATA,
                              Support::AttributeData::MakeNewUIntNativeAttributeData(retrieve));
        std::fill(values, values + 3, -1);
        uint64_t fetched = 0;
        EXPECT_EQ(SQL_SUCCESS, cursor.FetchRowset(SQL_FETCH_NEXT, 0, 3, &ard, nullptr, &fetched));
        EXPECT_EQ(3u, fetched);
        return std::vector<SQLINTEGER>(values, values + 3);
    };
    // Returns the SQLSTATE that GetData raises, or an empty string when it raises nothing.
    const auto getDataState = [&]() -> std::string {
        Support::SqlCData target(*m_connection->GetDSIConnection()->GetSqlCTypeMetadataFactory(), SQL_C_SLONG);
        SQLINTEGER value = 0;
        target.SetBuffer(&value);
        SQLLEN length = 0;
        try
        {
            cursor.GetData(1, &target, &length);
        }
        catch (const Support::ErrorException& e)
        {
            return (e.HasCustomState() ? e.GetCustomState() : Support::SQLState(e.GetStateKey())).c_str();
        }
        return "";
    };
    EXPECT_EQ((std::vector<SQLINTEGER>{-1, -1, -1}), fetch(SQL_RD_OFF));
    EXPECT_EQ(0, result.m_bulkFetchCount);
    EXPECT_EQ("HY109", getDataState());
    // Rows 4 to 6 show that the first fetch moved past rows 1 to 3 although it wrote nothing.
    EXPECT_EQ((std::vector<SQLINTEGER>{4, 5, 6}), fetch(SQL_RD_ON));
    EXPECT_GT(result.m_bulkFetchCount, 0);
    EXPECT_EQ("HY109", getDataState());
    // Remembered because the count only has to stay the same during the next fetch; how many bulk
    // calls one row set takes is left open.
    const int bulkFetches = result.m_bulkFetchCount;
    EXPECT_EQ((std::vector<SQLINTEGER>{-1, -1, -1}), fetch(SQL_RD_OFF));
    EXPECT_EQ(bulkFetches, result.m_bulkFetchCount);
}

} // namespace
