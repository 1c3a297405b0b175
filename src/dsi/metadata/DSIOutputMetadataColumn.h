#ifndef KELVRA_DSI_DSIOUTPUTMETADATACOLUMN_H
#define KELVRA_DSI_DSIOUTPUTMETADATACOLUMN_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "dsi/metadata/DSIOutputMetadataColumnTag.h"
#include "dsi/results/DSIColumn.h"

namespace Kelvra {
namespace DSI {

/// A standard column of a catalog result: the filtered result reads its cells from
/// the metadata source by the tag, or makes them NULL by the derived id.
class DSIOutputMetadataColumn : public DSIColumn
{
public:
    DSIOutputMetadataColumn(Kelvra::Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata,
                            DSIOutputMetadataColumnTag tag, DSIDerivedMetadataColumnID derivedId);
    ~DSIOutputMetadataColumn() override;

    DSIOutputMetadataColumnTag GetColumnTag() const { return m_tag; }
    DSIDerivedMetadataColumnID GetDerivedColumnID() const { return m_derivedId; }

    /// Exchanges each given object with the column's current one of that kind; the
    /// holders then delete the old objects. An empty holder keeps the column's own.
    void ReplaceMetadata(Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> metadata,
                         Kelvra::Support::AutoPtr<DSIColumnMetadata> columnMetadata);

private:
    DSIOutputMetadataColumnTag m_tag;
    DSIDerivedMetadataColumnID m_derivedId;
};

} // namespace DSI
} // namespace Kelvra

#endif
