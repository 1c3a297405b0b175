#include "odbc/parameters/AccessStatisticsResultWrapper.h"

#include "support/types/SqlData.h"

namespace Kelvra {
namespace ODBC {

namespace {

const uint16_t SORT_ORDER_COLUMN = 9;

} // namespace

AccessStatisticsResultWrapper::AccessStatisticsResultWrapper(std::unique_ptr<DSI::IResult> result) :
    m_result(std::move(result))
{
}

AccessStatisticsResultWrapper::~AccessStatisticsResultWrapper()
{
}

uint64_t AccessStatisticsResultWrapper::BulkFetch(uint64_t rowsetSize,
                                                  const std::vector<DSI::IBulkProcessor*>& processors)
{
    return m_result->BulkFetch(rowsetSize, processors);
}

void AccessStatisticsResultWrapper::CloseCursor()
{
    m_result->CloseCursor();
}

void AccessStatisticsResultWrapper::SetDataNeeded(uint16_t column, bool needed)
{
    m_result->SetDataNeeded(column, needed);
}

bool AccessStatisticsResultWrapper::GetDataNeeded(uint16_t column)
{
    return m_result->GetDataNeeded(column);
}

bool AccessStatisticsResultWrapper::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset,
                                                 int64_t maxSize)
{
    if (column == SORT_ORDER_COLUMN)
    {
        data->SetNull(true);
        return false;
    }
    return m_result->RetrieveData(column, data, offset, maxSize);
}

void AccessStatisticsResultWrapper::MarkCell(uint16_t column)
{
    m_result->MarkCell(column);
}

DSI::DSIResultType AccessStatisticsResultWrapper::GetResultType()
{
    return m_result->GetResultType();
}

bool AccessStatisticsResultWrapper::HasRowCount()
{
    return m_result->HasRowCount();
}

uint64_t AccessStatisticsResultWrapper::GetRowCount()
{
    return m_result->GetRowCount();
}

bool AccessStatisticsResultWrapper::GetRowCount(uint64_t& count)
{
    return m_result->GetRowCount(count);
}

DSI::IColumns* AccessStatisticsResultWrapper::GetSelectColumns()
{
    return m_result->GetSelectColumns();
}

bool AccessStatisticsResultWrapper::IsBulkFetchSupported(const std::set<uint32_t>& columns)
{
    return m_result->IsBulkFetchSupported(columns);
}

void AccessStatisticsResultWrapper::SetCursorType(int32_t cursorType)
{
    m_result->SetCursorType(cursorType);
}

void AccessStatisticsResultWrapper::SetFetchRowsetSize(uint64_t rowsetSize)
{
    m_result->SetFetchRowsetSize(rowsetSize);
}

bool AccessStatisticsResultWrapper::Move(DSI::DSIDirection direction, int64_t offset)
{
    return m_result->Move(direction, offset);
}

const DSI::ExecutedSQLInfo& AccessStatisticsResultWrapper::GetExecutedSQLInfo()
{
    return m_result->GetExecutedSQLInfo();
}

} // namespace ODBC
} // namespace Kelvra
