#ifndef ZORBEL_METADATA_TABLE_H
#define ZORBEL_METADATA_TABLE_H

#include "zorbel/metadata/Schema.h"

#include <string>
#include <utility>

namespace zorbel {

/// The key of one table in the metadata caches: its name and its schema.
struct Table
{
    Table(std::string name, std::string schemaName, std::string catalog)
        : m_name(std::move(name)), m_schema(std::move(schemaName), std::move(catalog))
    {
    }

    bool operator==(const Table& other) const { return m_name == other.m_name && m_schema == other.m_schema; }
    /// By catalog, schema name, then table name.
    bool operator<(const Table& other) const
    {
        if (!(m_schema == other.m_schema))
        {
            return m_schema < other.m_schema;
        }
        return m_name < other.m_name;
    }

    std::string m_name;
    Schema m_schema;
};

} // namespace zorbel

#endif
