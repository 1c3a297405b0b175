#ifndef ZORBEL_REST_HTTPSETTINGS_H
#define ZORBEL_REST_HTTPSETTINGS_H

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
    /// Seconds allowed to establish a connection.
    long m_connectTimeoutSeconds = 30;
    /// A request fails when fewer than one byte a second moves for this long.
    long m_lowSpeedTimeoutSeconds = 60;
    /// The whole of a GET or PUT request (status, logs, kill: small replies and
    /// bodies). A POST, whose statement may be long, has the low-speed limit only.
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
};

} // namespace zorbel

#endif
