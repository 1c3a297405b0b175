#ifndef KELVRA_DSI_SCHEMARESULTADAPTER_H
#define KELVRA_DSI_SCHEMARESULTADAPTER_H

#include "dsi/results/IResult.h"
#include "support/platform/AutoPtr.h"

namespace Kelvra {
namespace DSI {

/// A catalog result in the form of an OLE DB schema rowset, made from the ODBC
/// form that the catalog pipeline builds (with the OLE DB column lists). The
/// data engine hands the inner result over once (TakeResult); the adapter owns
/// it from then on. Unless an adapter says otherwise, every operation goes to
/// the inner result; bulk fetching is refused ("InvalidOperation").
class SchemaResultAdapter : public IResult
{
public:
    SchemaResultAdapter();
    ~SchemaResultAdapter() override;

    SchemaResultAdapter(const SchemaResultAdapter&) = delete;
    SchemaResultAdapter& operator=(const SchemaResultAdapter&) = delete;

    uint64_t BulkFetch(uint64_t rowsetSize, const std::vector<IBulkProcessor*>& processors) override;
    void CloseCursor() override;
    bool GetDataNeeded(uint16_t column) override;
    void MarkCell(uint16_t column) override;
    DSIResultType GetResultType() override;
    bool HasRowCount() override;
    using IResult::GetRowCount;
    bool GetRowCount(uint64_t& count) override;
    bool IsBulkFetchSupported(const std::set<uint32_t>& columns) override;
    void SetCursorType(int32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    bool Move(DSIDirection direction, int64_t offset) override;

    /// Takes the inner result (one held before is deleted) and builds what the
    /// adapter needs of it.
    virtual void TakeResult(Support::AutoPtr<IResult> result) = 0;

protected:
    /// Stores the inner result, deleting the one held before.
    void SetInnerResult(Support::AutoPtr<IResult> result);

    IResult* m_result;
};

} // namespace DSI
} // namespace Kelvra

#endif
