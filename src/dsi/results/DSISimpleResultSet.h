#ifndef KELVRA_DSI_DSISIMPLERESULTSET_H
#define KELVRA_DSI_DSISIMPLERESULTSET_H

#include "dsi/results/IResult.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The base of a driver's forward-only result set: cursor type, row-set size,
/// data-needed flags, the row counter and the refusals are done here; the driver
/// supplies RetrieveData, HasRowCount, GetSelectColumns, DoCloseCursor and
/// MoveToNextRow (and DoBulkFetch when it fetches in bulk).
class DSISimpleResultSet : public IResult
{
public:
    DSISimpleResultSet();
    ~DSISimpleResultSet() override;

    /// Counts the rows (the current row then names the last row fetched) and
    /// delegates to DoBulkFetch.
    uint64_t BulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors) override;
    /// Back to the not-started state, then DoCloseCursor.
    void CloseCursor() override;
    void SetDataNeeded(uint16_t column, bool needed) override;
    bool GetDataNeeded(uint16_t column) override;
    /// Refused with "CellmarkingNotSupported".
    void MarkCell(uint16_t column) override;
    DSIResultType GetResultType() override;
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    /// Forward only (0); any other type is refused with "CursorTypeNotSupported".
    void SetCursorType(int32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    /// Next row only; another direction is refused with
    /// "ResultSetTraverseDirNotSupported" before the counter moves.
    bool Move(DSIDirection direction, int64_t offset) override;

protected:
    /// Releases the driver's cursor resources.
    virtual void DoCloseCursor() = 0;
    /// The rows fetched; refused with "FuncNotSupported" unless overridden.
    virtual uint64_t DoBulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors);
    /// Advances to the next row; false when there is none.
    virtual bool MoveToNextRow() = 0;

    bool m_hasStartedFetch;
    /// The row the cursor stands on, 0 for the first.
    uint64_t m_currentRow;
    std::vector<uint8_t> m_dataNeeded;

private:
    void CountRow();
};

} // namespace DSI
} // namespace Kelvra

#endif
