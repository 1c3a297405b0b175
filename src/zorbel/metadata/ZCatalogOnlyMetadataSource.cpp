#include "zorbel/metadata/ZCatalogOnlyMetadataSource.h"

#include "zorbel/metadata/MetadataOutput.h"
#include "zorbel/rest/Interface.h"

namespace ZorbelODBC {

ZCatalogOnlyMetadataSource::ZCatalogOnlyMetadataSource(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                       zorbel::Interface* engineInterface)
    : DSIMetadataSource(restrictions), m_started(false)
{
    engineInterface->GetAllCatalogs();
    m_catalogs = engineInterface->GetCatalogNames();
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
