#include "odbc/connection/ConnectionAttributesInfo.h"

#include "odbc/diagnostics/ODBCInternalException.h"

#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

const ConnectionAttributesInfo ConnectionAttributesInfo::s_instance;

ConnectionAttributesInfo::ConnectionAttributesInfo()
{
    m_types = {{SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE},
               {SQL_ATTR_ACCESS_MODE, ATTR_UINT32},
               {SQL_ATTR_AUTOCOMMIT, ATTR_UINT32},
               {SQL_ATTR_LOGIN_TIMEOUT, ATTR_UINT32},
               {SQL_ATTR_TRANSLATE_LIB, ATTR_WSTRING},
               {SQL_ATTR_TRANSLATE_OPTION, ATTR_UINT32},
               {SQL_ATTR_TXN_ISOLATION, ATTR_UINT32},
               {SQL_ATTR_CURRENT_CATALOG, ATTR_WSTRING},
               {SQL_ATTR_QUIET_MODE, ATTR_UINT_NATIVE},
               {SQL_ATTR_PACKET_SIZE, ATTR_UINT32},
               {SQL_ATTR_CONNECTION_TIMEOUT, ATTR_UINT32},
               {SQL_ATTR_ANSI_APP, ATTR_INT32},
               {SQL_ATTR_RESET_CONNECTION, ATTR_UINT32},
               {SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, ATTR_UINT32},
               {SQL_ATTR_CONNECTION_DEAD, ATTR_UINT32},
               {SQL_ATTR_AUTO_IPD, ATTR_UINT32},
               {SQL_ATTR_METADATA_ID, ATTR_UINT32}};
    m_readOnly = {SQL_ATTR_AUTO_IPD, SQL_ATTR_CONNECTION_DEAD};
    m_stored = {SQL_ATTR_ASYNC_ENABLE, SQL_ATTR_METADATA_ID, SQL_ATTR_RESET_CONNECTION,
                SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE};
}

AttributeType ConnectionAttributesInfo::GetAttributeType(int32_t attribute) const
{
    const auto found = m_types.find(attribute);
    if (found == m_types.end())
    {
        throw ODBCInternalException(kelvra_wstring("UnknownAttribute"));
    }
    return found->second;
}

} // namespace ODBC
} // namespace Kelvra
