#ifndef KELVRA_DSI_COLUMNSMETADATAADAPTER_H
#define KELVRA_DSI_COLUMNSMETADATAADAPTER_H

#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "support/platform/AutoPtr.h"
#include "support/platform/AutoValueMap.h"

namespace Kelvra {
namespace DSI {


/// The columns of an adapted catalog result: the inner result's columns, some
/// of them replaced by columns of their own description.
class ColumnsMetadataAdapter : public IColumns
{
public:
    /// Borrows the inner columns (they belong to the inner result).
    explicit ColumnsMetadataAdapter(IColumns* inner);

    /// The replacement for the index when there is one, else the inner column.
    IColumn* GetColumn(uint16_t index) const override;
    uint16_t GetColumnCount() const override;
    /// The replacement columns only, in index order.
    void LogColumns(Support::ILogger* logger) const override;

    /// Replaces the column at index (a replacement stored before is deleted).
    void AddMappedColumn(uint16_t index, Support::AutoPtr<IColumn> column);

    /// A replacement column: label and name as given, not auto-unique, not
    /// case-sensitive, named, not searchable, read-only, length 0.
    static Support::AutoPtr<IColumn> MakeColumn(const char* name, int16_t sqlType, bool isUnsigned,
                                                int32_t nullable);

private:
    IColumns* m_inner;
    Support::AutoValueMap<uint16_t, IColumn> m_replacements;
};

} // namespace DSI
} // namespace Kelvra

#endif
