#ifndef ZORBEL_ZORBEL_H
#define ZORBEL_ZORBEL_H

#include "support/text/kelvra_wstring.h"

#include <string>

/// The service driver's shared vocabulary: REST paths, connection setting keys,
/// engine names, the service's type names and the names the dialect generator
/// writes for Presto. Built when the library loads, read-only afterwards.
namespace ZorbelODBC {

// ---- REST paths of the service, appended to the base URL (which ends in "/").
extern const std::string Z_ABOUT_API;   // storage provider of the account
extern const std::string Z_AWS_API;     // S3 keys and default location
extern const std::string Z_AWS_IAMPI;   // temporary S3 credentials
extern const std::string Z_AWS_CLUSTER; // cluster list (S3 accounts)
extern const std::string Z_API;         // storage credentials of the other stores
extern const std::string Z_CLUSTER;     // one cluster by label
extern const std::string Z_COMMAND;     // commands, followed by the command id
/// The web page that analyses a command: endpoint + this + the command id.
extern const Kelvra::Support::kelvra_wstring Z_ANALYSE_URI;

// ---- Connection setting keys.
extern const Kelvra::Support::kelvra_wstring Z_ENDPOINT_KEY;
extern const Kelvra::Support::kelvra_wstring Z_APITOKEN_KEY;
extern const Kelvra::Support::kelvra_wstring Z_DSI_KEY;
extern const Kelvra::Support::kelvra_wstring Z_CATALOG_KEY;
extern const Kelvra::Support::kelvra_wstring Z_APPID_KEY;
extern const Kelvra::Support::kelvra_wstring Z_LABEL_KEY;
extern const Kelvra::Support::kelvra_wstring Z_MAX_CHAR_SIZE;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_HOST;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_PORT;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_USERNAME;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_PASSWORD;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_ENABLED;
extern const Kelvra::Support::kelvra_wstring Z_PROXY_TYPE;
extern const Kelvra::Support::kelvra_wstring Z_SCHEMA_NAME;
extern const Kelvra::Support::kelvra_wstring Z_BUCKET_REGION;
extern const char* const Z_APPEND_LIMIT;
extern const char* const Z_STREAM_RESULTS;
extern const char* const Z_USE_S3;

/// The service's public API, used when neither the connection's "ENDPOINT" nor
/// the driver setting "DefaultEndpoint" names another one.
extern const std::string Z_DEFAULT_ENDPOINT;

// ---- Settings of the driver's configuration file (zorbel.odbc.ini, section
// "Driver"), which the connection settings do not carry.
extern const char* const Z_INI_DEFAULT_ENDPOINT;  // the endpoint when "ENDPOINT" is absent
extern const char* const Z_INI_CA_FILE;           // an extra trusted CA file (PEM)
extern const char* const Z_INI_CONNECT_TIMEOUT;   // seconds to connect
extern const char* const Z_INI_LOW_SPEED_TIMEOUT; // seconds below the low-speed limit
extern const char* const Z_INI_LOW_SPEED_LIMIT;   // bytes a second a request must move
extern const char* const Z_INI_REQUEST_TIMEOUT;   // seconds of one request with its retries
extern const char* const Z_INI_DOWNLOAD_CHUNK_SIZE; // bytes of a result file read at a time
extern const char* const Z_INI_S3_ENDPOINT;         // the S3 endpoint of result files
extern const char* const Z_INI_AZURE_BLOB_ENDPOINT; // the Azure blob endpoint of result blobs
extern const char* const Z_INI_ORACLE_BMC_HOST;   // the Oracle BMC object-storage host
extern const char* const Z_INI_MAX_REPLY_SIZE;    // bytes of a reply that is not result data
extern const char* const Z_INI_MAX_INLINE_RESULT_SIZE; // bytes of a reply with inline result rows

// ---- Engine names (the "DSI" setting, compared without regard to case).
extern const std::string Z_HIVE_STR;
extern const std::string Z_PRESTO_STR;
extern const std::string Z_SPARK_STR;
extern const std::string Z_SORNA_STR;

// ---- Service type names.
extern const Kelvra::Support::kelvra_wstring Z_NAME_STRING;
extern const Kelvra::Support::kelvra_wstring Z_NAME_INT;
extern const Kelvra::Support::kelvra_wstring Z_NAME_BIT;
extern const Kelvra::Support::kelvra_wstring Z_NAME_REAL;
extern const Kelvra::Support::kelvra_wstring Z_NAME_DOUBLE;
extern const Kelvra::Support::kelvra_wstring Z_NAME_DECIMAL;
extern const Kelvra::Support::kelvra_wstring Z_NAME_BIGINT;
extern const Kelvra::Support::kelvra_wstring Z_NAME_TIMESTAMP;
extern const Kelvra::Support::kelvra_wstring Z_NAME_VARCHAR;
extern const Kelvra::Support::kelvra_wstring Z_NAME_TIME;
extern const Kelvra::Support::kelvra_wstring Z_NAME_DATE;
extern const Kelvra::Support::kelvra_wstring Z_NAME_BINARY;
extern const Kelvra::Support::kelvra_wstring Z_NAME_VARBINARY;
extern const Kelvra::Support::kelvra_wstring Z_NAME_INTERVAL_YEAR_TO_MONTH;
extern const Kelvra::Support::kelvra_wstring Z_NAME_INTERVAL_DAY_TO_SECOND;

// ---- Names the dialect generator writes for Presto.
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_FLOAT;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DOUBLE;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DECIMAL;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DAY_OF_WEEK;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DAY_OF_MONTH;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DAY_OF_YEAR;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_TIME_STAMP_DIFF;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_TIME_STAMP_ADD;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_LOWER;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_UPPER;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_LOCATE;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_CHAR;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_LOG;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_LN;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_COT;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_YEAR;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_QUARTER;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_MONTH;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_WEEK;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_DAY;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_HOUR;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_MINUTE;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_SECOND;
extern const Kelvra::Support::kelvra_wstring Z_PRESTO_DT_LITERAL_MILLISECOND;
extern const Kelvra::Support::kelvra_wstring Z_CURRENT_DATE;
extern const Kelvra::Support::kelvra_wstring Z_CURRENT_TIME;
extern const Kelvra::Support::kelvra_wstring Z_CURRENT_TIMESTAMP;
extern const Kelvra::Support::kelvra_wstring Z_LOCAL_TIME;
extern const Kelvra::Support::kelvra_wstring Z_LOCAL_TIMESTAMP;
extern const Kelvra::Support::kelvra_wstring Z_SQL_LEFT;
extern const Kelvra::Support::kelvra_wstring Z_SQL_RIGHT;
extern const Kelvra::Support::kelvra_wstring Z_SQL_MONTHNAME;
extern const Kelvra::Support::kelvra_wstring Z_SQL_DAYNAME;
extern const Kelvra::Support::kelvra_wstring Z_SQL_SPACE;

// ---- Interval qualifiers, written after an interval literal's value.
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_YEAR;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_YEAR_MONTH;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_MONTH;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_DAY;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_DAY_HOUR;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_DAY_MINUTE;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_DAY_SECOND;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_HOUR;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_HOUR_MINUTE;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_HOUR_SECOND;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_MINUTE;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_MINUTE_SECOND;
extern const Kelvra::Support::kelvra_wstring Z_INTERVAL_SECOND;

} // namespace ZorbelODBC

#endif
