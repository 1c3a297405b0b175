#include "zorbel/http/ProxySettings.h"

namespace ZorbelODBC {

ProxySettings::ProxySettings(const std::string& host, const std::string& port, const std::string& userName,
                             const std::string& password, const std::string& type) :
    m_host(host),
    m_port(port),
    m_userName(userName),
    m_password(password),
    m_type(type)
{
}

bool ProxySettings::ParsePort(const std::string& text, long& port)
{
    if (text.empty() || text.size() > 5)
    {
        return false;
    }
    long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535)
    {
        return false;
    }
    port = value;
    return true;
}

} // namespace ZorbelODBC
