/*
 * Translates ODBC environment numbers to property keys through two maps that the static instance's
 * constructor fills. Attributes and information types are separate number ranges, so each has its
 * own map and the same number may occur in both without a clash.
 */
#include "dsi/properties/DSIEnvProperties.h"

#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace DSI {

namespace {

// Serves both public lookups; key is assigned only on a hit, which gives them their promise to
// leave it alone.
bool Find(const std::map<int, DSIEnvPropertyKey>& map, int number, DSIEnvPropertyKey& key)
{
    std::map<int, DSIEnvPropertyKey>::const_iterator it = map.find(number);
    if (it == map.end())
    {
        return false;
    }
    key = it->second;
    return true;
}

} // namespace

const DSIEnvProperties DSIEnvProperties::s_instance;

DSIEnvProperties::DSIEnvProperties()
{
    m_attrMap[SQL_ATTR_OUTPUT_NTS] = DSI_ENV_OUTPUT_NTS;
    m_attrMap[SQL_ATTR_ODBC_VERSION] = DSI_ENV_ODBC_VERSION;
    m_attrMap[203] = DSI_ENV_ATTR_203;
    m_attrMap[204] = DSI_ENV_ATTR_204;
    m_infoMap[SQL_MAX_DRIVER_CONNECTIONS] = DSI_ENV_MAX_DRIVER_CONNECTIONS;
}

const DSIEnvProperties& DSIEnvProperties::GetInstance()
{
    return s_instance;
}

bool DSIEnvProperties::MapEnvAttrKeyToDSIEnvPropKey(int attribute, DSIEnvPropertyKey& key) const
{
    return Find(m_attrMap, attribute, key);
}

bool DSIEnvProperties::MapEnvInfoKeyToDSIEnvPropKey(int infoType, DSIEnvPropertyKey& key) const
{
    return Find(m_infoMap, infoType, key);
}

} // namespace DSI
} // namespace Kelvra
