#include "zorbel/dialect/InterfaceType.h"

#include "zorbel/AsciiText.h"
#include "zorbel/Zorbel.h"

namespace ZorbelODBC {

InterfaceType getInterfaceType(const std::string& dsi)
{
    static const struct
    {
        const std::string* m_name;
        InterfaceType m_type;
    } engines[] = {
        {&Z_HIVE_STR, INTERFACE_HIVE},
        {&Z_PRESTO_STR, INTERFACE_PRESTO},
        {&Z_SPARK_STR, INTERFACE_SPARK},
        {&Z_SORNA_STR, INTERFACE_SQL_COMMAND},
    };
    for (const auto& engine : engines)
    {
        if (zorbel::AsciiText::EqualsIgnoreCase(dsi, *engine.m_name))
        {
            return engine.m_type;
        }
    }
    return INTERFACE_NONE;
}

} // namespace ZorbelODBC
