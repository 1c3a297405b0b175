#ifndef ZORBEL_DSI_ZDRIVERSETTINGS_H
#define ZORBEL_DSI_ZDRIVERSETTINGS_H

#include "zorbel/rest/HttpSettings.h"

#include <cstdint>
#include <string>

namespace ZorbelODBC {

/// The service driver's settings from its configuration file (section
/// "Driver" of zorbel.odbc.ini), read when a connection is made. A file that
/// cannot be read counts as unset; values that do not parse keep the defaults.
class ZDriverSettings
{
public:
    /// "DefaultEndpoint" when set, else the service's public endpoint.
    static std::string ReadDefaultEndpoint();
    /// "CAFile"; "ConnectTimeout", "LowSpeedTimeout" and "RequestTimeout"
    /// (whole seconds) and "LowSpeedLimit" (bytes a second), each at least 1;
    /// the store endpoints "S3Endpoint" and "AzureBlobEndpoint", and
    /// "OracleBMCHost".
    static zorbel::HttpSettings ReadHttpSettings();
    /// "DownloadChunkSize": the bytes of a result file read at a time (at least
    /// 1024); 100 MiB when unset.
    static int64_t ReadDownloadChunkSize();
};

} // namespace ZorbelODBC

#endif
