#ifndef ZORBEL_METADATA_TABLEDATA_H
#define ZORBEL_METADATA_TABLEDATA_H

#include <string>
#include <vector>

namespace zorbel {

/// The columns of one table, the value of the column cache: per column its
/// name, the engine's whole type text (decimal(10,2) keeps its precision and
/// scale) and the type name the catalog shows, in the service's order.
struct TableData
{
    std::string m_tableName;
    std::string m_schemaName;
    std::string m_catalog;
    std::vector<std::string> m_columnNames;
    std::vector<std::string> m_columnTypes;
    std::vector<std::string> m_columnTypeNames;
};

} // namespace zorbel

#endif
