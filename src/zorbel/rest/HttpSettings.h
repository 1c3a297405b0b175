#ifndef ZORBEL_REST_HTTPSETTINGS_H
#define ZORBEL_REST_HTTPSETTINGS_H

#include <cstdint>
#include <string>

namespace zorbel {

/// Transport settings of every request to the service and the stores, read from
/// the driver's configuration file when a connection is made: an extra trusted
/// CA, and the limits that keep a request from hanging.
struct HttpSettings
{
    /// A PEM file of certificates trusted in addition to the system's; empty
    /// for none. Certificates and host names are always verified.
    std::string m_caFile;
    /// Seconds allowed to establish a connection ("ConnectTimeout").
    long m_connectTimeoutSeconds = 30;
    /// A request fails when fewer than m_lowSpeedLimitBytes a second move for
    /// this long ("LowSpeedTimeout"), so that a stalled or trickling reply ends.
    long m_lowSpeedTimeoutSeconds = 60;
    /// Bytes a second ("LowSpeedLimit").
    long m_lowSpeedLimitBytes = 1024;
    /// The whole of one request to the service, and of a request with its
    /// retries ("RequestTimeout").
    long m_requestTimeoutSeconds = 120;
    /// The S3 endpoint that result files are read from ("S3Endpoint"); empty
    /// for Amazon's own endpoint of the bucket's region.
    std::string m_s3Endpoint;
    /// The Azure blob endpoint that result blobs are read from
    /// ("AzureBlobEndpoint"); empty for the account's public endpoint.
    std::string m_azureBlobEndpoint;
    /// The Oracle BMC object-storage host (host, optionally ":port"); empty for
    /// the default region's.
    std::string m_oracleBmcHost;

    /// The time a request may take, its retries included: the request time,
    /// and for a ranged read of `bytes` on top the time the bytes take at the
    /// low-speed limit (a read moving faster is never cut short).
    uint64_t RequestSeconds(uint64_t bytes) const
    {
        const uint64_t rate = m_lowSpeedLimitBytes > 0 ? static_cast<uint64_t>(m_lowSpeedLimitBytes) : 1;
        return static_cast<uint64_t>(m_requestTimeoutSeconds) + bytes / rate;
    }
};

} // namespace zorbel

#endif
