#ifndef KELVRA_DSI_CONVERTINGRESULTADAPTER_H
#define KELVRA_DSI_CONVERTINGRESULTADAPTER_H

#include "dsi/dataengine/adapters/AdapterCell.h"
#include "dsi/dataengine/adapters/ColumnsMetadataAdapter.h"
#include "dsi/dataengine/adapters/SchemaResultAdapter.h"
#include "support/platform/AutoValueMap.h"

#include <cstddef>

namespace Kelvra {
namespace DSI {

/// The adapters that pass the inner rows through and convert some cells on the
/// fly. Each describes its converted columns in a table; every other column
/// goes to the inner result unchanged.
///
/// A converted cell is read whole from the inner result into a holder of the
/// inner column's type and written in the type the adapted column is
/// described with, so that a cell always has the width its description says.
/// A NULL inner cell gives a NULL cell.
class ConvertingResultAdapter : public SchemaResultAdapter
{
public:
    void SetDataNeeded(uint16_t column, bool needed) override;
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    /// The inner columns with the replacements; the inner list itself when the
    /// adapter replaces none.
    IColumns* GetSelectColumns() override;
    void TakeResult(Support::AutoPtr<IResult> result) override;

    enum CellRule
    {
        /// The integer value, in the width of the adapted column.
        CELL_INTEGER,
        /// "YES" (or a non-zero bit) gives 1, anything else 0.
        CELL_YES_NO,
        /// The OLE DB type code of the SQL type, unsigned when the cell of
        /// `other` is non-zero.
        CELL_DBTYPE,
        /// A foreign key's rule number as its OLE DB name.
        CELL_RULE_NAME,
        /// The value plus 1.
        CELL_PLUS_ONE
    };

    struct ConvertedColumn
    {
        uint16_t index;
        /// The adapted column's name; null keeps the inner column.
        const char* name;
        int16_t sqlType;
        bool isUnsigned;
        int32_t nullable;
        CellRule rule;
        /// The column marked needed along with this one (and read by
        /// CELL_DBTYPE); the index itself when none.
        uint16_t other;
    };

protected:
    ConvertingResultAdapter(const ConvertedColumn* columns, size_t count);

private:
    AdapterCell& Cell(uint16_t column);

    const ConvertedColumn* m_converted;
    size_t m_convertedCount;
    Support::AutoPtr<ColumnsMetadataAdapter> m_columns;
    Support::AutoValueMap<uint16_t, AdapterCell> m_cells;
};

} // namespace DSI
} // namespace Kelvra

#endif
