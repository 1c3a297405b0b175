#ifndef KELVRA_DSI_DSIMETADATACOLUMNS_H
#define KELVRA_DSI_DSIMETADATACOLUMNS_H

#include "dsi/metadata/DSIOutputMetadataColumn.h"
#include "dsi/results/DSICustomMetadataColumn.h"
#include "dsi/results/IColumns.h"

#include <vector>

namespace Kelvra {
namespace DSI {

/// The columns of a catalog result: the standard output columns, then the source's
/// custom columns. Refers to both lists without owning them.
class DSIMetadataColumns : public IColumns
{
public:
    DSIMetadataColumns(const std::vector<DSIOutputMetadataColumn*>& outputColumns,
                       const std::vector<DSICustomMetadataColumn*>& customColumns);
    ~DSIMetadataColumns() override;

    /// An index past both lists is refused with "InvalidColumnNum".
    IColumn* GetColumn(uint16_t index) const override;
    uint16_t GetColumnCount() const override;
    void LogColumns(Kelvra::Support::ILogger* logger) const override;

private:
    const std::vector<DSIOutputMetadataColumn*>& m_outputColumns;
    const std::vector<DSICustomMetadataColumn*>& m_customColumns;
};

} // namespace DSI
} // namespace Kelvra

#endif
