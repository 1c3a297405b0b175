// Rows per second fetched through the statement's operations (the ones the
// exported functions wrap) from the test DSI driver: 1,000,000 rows of
// INTEGER, BIGINT, DOUBLE, VARCHAR(32), DATE, TIMESTAMP and DECIMAL(12,2),
// bound as 1,000-row column-wise arrays and read with SQLGetData, beside a
// loop that converts the same values directly into the same buffers, measured
// in the same run. The data store serves values it keeps ready (1,024
// distinct rows, cycled), so the figures are the ODBC layer's.
#include "dsi/results/DSISimpleResultSet.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/statement/Statement.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/SqlwcharTestUtil.h"
#include "testlib/dsi/ScriptedColumns.h"
#include "testlib/dsi/ScriptedQueries.h"
#include "testlib/dsi/TestStatement.h"
#include "testlib/odbc/ODBCTestDriver.h"

#include <benchmark/benchmark.h>

#include <sql.h>
#include <sqlext.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Kelvra;

namespace
{

// A whole multiple of ARRAY, so a row-array pass takes 1,000 full fetches with no partial one at
// the end.
constexpr uint64_t ROWS = 1000000;
// GeneratedResult and BM_DirectConversionLoop both cycle by row % DISTINCT, so row n holds the
// same values on either path.
constexpr size_t DISTINCT = 1024;
constexpr size_t ARRAY = 1000;

// One entry describes a column for everything that follows: the metadata of the result, the bound
// buffers and the direct conversions. That keeps the C types and element sizes the same on all the
// measured paths.
struct ColumnSpec
{
    int16_t sqlType;
    const char* name;
    int16_t cType;
    /// The bound element's bytes.
    size_t cSize;
};

// The order is part of the contract: Text() switches on the index, and BM_StatementRowArrays
// checks columns 0 and 3 by number. The VARCHAR element is 32 characters and a terminator. A
// DECIMAL(12,2) text needs at most 15 bytes: sign, 10 digits, point, 2 digits and terminator.
const ColumnSpec COLUMNS[] = {
    {SQL_INTEGER, "i", SQL_C_SLONG, 4},
    {SQL_BIGINT, "b", SQL_C_SBIGINT, 8},
    {SQL_DOUBLE, "d", SQL_C_DOUBLE, 8},
    {SQL_VARCHAR, "v", SQL_C_CHAR, 33},
    {SQL_TYPE_DATE, "dt", SQL_C_TYPE_DATE, sizeof(SQL_DATE_STRUCT)},
    {SQL_TYPE_TIMESTAMP, "ts", SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)},
    {SQL_DECIMAL, "dec", SQL_C_CHAR, 16},
};
constexpr size_t COLUMN_COUNT = sizeof(COLUMNS) / sizeof(COLUMNS[0]);

// Builds a fresh set of columns on each call. Values and every GeneratedResult hold their own, and
// the two agree because both come from COLUMNS.
Testing::ScriptedColumns MakeColumns()
{
    Testing::ScriptedColumns columns;
    for (const ColumnSpec& spec : COLUMNS)
    {
        Testing::ScriptedColumn column(spec.sqlType, spec.name);
        if (spec.sqlType == SQL_VARCHAR)
        {
            column.Length(32);
        }
        else if (spec.sqlType == SQL_DECIMAL)
        {
            column.Precision(12).Scale(2);
        }
        else if (spec.sqlType == SQL_TYPE_TIMESTAMP)
        {
            column.Precision(6);
        }
        columns.Add(column);
    }
    return columns;
}

// A pure function of column and row, so that any two callers get the same cell. Each case must
// yield text its SQL type accepts, or the Values constructor throws.
std::string Text(size_t column, size_t row)
{
    char text[64];
    switch (column)
    {
    case 0:
        // Row 0 gives -1000000, the number BM_StatementRowArrays looks for. Row 253 shows the
        // wrap: 253 * 7919 = 2003507, which leaves 3504 and gives -996496.
        std::snprintf(text, sizeof text, "%d", static_cast<int>(row * 7919 % 2000003) - 1000000);
        break;
    case 1:
        // From row 3 on the product no longer fits in 32 bits, so the column exercises real 64-bit
        // values.
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(row) * 1000000007LL);
        break;
    case 2:
        // Multiples of 3.25 plus 0.125 are exact in binary, and six decimals print them in full:
        // row 2 gives 6.625000.
        std::snprintf(text, sizeof text, "%.6f", static_cast<double>(row) * 3.25 + 0.125);
        break;
    case 3:
        // Row 0 is "name 0" with no padding and row 21 is "name 21x". The longest, such as row
        // 1019, has 28 characters and so fits VARCHAR(32).
        return std::string("name ") + std::to_string(row) + std::string(row % 20, 'x');
    case 4:
        std::snprintf(text, sizeof text, "20%02zu-%02zu-%02zu", row % 100, row % 12 + 1, row % 28 + 1);
        break;
    case 5:
        // Row 100 gives 2024-05-17 04:40:40.099700. The zero padding of the fraction matters:
        // without it 99700 would read as .99700.
        std::snprintf(text, sizeof text, "2024-%02zu-%02zu %02zu:%02zu:%02zu.%06zu", row % 12 + 1, row % 28 + 1,
                      row % 24, row % 60, (row * 7) % 60, row * 997 % 1000000);
        break;
    default:
        // Row 1023 gives 10202379.23. The modulus holds the whole part to 10 digits, the most that
        // DECIMAL(12,2) allows.
        std::snprintf(text, sizeof text, "%llu.%02zu", static_cast<unsigned long long>(row) * 9973ULL % 10000000000ULL,
                      row % 100);
        break;
    }
    return text;
}

/// The values of every distinct row as the data store holds them: one SQL
/// value per cell, made once from its text.
class Values
{
public:
    // Each cell goes from text to a VARCHAR value and through a SQL-to-SQL converter into the
    // column's type. This is slow, with a converter for every cell, but it is done once, outside
    // the timed loops.
    Values() : m_columns(MakeColumns())
    {
        Support::SqlTypeMetadataFactory& types = Support::SqlTypeMetadataFactory::GetProcessWide();
        std::unique_ptr<Support::SqlTypeMetadata> textType(
            types.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, Support::TDW_BUFFER_OWNED));
        for (size_t column = 0; column < COLUMN_COUNT; ++column)
        {
            Support::SqlTypeMetadata* metadata = m_columns.Get()->GetColumn(static_cast<uint16_t>(column))->GetMetadata();
            for (size_t row = 0; row < DISTINCT; ++row)
            {
                const std::string text = Text(column, row);
                m_texts[column].push_back(text);
                Support::SqlData* value = Support::SqlDataFactory().CreateNewSqlData(metadata);
                m_values[column].emplace_back(value);
                std::unique_ptr<Support::SqlData> source(Support::SqlDataFactory().CreateNewSqlData(textType.get()));
                DSI::DSITypeUtilities::OutputVarCharStringData(text, source.get(), 0, -1);
                Support::AutoPtr<Support::ISqlToSqlConverter> converter(
                    Support::SqlConverterFactory::GetProcessWide().CreateNewSqlToSqlConverter(*source, *value,
                                                                                                nullptr));
                std::unique_ptr<Support::ConversionResult> result(converter->Convert(*source, *value));
                // No result, or a lost fraction, is accepted. Any other outcome stops the
                // program's setup with an exception, since a bad cell would make the measured
                // paths convert something else than intended.
                if (result != nullptr && result->GetConversionState() != Support::CONV_FRACTIONAL_TRUNCATION)
                {
                    throw std::runtime_error("cannot make the value " + text);
                }
            }
        }
    }

    Support::SqlData& Value(size_t column, size_t row) { return *m_values[column][row]; }
    const std::string& TextOf(size_t column, size_t row) { return m_texts[column][row]; }
    Testing::ScriptedColumns& Columns() { return m_columns; }

    // Built on the first call, 7 columns of 1,024 cells, and kept until the program ends.
    // GeneratedResult depends on that lifetime, because it holds pointers into these values.
    static Values& Get()
    {
        static Values values;
        return values;
    }

private:
    // Declared first and so destroyed last: the values below are created with metadata taken from
    // these columns.
    Testing::ScriptedColumns m_columns;
    std::vector<std::unique_ptr<Support::SqlData>> m_values[COLUMN_COUNT];
    std::vector<std::string> m_texts[COLUMN_COUNT];
};

/// ROWS rows of the distinct values, cycled, served cell by cell.
class GeneratedResult : public DSI::DSISimpleResultSet
{
public:
    // Collects each cell's address and length up front, so serving a fixed-size cell is one lookup
    // and one copy. The pointers stay good as long as nobody resizes or rewrites the shared
    // values.
    GeneratedResult() : m_columns(MakeColumns()), m_values(Values::Get())
    {
        for (size_t column = 0; column < COLUMN_COUNT; ++column)
        {
            for (size_t row = 0; row < DISTINCT; ++row)
            {
                Support::SqlData& value = m_values.Value(column, row);
                m_cells[column].emplace_back(value.GetBuffer(), value.GetLength());
            }
        }
    }

    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override
    {
        // Cleared on every call, so a null mark left in the holder by an earlier use cannot carry
        // over to this cell.
        data->SetNull(false);
        if (COLUMNS[column].sqlType == SQL_VARCHAR)
        {
            // Text is the one type here that honours offset and maxSize, and the helper's answer
            // is passed back to the caller. Fixed-size cells ignore both, are copied whole and
            // return false.
            return DSI::DSITypeUtilities::OutputVarCharStringData(m_values.TextOf(column, m_distinct), data, offset,
                                                                  maxSize);
        }
        const std::pair<const uint8_t*, uint32_t>& cell = m_cells[column][m_distinct];
        // The smaller of the two lengths bounds the copy, so neither the stored cell nor the
        // receiving holder is overrun.
        std::memcpy(data->GetBuffer(), cell.first, std::min(cell.second, data->GetLength()));
        return false;
    }
    bool HasRowCount() override { return false; }
    DSI::IColumns* GetSelectColumns() override { return m_columns.Get(); }

protected:
    void DoCloseCursor() override {}
    // The index is taken before the row counter moves: the first call selects distinct row 0, and
    // the 1,025th selects it again. Call 1,000,000 still returns true and the next returns false.
    // Nothing resets the counter, so a result can be read through once.
    bool MoveToNextRow() override
    {
        m_distinct = static_cast<size_t>(m_row % DISTINCT);
        return ++m_row <= ROWS;
    }

private:
    Testing::ScriptedColumns m_columns;
    Values& m_values;
    std::vector<std::pair<const uint8_t*, uint32_t>> m_cells[COLUMN_COUNT];
    uint64_t m_row = 0;
    size_t m_distinct = 0;
};

/// The ODBC layer over the test DSI driver, with one statement that knows "SELECT bench".
struct Session
{
    Session() : test("", Support::LOG_OFF)
    {
        // Makes the shared values before any connection exists, so their cost falls in the setup
        // and not in the first execution.
        Values::Get();
        environment = test.AllocEnvironment(SQL_OV_ODBC3_80);
        connectionHandle = test.AllocConnection(environment);
        connection = Testing::ODBCTestDriver::Conn(connectionHandle);
        std::u32string points = U"DRIVER={Test}";
        // The terminator is added by hand because the call below passes SQL_NTS and so looks for
        // one in the encoded bytes.
        points.push_back(U'\0');
        const std::vector<unsigned char> text =
            SqlwcharTest::Encode(points, Support::kelvra_wstring::s_driverManagerEncoding);
        unsigned char out[512];
        SQLSMALLINT length = 0;
        if (connection->SQLDriverConnectW(nullptr, text.data(), SQL_NTS, out, 256, &length, SQL_DRIVER_NOPROMPT) !=
            SQL_SUCCESS)
        {
            throw std::runtime_error("no connection");
        }
        void* handle = nullptr;
        connection->AllocateStatement(&handle);
        statement = ODBC::Driver::GetExistingDriver()->MapStatementHandle(handle);
        // The maker creates a new GeneratedResult when it runs, which gives a repeated execution a
        // row counter that starts from zero again.
        queries.Add("SELECT bench", [](Testing::ScriptedQueryExecutor& executor) {
            executor.SetResultsMaker([](DSI::DSIResults& results) { results.AddResult(new GeneratedResult()); });
        });
        // The cast is unchecked and holds only because the connection was made through the test
        // driver, whose statements are TestStatement objects.
        queries.InstallOn(*static_cast<Testing::TestStatement*>(statement->GetDSIStatement()));
        std::u32string sql = U"SELECT bench";
        sql.push_back(U'\0');
        sqlText = SqlwcharTest::Encode(sql, Support::kelvra_wstring::s_driverManagerEncoding);
    }
    ~Session()
    {
        // The order matters: statements go first, then the connection is closed, then its handle
        // is freed. The statement pointer must not be used after this line.
        connection->DeleteAllStatements();
        connection->SQLDisconnect();
        test.FreeConnection(connectionHandle);
    }

    void Execute()
    {
        // Stricter than SQL_SUCCEEDED: success with a warning is treated as failure too. The
        // caller has to close the previous cursor before executing again.
        if (statement->SQLExecDirectW(sqlText.data(), SQL_NTS) != SQL_SUCCESS)
        {
            throw std::runtime_error("execution failed");
        }
    }

    Testing::ODBCTestDriver test;
    void* environment = nullptr;
    void* connectionHandle = nullptr;
    ODBC::Connection* connection = nullptr;
    ODBC::Statement* statement = nullptr;
    Testing::ScriptedQueries queries;
    std::vector<unsigned char> sqlText;
};

/// Column-wise arrays of ARRAY rows for every column, with their lengths.
struct Buffers
{
    Buffers()
    {
        for (size_t column = 0; column < COLUMN_COUNT; ++column)
        {
            // Column-wise binding places row n of a column at n * cSize, so the VARCHAR array
            // takes 33 * 1000 bytes and its row 2 starts at byte 66.
            data[column].assign(COLUMNS[column].cSize * ARRAY, 0);
            lengths[column].assign(ARRAY, 0);
        }
    }
    std::vector<char> data[COLUMN_COUNT];
    std::vector<SQLLEN> lengths[COLUMN_COUNT];
};

void BM_StatementRowArrays(benchmark::State& state)
{
    Session session;
    Buffers buffers;
    SQLULEN fetched = 0;
    ODBC::Statement& statement = *session.statement;
    // ODBC passes integer attributes in the pointer argument itself, so ARRAY is cast and not
    // pointed to.
    statement.SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<void*>(ARRAY), 0);
    // Each SQLFetch writes the number of rows it delivered here, so the variable must outlive the
    // fetch loop.
    statement.SQLSetStmtAttrW(SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    uint64_t rows = 0;
    for (auto _ : state)
    {
        session.Execute();
        for (size_t column = 0; column < COLUMN_COUNT; ++column)
        {
            // ODBC counts columns from 1, hence the + 1; column 0 is the bookmark.
            statement.SQLBindCol(static_cast<SQLUSMALLINT>(column + 1), COLUMNS[column].cType,
                                 buffers.data[column].data(), static_cast<SQLLEN>(COLUMNS[column].cSize),
                                 buffers.lengths[column].data());
        }
        bool first = true;
        while (SQL_SUCCEEDED(statement.SQLFetch()))
        {
            // Checks the first row of each pass against Text(): the 7 bytes compared include the
            // terminator, so "name 0x" would not pass. A fast run over wrong data is thus reported
            // as an error.
            if (first && (std::memcmp(buffers.data[3].data(), "name 0", 7) != 0 ||
                          *reinterpret_cast<int32_t*>(buffers.data[0].data()) != -1000000))
            {
                state.SkipWithError("wrong values");
            }
            first = false;
            rows += fetched;
            benchmark::DoNotOptimize(buffers.data[0].data());
        }
        // A statement with an open cursor cannot be executed again, so the next iteration depends
        // on this call.
        statement.SQLCloseCursor();
    }
    // The fetch loop ends on an error just as it does at the end of the data. The total is what
    // tells the two apart.
    if (rows != ROWS * state.iterations())
    {
        state.SkipWithError("short fetch");
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
}

void BM_StatementGetData(benchmark::State& state)
{
    Session session;
    Buffers buffers;
    ODBC::Statement& statement = *session.statement;
    uint64_t rows = 0;
    for (auto _ : state)
    {
        session.Execute();
        while (SQL_SUCCEEDED(statement.SQLFetch()))
        {
            // The row array size is left at its default of one row, and each row takes seven
            // SQLGetData calls, in ascending column order as ODBC requires by default. Every row
            // overwrites the first element of each array.
            for (size_t column = 0; column < COLUMN_COUNT; ++column)
            {
                statement.SQLGetData(static_cast<SQLUSMALLINT>(column + 1), COLUMNS[column].cType,
                                     buffers.data[column].data(), static_cast<SQLLEN>(COLUMNS[column].cSize),
                                     buffers.lengths[column].data());
            }
            ++rows;
            benchmark::DoNotOptimize(buffers.data[0].data());
        }
        statement.SQLCloseCursor();
    }
    if (rows != ROWS * state.iterations())
    {
        state.SkipWithError("short fetch");
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
}

// The same two reads through the exported SQLFetch and SQLGetData (handle
// lookup and task lock on every call), for the cost of the entry points.
void BM_ExportsRowArrays(benchmark::State& state)
{
    Session session;
    Buffers buffers;
    SQLULEN fetched = 0;
    ODBC::Statement& statement = *session.statement;
    // Execution, attributes and binding still go through the statement object; fetching and
    // closing use this handle. The difference from BM_StatementRowArrays therefore comes mostly
    // from SQLFetch, called 1,001 times per iteration.
    SQLHSTMT handle = statement.GetHandle();
    statement.SQLSetStmtAttrW(SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<void*>(ARRAY), 0);
    statement.SQLSetStmtAttrW(SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    uint64_t rows = 0;
    for (auto _ : state)
    {
        session.Execute();
        for (size_t column = 0; column < COLUMN_COUNT; ++column)
        {
            statement.SQLBindCol(static_cast<SQLUSMALLINT>(column + 1), COLUMNS[column].cType,
                                 buffers.data[column].data(), static_cast<SQLLEN>(COLUMNS[column].cSize),
                                 buffers.lengths[column].data());
        }
        while (SQL_SUCCEEDED(SQLFetch(handle)))
        {
            rows += fetched;
            benchmark::DoNotOptimize(buffers.data[0].data());
        }
        SQLCloseCursor(handle);
    }
    if (rows != ROWS * state.iterations())
    {
        state.SkipWithError("short fetch");
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
}

void BM_ExportsGetData(benchmark::State& state)
{
    Session session;
    Buffers buffers;
    SQLHSTMT handle = session.statement->GetHandle();
    uint64_t rows = 0;
    for (auto _ : state)
    {
        session.Execute();
        while (SQL_SUCCEEDED(SQLFetch(handle)))
        {
            for (size_t column = 0; column < COLUMN_COUNT; ++column)
            {
                // Called 7,000,000 times per iteration, so the cost of an entry point weighs far
                // more here than with row arrays.
                SQLGetData(handle, static_cast<SQLUSMALLINT>(column + 1), COLUMNS[column].cType,
                           buffers.data[column].data(), static_cast<SQLLEN>(COLUMNS[column].cSize),
                           buffers.lengths[column].data());
            }
            ++rows;
            benchmark::DoNotOptimize(buffers.data[0].data());
        }
        SQLCloseCursor(handle);
    }
    if (rows != ROWS * state.iterations())
    {
        state.SkipWithError("short fetch");
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
}

/// The baseline: the same values converted straight into the same arrays,
/// one converter per column made once.
void BM_DirectConversionLoop(benchmark::State& state)
{
    Values& values = Values::Get();
    Buffers buffers;
    Support::SqlCTypeMetadataFactory cFactory;
    std::vector<std::unique_ptr<Support::SqlCData>> targets;
    std::vector<Support::AutoPtr<Support::ISqlToCConverter>> converters;
    for (size_t column = 0; column < COLUMN_COUNT; ++column)
    {
        targets.emplace_back(new Support::SqlCData(cFactory, COLUMNS[column].cType));
        targets.back()->GetMetadata()->SetOctetLength(COLUMNS[column].cSize);
        targets.back()->SetBuffer(buffers.data[column].data());
        // Created from row 0 and used for every row, which works because all values of a column
        // share the same metadata.
        converters.push_back(Support::SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(
            values.Value(column, 0), *targets.back(), nullptr));
    }
    uint64_t rows = 0;
    for (auto _ : state)
    {
        for (uint64_t row = 0; row < ROWS; ++row)
        {
            const size_t slot = static_cast<size_t>(row % ARRAY);
            for (size_t column = 0; column < COLUMN_COUNT; ++column)
            {
                Support::SqlCData& target = *targets[column];
                // Moves the target to the element the ODBC layer would fill. Row 1000 falls in
                // slot 0 again, so the arrays are reused as they are between fetches.
                target.SetBuffer(buffers.data[column].data() + slot * COLUMNS[column].cSize);
                Support::ConversionResult* result =
                    converters[column]->Convert(values.Value(column, row % DISTINCT), target);
                // Deleting a null result does nothing, so no check is needed. Warnings are dropped
                // without being looked at.
                delete result;
                // Stored so that this loop does the same length bookkeeping as the bound and
                // SQLGetData paths.
                buffers.lengths[column][slot] = target.GetConvertedLength();
            }
        }
        rows += ROWS;
        benchmark::DoNotOptimize(buffers.data[0].data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
}

// The iteration counts are fixed, so the library does not repeat these long runs to settle on one.
// The two SQLGetData benchmarks run a single iteration of a million rows.
BENCHMARK(BM_DirectConversionLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatementRowArrays)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StatementGetData)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExportsRowArrays)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportsGetData)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
