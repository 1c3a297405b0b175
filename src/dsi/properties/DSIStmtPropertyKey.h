#ifndef KELVRA_DSI_DSISTMTPROPERTYKEY_H
#define KELVRA_DSI_DSISTMTPROPERTYKEY_H

namespace Kelvra {
namespace DSI {

/// The numbered statement properties, all unsigned native-width but key 4
/// (u16). Keys 100 to 107 hold the limits of the limited keys; a maximum of 0
/// means no maximum.
enum DSIStmtPropertyKey
{
    DSI_STMT_MAX_LENGTH = 1,       // SQL_ATTR_MAX_LENGTH
    DSI_STMT_MAX_ROWS = 2,         // SQL_ATTR_MAX_ROWS
    DSI_STMT_QUERY_TIMEOUT = 3,    // SQL_ATTR_QUERY_TIMEOUT
    DSI_STMT_RESERVED_4 = 4,
    DSI_STMT_RETRIEVE_DATA = 5,    // SQL_ATTR_RETRIEVE_DATA
    DSI_STMT_ROWSET_SIZE = 6,      // the row-set size of a fetch
    DSI_STMT_MAX_LENGTH_MAX = 100,
    DSI_STMT_MAX_LENGTH_MIN = 101,
    DSI_STMT_MAX_ROWS_MAX = 102,
    DSI_STMT_MAX_ROWS_MIN = 103,
    DSI_STMT_QUERY_TIMEOUT_MAX = 104,
    DSI_STMT_QUERY_TIMEOUT_MIN = 105,
    DSI_STMT_ROWSET_SIZE_MAX = 106,
    DSI_STMT_ROWSET_SIZE_MIN = 107,
    DSI_STMT_NOSCAN = 108          // SQL_ATTR_NOSCAN
};

/// The two keys that hold a limited key's maximum and minimum.
struct DSIStmtPropertyLimitKeys
{
    DSIStmtPropertyKey m_maxKey;
    DSIStmtPropertyKey m_minKey;
};

} // namespace DSI
} // namespace Kelvra

#endif
