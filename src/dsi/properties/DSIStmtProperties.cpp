/*
 * Builds two maps and a key list when the static instance is constructed, and serves const lookups
 * from them afterwards. One map leads from an ODBC statement attribute to a property key, the
 * other from that key to the two keys under which its bounds are stored. SQL_ATTR_MAX_ROWS, for
 * instance, leads to DSI_STMT_MAX_ROWS and then to DSI_STMT_MAX_ROWS_MAX and
 * DSI_STMT_MAX_ROWS_MIN.
 */
#include "dsi/properties/DSIStmtProperties.h"

#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace DSI {

const DSIStmtProperties DSIStmtProperties::s_instance;

DSIStmtProperties::DSIStmtProperties()
{
    InitializeMap();
    InitializePropertyKeyList();
}

const DSIStmtProperties& DSIStmtProperties::GetInstance()
{
    return s_instance;
}

void DSIStmtProperties::InitializeMap()
{
    m_attrMap[SQL_ATTR_MAX_LENGTH] = DSI_STMT_MAX_LENGTH;
    m_attrMap[SQL_ATTR_MAX_ROWS] = DSI_STMT_MAX_ROWS;
    m_attrMap[SQL_ATTR_QUERY_TIMEOUT] = DSI_STMT_QUERY_TIMEOUT;
    m_attrMap[SQL_ATTR_RETRIEVE_DATA] = DSI_STMT_RETRIEVE_DATA;
    m_attrMap[SQL_ATTR_NOSCAN] = DSI_STMT_NOSCAN;

    // The braces fill m_maxKey first and m_minKey second. Both have the same type, so swapping
    // them would still compile but exchange the bounds.
    m_limitMap[DSI_STMT_MAX_LENGTH] = { DSI_STMT_MAX_LENGTH_MAX, DSI_STMT_MAX_LENGTH_MIN };
    m_limitMap[DSI_STMT_MAX_ROWS] = { DSI_STMT_MAX_ROWS_MAX, DSI_STMT_MAX_ROWS_MIN };
    m_limitMap[DSI_STMT_QUERY_TIMEOUT] = { DSI_STMT_QUERY_TIMEOUT_MAX, DSI_STMT_QUERY_TIMEOUT_MIN };
    // The row-set size has limits but no entry in m_attrMap, so it is reached by its key and not
    // through an attribute.
    m_limitMap[DSI_STMT_ROWSET_SIZE] = { DSI_STMT_ROWSET_SIZE_MAX, DSI_STMT_ROWSET_SIZE_MIN };
}

void DSIStmtProperties::InitializePropertyKeyList()
{
    static const DSIStmtPropertyKey KEYS[] = {
        DSI_STMT_MAX_LENGTH,     DSI_STMT_MAX_ROWS,          DSI_STMT_QUERY_TIMEOUT,
        DSI_STMT_RESERVED_4,     DSI_STMT_RETRIEVE_DATA,     DSI_STMT_ROWSET_SIZE,
        DSI_STMT_MAX_LENGTH_MAX, DSI_STMT_MAX_LENGTH_MIN,    DSI_STMT_MAX_ROWS_MAX,
        DSI_STMT_MAX_ROWS_MIN,   DSI_STMT_QUERY_TIMEOUT_MAX, DSI_STMT_QUERY_TIMEOUT_MIN,
        DSI_STMT_NOSCAN
    };
    // The count is taken from the array, so a key added to KEYS needs no other change here.
    m_propertyKeys.reserve(sizeof(KEYS) / sizeof(KEYS[0]));
    m_propertyKeys.assign(KEYS, KEYS + sizeof(KEYS) / sizeof(KEYS[0]));
}

bool DSIStmtProperties::MapStmtAttrKeyToDSIStmtPropKey(int attribute, DSIStmtPropertyKey& key) const
{
    std::map<int, DSIStmtPropertyKey>::const_iterator it = m_attrMap.find(attribute);
    if (it == m_attrMap.end())
    {
        return false;
    }
    key = it->second;
    return true;
}

bool DSIStmtProperties::MapDSIStmtPropKeyToDSIStmtPropLimitations(DSIStmtPropertyKey key,
                                                                  DSIStmtPropertyLimitKeys& limitKeys) const
{
    std::map<DSIStmtPropertyKey, DSIStmtPropertyLimitKeys>::const_iterator it = m_limitMap.find(key);
    // A miss simply means that no limits are registered, as for DSI_STMT_NOSCAN.
    if (it == m_limitMap.end())
    {
        return false;
    }
    limitKeys = it->second;
    return true;
}

} // namespace DSI
} // namespace Kelvra
