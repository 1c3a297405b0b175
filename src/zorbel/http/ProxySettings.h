#ifndef ZORBEL_HTTP_PROXYSETTINGS_H
#define ZORBEL_HTTP_PROXYSETTINGS_H

#include <string>

namespace ZorbelODBC {

/// The forward proxy of a connection, built only when "PROXY_ENABLED" is
/// exactly "true". The connection owns it and it outlives the engine interface
/// that points at it. The password is never logged.
struct ProxySettings
{
    ProxySettings(const std::string& host, const std::string& port, const std::string& userName,
                  const std::string& password, const std::string& type);

    /// The port as a number from 1 to 65535; false for any other text (the
    /// request would otherwise go somewhere the user did not name).
    static bool ParsePort(const std::string& text, long& port);

    std::string m_host;
    std::string m_port;
    std::string m_userName;
    std::string m_password;
    std::string m_type;
};

} // namespace ZorbelODBC

#endif
