#ifndef KELVRA_DSI_FILTEREDMETADATARESULT_H
#define KELVRA_DSI_FILTEREDMETADATARESULT_H

#include "dsi/metadata/DSIMetadataColumns.h"
#include "dsi/metadata/DSIMetadataFilter.h"
#include "dsi/metadata/DSIMetadataSource.h"
#include "dsi/metadata/DSIOutputMetadataColumn.h"
#include "dsi/results/DSICustomMetadataColumn.h"
#include "dsi/results/IResult.h"
#include "support/platform/AutoPtr.h"

#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}

namespace DSI {

/// A catalog result over a metadata source: the standard output columns then the
/// source's custom columns; when filtering, every source row that fails one of the
/// argument filters is skipped. Forward only.
class FilteredMetadataResult : public IResult
{
public:
    /// Takes over the source, the output columns and the filters (both vectors are
    /// left empty). With filtering on, the source may first take filters it applies
    /// itself. A null source is refused with "MetadataSourceNotFound" and the caller
    /// keeps its vectors. Any non-null source is the result's from the start: a
    /// failure deletes it (and whatever the result had taken over).
    FilteredMetadataResult(DSIMetadataSource* source, std::vector<DSIOutputMetadataColumn*>& outputColumns,
                           std::vector<DSIMetadataFilter*>& filters, Kelvra::Support::ILogger* logger,
                           bool filtering);
    ~FilteredMetadataResult() override;

    FilteredMetadataResult(const FilteredMetadataResult&) = delete;
    FilteredMetadataResult& operator=(const FilteredMetadataResult&) = delete;

    /// Refused with "FuncNotSupported".
    uint64_t BulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors) override;
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool needed) override;
    bool GetDataNeeded(uint16_t column) override;
    bool RetrieveData(uint16_t column, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    /// Refused with "CellmarkingNotSupported".
    void MarkCell(uint16_t column) override;
    DSIResultType GetResultType() override;
    bool HasRowCount() override;
    using IResult::GetRowCount;
    /// Unknown (false) when filtering with at least one filter; else the source's.
    bool GetRowCount(uint64_t& count) override;
    IColumns* GetSelectColumns() override;
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    void SetCursorType(int32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    bool Move(DSIDirection direction, int64_t offset) override;

    /// Id 201 makes the cell null; any other id is refused with "InvalidDerivedColumnID".
    virtual bool GetDerivedMetadata(DSIDerivedMetadataColumnID id, Kelvra::Support::SqlData* data, int64_t offset,
                                    int64_t maxSize);

    /// True when every filter accepts the current row.
    bool CheckRow();

    /// In the statistics result the "ASC_OR_DESC" column (index 9) is then always null.
    void SetIsSqlStatistics(bool isSqlStatistics);

private:
    void DeleteOwned();

    DSIMetadataSource* m_source;
    std::vector<DSIOutputMetadataColumn*> m_outputColumns;
    std::vector<DSICustomMetadataColumn*> m_customColumns;
    std::vector<DSIMetadataFilter*> m_filters;
    Kelvra::Support::ILogger* m_logger;
    std::vector<uint8_t> m_dataNeeded;
    Kelvra::Support::AutoPtr<DSIMetadataColumns> m_selectColumns;
    bool m_isSqlStatistics;
    bool m_filtering;
};

} // namespace DSI
} // namespace Kelvra

#endif
