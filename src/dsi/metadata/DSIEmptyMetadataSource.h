#ifndef KELVRA_DSI_DSIEMPTYMETADATASOURCE_H
#define KELVRA_DSI_DSIEMPTYMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"

namespace Kelvra {
namespace DSI {

/// A metadata source without rows: it stands in when a driver gives no source.
class DSIEmptyMetadataSource : public DSIMetadataSource
{
public:
    explicit DSIEmptyMetadataSource(const DSIMetadataRestrictions& restrictions);
    ~DSIEmptyMetadataSource() override;

    void CloseCursor() override;
    /// Marks the cell null; no more data.
    bool GetMetadata(DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    /// Never on a row.
    bool Move(DSIDirection direction, int64_t offset) override;
};

} // namespace DSI
} // namespace Kelvra

#endif
