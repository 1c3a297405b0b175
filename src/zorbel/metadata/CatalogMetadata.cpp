#include "zorbel/metadata/CatalogMetadata.h"

#include "zorbel/rest/Interface.h"

namespace zorbel {

namespace {

// How long the catalog metadata of a connection is kept before it is asked for again.
const std::chrono::milliseconds METADATA_EXPIRY(600000);

} // namespace

CatalogMetadata::CatalogMetadata(Interface& engine) :
    m_engine(engine),
    m_schemaCache(METADATA_EXPIRY, this),
    m_tableCache(METADATA_EXPIRY, this),
    m_columnCache(METADATA_EXPIRY, this)
{
}

CatalogMetadata::~CatalogMetadata()
{
}

void CatalogMetadata::GetAllCatalogs()
{
}

void CatalogMetadata::GetTablesForSchemas(std::vector<Schema> schemas)
{
    for (const Schema& schema : schemas)
    {
        m_tableCache.get(schema);
    }
}

void CatalogMetadata::SetClock(PollClock* clock)
{
    m_schemaCache.SetClock(clock);
    m_tableCache.SetClock(clock);
    m_columnCache.SetClock(clock);
}

const std::string& CatalogMetadata::GetCatalog() const
{
    return m_engine.GetCatalog();
}

const std::string& CatalogMetadata::GetSchemaName() const
{
    return m_engine.GetSchemaName();
}

Kelvra::Support::ILogger* CatalogMetadata::GetLogger() const
{
    return m_engine.GetLogger();
}

int64_t CatalogMetadata::getMaxCharColLength() const
{
    return m_engine.getMaxCharColLength();
}

} // namespace zorbel
