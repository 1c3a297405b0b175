#ifndef ZORBEL_TESTS_DSI_RESULTREADING_H
#define ZORBEL_TESTS_DSI_RESULTREADING_H

#include "dsi/results/IBulkProcessor.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWDaySecondInterval.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/TDWYearMonthInterval.h"
#include "testlib/zorbel/CaughtError.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ZorbelTest {

/// A typed value as text, the same for the row path and bulk fetch: numbers in
/// full precision, dates and times in their literal forms, intervals by field.
inline std::string ValueText(Kelvra::Support::TDWType type, const void* value, size_t length)
{
    using namespace Kelvra::Support;
    char buffer[64];
    switch (type)
    {
    case TDW_SQL_BIT:
        return std::to_string(*static_cast<const unsigned char*>(value));
    case TDW_SQL_SINTEGER:
        return std::to_string(*static_cast<const int*>(value));
    case TDW_SQL_SBIGINT:
        return std::to_string(*static_cast<const long long*>(value));
    case TDW_SQL_REAL:
        std::snprintf(buffer, sizeof buffer, "%.9g", *static_cast<const float*>(value));
        return buffer;
    case TDW_SQL_DOUBLE:
        std::snprintf(buffer, sizeof buffer, "%.17g", *static_cast<const double*>(value));
        return buffer;
    case TDW_SQL_DECIMAL:
    {
        // The value and the scale it is held at.
        const TDWExactNumericType* number = static_cast<const TDWExactNumericType*>(value);
        return number->ToString(true) + "@" + std::to_string(number->GetScale());
    }
    case TDW_SQL_TYPE_DATE:
        return static_cast<const TDWDate*>(value)->ToString();
    case TDW_SQL_TYPE_TIME:
        return static_cast<const TDWTime*>(value)->ToString(9, false);
    case TDW_SQL_TYPE_TIMESTAMP:
        return static_cast<const TDWTimestamp*>(value)->ToString(9, false);
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
    {
        const TDWDaySecondInterval* v = static_cast<const TDWDaySecondInterval*>(value);
        std::snprintf(buffer, sizeof buffer, "%s%u %u:%u:%u.%u", v->isNegative ? "-" : "", v->day, v->hour,
                      v->minute, v->second, v->fraction);
        return buffer;
    }
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
    {
        const TDWYearMonthInterval* v = static_cast<const TDWYearMonthInterval*>(value);
        std::snprintf(buffer, sizeof buffer, "%s%u-%u", v->isNegative ? "-" : "", v->year, v->month);
        return buffer;
    }
    default:
        return std::string(static_cast<const char*>(value), length);
    }
}

/// The current row's cell of a column through RetrieveData, whole: "NULL" for
/// a null, "!<SQLSTATE index>" for an error.
inline std::string CellText(Kelvra::DSI::IResult& result, uint16_t column)
{
    Kelvra::Support::SqlTypeMetadata* metadata = result.GetSelectColumns()->GetColumn(column)->GetMetadata();
    Kelvra::Support::SqlDataFactory factory;
    std::unique_ptr<Kelvra::Support::SqlData> data(factory.CreateNewSqlData(metadata));
    std::string text;
    const Kelvra::Testing::CaughtError error = Kelvra::Testing::CatchError([&] {
        result.RetrieveData(column, data.get(), 0, -1);
        if (data->IsNull())
        {
            text = "NULL";
        }
        else
        {
            text = ValueText(metadata->GetTDWType(), data->GetBuffer(), data->GetLength());
        }
    });
    return error.m_raised ? "!" + std::to_string(static_cast<int>(error.m_state)) : text;
}

/// Every remaining row, each cell through CellText.
inline std::vector<std::vector<std::string> > ReadRows(Kelvra::DSI::IResult& result)
{
    std::vector<std::vector<std::string> > rows;
    const uint16_t columns = static_cast<uint16_t>(result.GetSelectColumns()->GetColumnCount());
    while (result.Move(Kelvra::DSI::DSI_DIR_NEXT_ROW, 0))
    {
        std::vector<std::string> row;
        for (uint16_t c = 0; c < columns; ++c)
        {
            row.push_back(CellText(result, c));
        }
        rows.push_back(row);
    }
    return rows;
}

/// A bulk processor that keeps the cells of every segment it is handed as
/// text, as CellText writes them: "!<SQLSTATE index>" for a cell whose error
/// the result posted, "!retrieval" for one it marked without an error.
class RecordingProcessor : public Kelvra::DSI::IBulkProcessor
{
public:
    RecordingProcessor(uint16_t column, Kelvra::Support::TDWType type) : m_column(column), m_type(type) {}

    uint16_t GetColumnIndex() const override { return m_column; }

    uint64_t Process(const Kelvra::Support::AbstractColumnSegment& segment) override
    {
        const Kelvra::Support::DataLengthColumnSegment& cells =
            static_cast<const Kelvra::Support::DataLengthColumnSegment&>(segment);
        m_kinds.push_back(segment.m_kind);
        for (uint64_t r = 0; r < segment.m_rowCount; ++r)
        {
            const Kelvra::Support::DataLengthColumn& cell = cells.m_cells[r];
            if (cell.m_length == Kelvra::Support::CONV_NULL_DATA_LENGTH)
            {
                m_cells.push_back("NULL");
            }
            else if (Kelvra::Support::IsRetrievalErrorLength(cell.m_length))
            {
                const std::map<uint64_t, int>::const_iterator error = m_errors.find(r);
                m_cells.push_back(error == m_errors.end() ? "!retrieval" : "!" + std::to_string(error->second));
            }
            else
            {
                m_cells.push_back(ValueText(m_type, cell.m_data, static_cast<size_t>(cell.m_length)));
            }
        }
        m_errors.clear();
        return segment.m_rowCount;
    }

    void PostCellError(uint64_t row, const Kelvra::Support::ErrorException& error) override
    {
        m_errors[row] = static_cast<int>(error.GetStateKey());
    }

    /// The errors posted for rows of the next segment.
    std::map<uint64_t, int> m_errors;
    uint16_t m_column;
    Kelvra::Support::TDWType m_type;
    std::vector<uint32_t> m_kinds;
    std::vector<std::string> m_cells;
};

/// Every remaining row through bulk fetches of rowSetSize rows, each cell as
/// RecordingProcessor keeps it; the row count of each fetch in `fetches`.
inline std::vector<std::vector<std::string> > ReadRowsInBulk(Kelvra::DSI::IResult& result, uint64_t rowSetSize,
                                                             std::vector<uint64_t>* fetches = nullptr)
{
    Kelvra::DSI::IColumns* columns = result.GetSelectColumns();
    std::vector<std::unique_ptr<RecordingProcessor> > owned;
    std::vector<Kelvra::DSI::IBulkProcessor*> processors;
    for (uint16_t c = 0; c < columns->GetColumnCount(); ++c)
    {
        owned.emplace_back(new RecordingProcessor(c, columns->GetColumn(c)->GetMetadata()->GetTDWType()));
        processors.push_back(owned.back().get());
    }
    while (const uint64_t rows = result.BulkFetch(rowSetSize, processors))
    {
        if (fetches != nullptr)
        {
            fetches->push_back(rows);
        }
    }
    std::vector<std::vector<std::string> > rows(owned.empty() ? 0 : owned[0]->m_cells.size());
    for (size_t r = 0; r < rows.size(); ++r)
    {
        for (const std::unique_ptr<RecordingProcessor>& processor : owned)
        {
            rows[r].push_back(processor->m_cells[r]);
        }
    }
    return rows;
}

} // namespace ZorbelTest

#endif
