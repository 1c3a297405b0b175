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
    m_columnCache(METADATA_EXPIRY, this),
    m_catalogNamesLoaded(false),
    m_drops(0)
{
}

CatalogMetadata::ChangeScope::~ChangeScope()
{
    if (m_metadata == nullptr)
    {
        return;
    }
    try
    {
        m_metadata->DropCaches();
    }
    catch (...)
    {
        // Only a failing lock can throw here; the statement's own outcome stands.
    }
}

CatalogMetadata::~CatalogMetadata()
{
}

void CatalogMetadata::GetAllCatalogs()
{
}

bool CatalogMetadata::HasCatalogs() const
{
    return false;
}

void CatalogMetadata::GetTablesForSchemas(std::vector<Schema> schemas)
{
    for (const Schema& schema : schemas)
    {
        m_tableCache.get(schema);
    }
}

std::set<std::string> CatalogMetadata::GetCatalogNames() const
{
    std::lock_guard<std::mutex> lock(m_catalogMutex);
    return m_catalogNames;
}

void CatalogMetadata::DropCaches()
{
    // One lock at a time: each cache's, then the catalog names'.
    m_schemaCache.clear();
    m_tableCache.clear();
    m_columnCache.clear();
    std::lock_guard<std::mutex> lock(m_catalogMutex);
    m_catalogNames.clear();
    m_catalogNamesLoaded = false;
    ++m_drops;
}

bool CatalogMetadata::CatalogNamesLoaded(uint64_t& since) const
{
    std::lock_guard<std::mutex> lock(m_catalogMutex);
    since = m_drops;
    return m_catalogNamesLoaded;
}

void CatalogMetadata::SetCatalogNames(std::set<std::string> names, uint64_t since)
{
    std::lock_guard<std::mutex> lock(m_catalogMutex);
    if (since == m_drops)
    {
        m_catalogNames.swap(names);
        m_catalogNamesLoaded = true;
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
