#ifndef KELVRA_DSI_DSIDRIVERPROPERTYKEY_H
#define KELVRA_DSI_DSIDRIVERPROPERTYKEY_H

namespace Kelvra {
namespace DSI {

/// The numbered driver properties: driver-level SQLGetInfo answers and the
/// switches through which a concrete driver tunes the ODBC layer. Each key has
/// one fixed value kind (see DSIDriver::SetDefaultPropertyValues).
enum DSIDriverPropertyKey
{
    DSI_DRIVER_ACTIVE_ENVIRONMENTS = 1,              // u16
    DSI_DRIVER_ASYNC_MODE = 2,                       // u32
    DSI_DRIVER_DRIVER_NAME = 3,                      // text
    DSI_DRIVER_DRIVER_ODBC_VER = 4,                  // text
    DSI_DRIVER_DRIVER_VERSION = 5,                   // text
    DSI_DRIVER_FILE_USAGE = 6,                       // u16
    DSI_DRIVER_MAX_EXTRA_RETRIEVE_DATA_CHUNK = 7,    // i32
    DSI_DRIVER_MAX_PUSH_PARAM_DATA_CHUNK = 8,        // i32
    DSI_DRIVER_MAX_RETRIEVE_DATA_CHUNK = 9,          // i32
    DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE = 10,         // i32
    DSI_DRIVER_ODBC_INTERFACE_CONFORMANCE = 11,      // u32
    DSI_DRIVER_GETDATA_ANY_ORDER = 12,               // i16
    DSI_DRIVER_STANDARD_CLI_CONFORMANCE = 13,        // u32
    DSI_DRIVER_DB_CHAR_ENCODING = 14,                // i16
    DSI_DRIVER_DB_WCHAR_ENCODING = 15,               // i16
    DSI_DRIVER_XOPEN_CLI_YEAR = 16,                  // text
    DSI_DRIVER_RETAIN_NUMERIC_LEADING_ZERO = 17,     // u32
    DSI_DRIVER_MEM_MANAGER_STRATEGY = 18,            // u16
    DSI_DRIVER_MEM_LIMIT = 19,                       // un (MiB)
    DSI_DRIVER_USE_LOCAL_CREDENTIALS = 20,           // u32
    DSI_DRIVER_PAD_INTERVAL_LEADING_FIELD = 21,      // u32
    DSI_DRIVER_FILTER_CATALOG_ROWS = 22,             // u32
    DSI_DRIVER_MEM_THRESHOLD_PERCENT = 23,           // u16
    DSI_DRIVER_RESERVED_24 = 24,                     // text
    DSI_DRIVER_RETAIN_TIMESTAMP_ZERO_FRACTION = 25,  // u32
    DSI_DRIVER_RETAIN_TIME_ZERO_FRACTION = 26,       // u32
    DSI_DRIVER_TRIM_NUMERIC_TRAILING_ZEROS = 27,     // u32
    DSI_DRIVER_ASYNC_DBC_FUNCTIONS = 28,             // u32
    DSI_DRIVER_ALLOW_INCREASED_STMT_CONCURRENCY = 29,// u32
    DSI_DRIVER_APPROX_NUMERIC_BINARY_PRECISION = 30, // u32
    DSI_DRIVER_SWAP_DISK_LIMIT = 31,                 // un (MiB)
    DSI_DRIVER_CHAR_TO_BINARY_IN_DB_ENCODING = 32,   // u32
    DSI_DRIVER_ENCRYPT_SWAP_FILE = 33,               // u32
    DSI_DRIVER_CHECK_SETTINGS_BEFORE_CONNECT = 34,   // u32
    DSI_DRIVER_DELAYED_AUTOCOMMIT_OFF = 35,          // u32
    DSI_DRIVER_NEXT_STATE_FROM_RESULT = 36,          // u32
    DSI_DRIVER_ACCEPT_TRANSLATION_ATTRS = 37,        // u32
    DSI_DRIVER_RESERVED_38 = 38,                     // u32
    DSI_DRIVER_USE_STDLIB_STRTOD = 39,               // u32
    DSI_DRIVER_LOG_PREPARED_QUERY = 40               // i32
};

} // namespace DSI
} // namespace Kelvra

#endif
