/*
 * Fills a lookup table in the constructor of one static instance and then only reads it, turning
 * an ODBC information type into the key of the driver property that answers it.
 */
#include "dsi/properties/DSIDriverProperties.h"

#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace DSI {

// Constructed during static initialization, so static initializers in other source files must not
// count on the table being filled.
const DSIDriverProperties DSIDriverProperties::s_instance;

DSIDriverProperties::DSIDriverProperties()
{
    m_infoMap[SQL_ACTIVE_ENVIRONMENTS] = DSI_DRIVER_ACTIVE_ENVIRONMENTS;
    m_infoMap[SQL_ASYNC_MODE] = DSI_DRIVER_ASYNC_MODE;
    m_infoMap[SQL_DRIVER_ODBC_VER] = DSI_DRIVER_DRIVER_ODBC_VER;
    m_infoMap[SQL_FILE_USAGE] = DSI_DRIVER_FILE_USAGE;
    m_infoMap[SQL_ODBC_INTERFACE_CONFORMANCE] = DSI_DRIVER_ODBC_INTERFACE_CONFORMANCE;
    m_infoMap[SQL_STANDARD_CLI_CONFORMANCE] = DSI_DRIVER_STANDARD_CLI_CONFORMANCE;
    m_infoMap[SQL_XOPEN_CLI_YEAR] = DSI_DRIVER_XOPEN_CLI_YEAR;
    m_infoMap[SQL_ASYNC_DBC_FUNCTIONS] = DSI_DRIVER_ASYNC_DBC_FUNCTIONS;
}

const DSIDriverProperties& DSIDriverProperties::GetInstance()
{
    return s_instance;
}

bool DSIDriverProperties::MapDriverInfoKeyToDSIDriverPropKey(int infoType, DSIDriverPropertyKey& key) const
{
    // Uses find because operator[] would insert an entry for an unknown type and cannot be called
    // on a const map.
    std::map<int, DSIDriverPropertyKey>::const_iterator it = m_infoMap.find(infoType);
    if (it == m_infoMap.end())
    {
        return false;
    }
    key = it->second;
    return true;
}

} // namespace DSI
} // namespace Kelvra
