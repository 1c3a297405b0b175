#include "zorbel/metadata/ZSchemaOnlyMetadataSource.h"

#include "zorbel/metadata/CatalogMetadata.h"
#include "zorbel/metadata/MetadataOutput.h"

namespace ZorbelODBC {

ZSchemaOnlyMetadataSource::ZSchemaOnlyMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                     zorbel::CatalogMetadata* metadata)
    : DSIMetadataSource(restrictions), m_walk(metadata->GetSchemaCache())
{
    std::string catalog;
    if (MetadataOutput::Restriction(m_restrictions, Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG, catalog))
    {
        m_walk.WalkOne(metadata->GetSchemaCache().get(catalog));
    }
    else
    {
        metadata->GetAllSchemas();
        m_walk.WalkAll(metadata->GetSchemaCache().getAllKeys());
    }
}

ZSchemaOnlyMetadataSource::~ZSchemaOnlyMetadataSource()
{
}

void ZSchemaOnlyMetadataSource::CloseCursor()
{
    m_walk.Rewind();
}

bool ZSchemaOnlyMetadataSource::GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag,
                                            Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    if (tag == Kelvra::DSI::DSI_SCHEMA_NAME_COLUMN_TAG)
    {
        const zorbel::Schema* schema = m_walk.Current();
        return schema ? MetadataOutput::Text(schema->m_name, data, offset, maxSize) : MetadataOutput::Null(data);
    }
    if (tag == Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG)
    {
        const std::string* catalog = m_walk.CurrentKey();
        return catalog ? MetadataOutput::Text(*catalog, data, offset, maxSize) : MetadataOutput::Null(data);
    }
    MetadataOutput::RaiseBadTag(tag);
}

bool ZSchemaOnlyMetadataSource::Move(Kelvra::DSI::DSIDirection, int64_t)
{
    return m_walk.Move();
}

} // namespace ZorbelODBC
