#ifndef KELVRA_DSI_DSICUSTOMMETADATACOLUMN_H
#define KELVRA_DSI_DSICUSTOMMETADATACOLUMN_H

#include "dsi/results/DSIColumn.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// An extra, driver-defined column of a catalog result; its custom tag names the
/// column when the metadata source is asked for its cells.
class DSICustomMetadataColumn : public DSIColumn
{
public:
    DSICustomMetadataColumn(Kelvra::Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata,
                            uint16_t customTag)
        : DSIColumn(metadata, columnMetadata), m_customTag(customTag)
    {
    }
    DSICustomMetadataColumn(Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata>& metadata,
                            Kelvra::Support::AutoPtr<DSIColumnMetadata>& columnMetadata, uint16_t customTag)
        : DSIColumn(metadata, columnMetadata), m_customTag(customTag)
    {
    }

    uint16_t GetCustomMetadataColumnTag() const { return m_customTag; }

private:
    uint16_t m_customTag;
};

} // namespace DSI
} // namespace Kelvra

#endif
