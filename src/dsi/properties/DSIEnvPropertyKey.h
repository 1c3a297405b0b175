#ifndef KELVRA_DSI_DSIENVPROPERTYKEY_H
#define KELVRA_DSI_DSIENVPROPERTYKEY_H

namespace Kelvra {
namespace DSI {

/// The numbered environment properties.
enum DSIEnvPropertyKey
{
    DSI_ENV_OUTPUT_NTS = 1,            // u32, SQL_ATTR_OUTPUT_NTS
    DSI_ENV_MAX_DRIVER_CONNECTIONS = 2,// u16, SQL_MAX_DRIVER_CONNECTIONS
    DSI_ENV_ODBC_VERSION = 3,          // i32, SQL_ATTR_ODBC_VERSION
    DSI_ENV_API_KIND = 4,              // i32, the application front end (0 ODBC, 3 OLE DB)
    DSI_ENV_ATTR_203 = 5,              // text, environment attribute 203
    DSI_ENV_ATTR_204 = 6               // text, environment attribute 204
};

} // namespace DSI
} // namespace Kelvra

#endif
