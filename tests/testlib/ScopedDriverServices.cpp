/*
 * Registers a test's own driver services for the life of an object, and gives tests a scratch
 * directory that is deleted with its owner. The provider is registered as a raw pointer to the
 * object, so the object must outlive whatever asks for the services.
 */
#include "testlib/ScopedDriverServices.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace Kelvra {
namespace Testing {

ScopedDriverServices::ScopedDriverServices(Support::ILogger* log, const std::string& location,
                                           Support::IMessageSource* source)
    : m_log(log), m_location(location), m_source(source)
{
    DSI::DSIDriverServices::SetProvider(this);
}

ScopedDriverServices::~ScopedDriverServices()
{
    DSI::DSIDriverServices::SetProvider(nullptr);
}

TempDirectory::TempDirectory()
{
    char pattern[] = "/tmp/kelvra_test_XXXXXX";
    if (mkdtemp(pattern) == nullptr)
    {
        throw std::runtime_error("mkdtemp failed");
    }
    // The trailing slash lets Write append a relative path directly.
    m_path = std::string(pattern) + "/";
}

TempDirectory::~TempDirectory()
{
    const std::string command = "rm -rf '" + m_path + "'";
    if (std::system(command.c_str()) != 0)
    {
        std::fprintf(stderr, "could not remove %s\n", m_path.c_str());
    }
}

std::string TempDirectory::Write(const std::string& relativePath, const std::string& content) const
{
    const std::string path = m_path + relativePath;
    // The search starts past the temporary directory itself: for "a/b/c.txt" it makes a, then a/b,
    // and stops because no slash follows the file name.
    for (size_t slash = path.find('/', m_path.size()); slash != std::string::npos;
         slash = path.find('/', slash + 1))
    {
        mkdir(path.substr(0, slash).c_str(), 0755);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        throw std::runtime_error("cannot write " + path);
    }
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    return path;
}

} // namespace Testing
} // namespace Kelvra
