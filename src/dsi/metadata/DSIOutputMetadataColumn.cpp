#include "dsi/metadata/DSIOutputMetadataColumn.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIOutputMetadataColumn::DSIOutputMetadataColumn(SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata,
                                                 DSIOutputMetadataColumnTag tag,
                                                 DSIDerivedMetadataColumnID derivedId)
    : DSIColumn(metadata, columnMetadata), m_tag(tag), m_derivedId(derivedId)
{
}

DSIOutputMetadataColumn::~DSIOutputMetadataColumn()
{
}

void DSIOutputMetadataColumn::ReplaceMetadata(AutoPtr<SqlTypeMetadata> metadata,
                                              AutoPtr<DSIColumnMetadata> columnMetadata)
{
    // A replacement without a collation would break the column's invariant; it is
    // refused before anything changes.
    if (!columnMetadata.IsNull() && columnMetadata->collation.IsNull())
    {
        ThrowNoCollation(__LINE__);
    }
    if (!metadata.IsNull())
    {
        SqlTypeMetadata* old = m_metadata;
        m_metadata = metadata.Detach();
        metadata.Attach(old);
    }
    if (!columnMetadata.IsNull())
    {
        DSIColumnMetadata* old = m_columnMetadata;
        m_columnMetadata = columnMetadata.Detach();
        columnMetadata.Attach(old);
    }
}

} // namespace DSI
} // namespace Kelvra
