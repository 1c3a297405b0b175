#ifndef KELVRA_DSI_DSITABLETYPEONLYMETADATASOURCE_H
#define KELVRA_DSI_DSITABLETYPEONLYMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"

#include <vector>

namespace Kelvra {
namespace DSI {

/// The fixed list of table types, one per row ("TABLE", "SYSTEM TABLE", "VIEW"
/// unless another list is given).
class DSITableTypeOnlyMetadataSource : public DSIMetadataSource
{
public:
    explicit DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictions& restrictions);
    DSITableTypeOnlyMetadataSource(const DSIMetadataRestrictions& restrictions,
                                   const std::vector<Kelvra::Support::kelvra_wstring>& types);
    ~DSITableTypeOnlyMetadataSource() override;

    /// Back before the first item.
    void CloseCursor() override;
    /// Only the table-type column (tag 3); another tag is refused with "InvalidColumnNum".
    bool GetMetadata(DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    /// Next row only; another direction is refused with "ResultSetTraverseDirNotSupported".
    bool Move(DSIDirection direction, int64_t offset) override;

private:
    std::vector<Kelvra::Support::kelvra_wstring> m_types;
    size_t m_current;
    bool m_started;
};

} // namespace DSI
} // namespace Kelvra

#endif
