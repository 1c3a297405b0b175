#ifndef ZORBEL_DIALECT_INTERFACETYPE_H
#define ZORBEL_DIALECT_INTERFACETYPE_H

#include <string>

namespace ZorbelODBC {

/// The engine a connection serves, from its "DSI" setting. The dialect
/// generator receives this number; it differs from the engine interface's data
/// source type, which is 2 for both Presto and the SQL command engine.
enum InterfaceType
{
    INTERFACE_NONE = 0,
    INTERFACE_HIVE = 1,
    INTERFACE_PRESTO = 2,
    INTERFACE_SPARK = 3,
    INTERFACE_SQL_COMMAND = 4
};

/// "Hive", "Presto", "Spark" and "SQLCommand" without regard to ASCII case;
/// INTERFACE_NONE for any other text.
InterfaceType getInterfaceType(const std::string& dsi);

} // namespace ZorbelODBC

#endif
