#include "zorbel/metadata/ZCatalogOnlyMetadataSource.h"

#include "zorbel/metadata/CatalogMetadata.h"
#include "zorbel/metadata/MetadataOutput.h"

namespace ZorbelODBC {

ZCatalogOnlyMetadataSource::ZCatalogOnlyMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                       zorbel::CatalogMetadata* metadata)
    : DSIMetadataSource(restrictions), m_started(false)
{
    metadata->GetAllCatalogs();
    m_catalogs = metadata->GetCatalogNames();
    m_current = m_catalogs.begin();
}

ZCatalogOnlyMetadataSource::~ZCatalogOnlyMetadataSource()
{
}

void ZCatalogOnlyMetadataSource::CloseCursor()
{
    m_started = false;
}

bool ZCatalogOnlyMetadataSource::GetMetadata(Kelvra::DSI::DSIOutputMetadataColumnTag tag,
                                             Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    if (tag != Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG)
    {
        MetadataOutput::RaiseBadTag(tag);
    }
    if (!m_started || m_current == m_catalogs.end())
    {
        return MetadataOutput::Null(data);
    }
    return MetadataOutput::Text(*m_current, data, offset, maxSize);
}

bool ZCatalogOnlyMetadataSource::Move(Kelvra::DSI::DSIDirection, int64_t)
{
    if (!m_started)
    {
        m_started = true;
        m_current = m_catalogs.begin();
    }
    else if (m_current != m_catalogs.end())
    {
        ++m_current;
    }
    return m_current != m_catalogs.end();
}

} // namespace ZorbelODBC
