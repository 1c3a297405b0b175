#ifndef ZORBEL_REST_INTERFACESETTINGS_H
#define ZORBEL_REST_INTERFACESETTINGS_H

#include "zorbel/http/HttpSettings.h"

#include <cstdint>
#include <string>

namespace ZorbelODBC {
struct ProxySettings;
}

namespace zorbel {

/// What the connection hands to an engine interface: its settings as read at
/// connect time, one named field each, so that no two flags or texts can trade
/// places on the way.
struct InterfaceSettings
{
    /// The service's base URL ("ENDPOINT"); the interface appends "/".
    std::string endpoint;
    /// "APITOKEN"; never logged.
    std::string apiToken;
    /// "CLUSTER_LABEL"; empty for none.
    std::string clusterLabel;
    /// "MAX_CHAR_SIZE": the length of every variable-length character column.
    int64_t maxCharLength = 100000;
    /// The proxy, or null; owned by the connection.
    const ZorbelODBC::ProxySettings* proxySettings = nullptr;
    /// "SCHEMA_NAME".
    std::string schemaName;
    /// "CATALOG"; used by Presto only.
    std::string catalog;
    /// "APPEND_LIMIT".
    bool appendLimit = false;
    /// "USE_S3": results from the store (true) or inline (false).
    bool useS3 = true;
    /// "BUCKET_REGION".
    std::string bucketRegion;
    /// "STREAM_RESULTS", honoured by Presto only.
    bool streamResults = false;
    /// The transport settings of the driver's configuration file.
    HttpSettings http;
    /// The bytes of a result file read at a time (the driver setting
    /// "DownloadChunkSize"); a streaming result starts with a twentieth of it.
    int64_t downloadChunkSize = DEFAULT_DOWNLOAD_CHUNK_SIZE;

    static const int64_t DEFAULT_DOWNLOAD_CHUNK_SIZE = 104857600; // 100 MiB
};

} // namespace zorbel

#endif
