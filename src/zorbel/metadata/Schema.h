#ifndef ZORBEL_METADATA_SCHEMA_H
#define ZORBEL_METADATA_SCHEMA_H

#include <string>
#include <utility>

namespace zorbel {

/// The key of one schema in the metadata caches: its name and the catalog
/// that holds it (empty for engines without catalogs). Compared byte by byte,
/// so names that differ only in case are different keys.
struct Schema
{
    Schema(std::string name, std::string catalog) : m_name(std::move(name)), m_catalog(std::move(catalog)) {}

    bool operator==(const Schema& other) const { return m_name == other.m_name && m_catalog == other.m_catalog; }
    /// By catalog, then by name.
    bool operator<(const Schema& other) const
    {
        if (m_catalog != other.m_catalog)
        {
            return m_catalog < other.m_catalog;
        }
        return m_name < other.m_name;
    }

    std::string m_name;
    std::string m_catalog;
};

} // namespace zorbel

#endif
