#ifndef KELVRA_ODBC_PARAMETERS_ACCESSSTATISTICSRESULTWRAPPER_H
#define KELVRA_ODBC_PARAMETERS_ACCESSSTATISTICSRESULTWRAPPER_H

#include "dsi/results/IResult.h"

#include <memory>

namespace Kelvra {
namespace ODBC {

/// An SQLStatistics result whose sort-order column (ASC_OR_DESC, the tenth)
/// reads NULL in every row, for sources that cannot tell the order of an
/// index's columns; everything else is the wrapped result's.
class AccessStatisticsResultWrapper : public DSI::IResult
{
public:
    /// Takes the result over.
    explicit AccessStatisticsResultWrapper(std::unique_ptr<DSI::IResult> result);
    ~AccessStatisticsResultWrapper() override;

    uint64_t BulkFetch(uint64_t rowsetSize, const std::vector<DSI::IBulkProcessor*>& processors) override;
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool needed) override;
    bool GetDataNeeded(uint16_t column) override;
    /// Column 9 (zero-based) is NULL and complete, without asking the result.
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    void MarkCell(uint16_t column) override;
    DSI::DSIResultType GetResultType() override;
    bool HasRowCount() override;
    uint64_t GetRowCount() override;
    bool GetRowCount(uint64_t& count) override;
    DSI::IColumns* GetSelectColumns() override;
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    void SetCursorType(int32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    bool Move(DSI::DSIDirection direction, int64_t offset) override;
    const DSI::ExecutedSQLInfo& GetExecutedSQLInfo() override;

private:
    std::unique_ptr<DSI::IResult> m_result;
};

} // namespace ODBC
} // namespace Kelvra

#endif
