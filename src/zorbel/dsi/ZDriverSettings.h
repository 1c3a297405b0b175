#ifndef ZORBEL_DSI_ZDRIVERSETTINGS_H
#define ZORBEL_DSI_ZDRIVERSETTINGS_H

#include "zorbel/http/HttpSettings.h"

#include <cstdint>
#include <string>

namespace ZorbelODBC {

/// The service driver's settings from its configuration file (section
/// "Driver" of zorbel.odbc.ini), read when a connection is made. A file that
/// cannot be read counts as unset. A number outside its range (or not a whole
/// number) fails the connection with an error that names the key and the range.
class ZDriverSettings
{
public:
    /// "DefaultEndpoint" when set, else the service's public endpoint.
    static std::string ReadDefaultEndpoint();
    /// "CAFile"; "ConnectTimeout", "LowSpeedTimeout" and "RequestTimeout"
    /// (whole seconds, 1 to 999999) and "LowSpeedLimit" (bytes a second, 1 to
    /// 1 GiB); the store endpoints "S3Endpoint" and "AzureBlobEndpoint", and
    /// "OracleBMCHost"; the bounds of replies held in memory "MaxReplySize"
    /// and "MaxInlineResultSize" (bytes, 1 KiB to 4 GiB).
    static zorbel::HttpSettings ReadHttpSettings();
    /// "DownloadChunkSize": the bytes of a result file read at a time (1024 to
    /// 1 GiB); 100 MiB when unset.
    static int64_t ReadDownloadChunkSize();
};

} // namespace ZorbelODBC

#endif
