#include "dsi/logging/DSILogFile.h"

#include "support/exceptions/InvalidArgumentException.h"

#include <cstdio>
#include <string>

namespace Kelvra {
namespace DSI {

DSILogFile::DSILogFile(const std::string& path, uint64_t maxFileSize, uint32_t maxFileCount)
    : m_path(path), m_maxFileSize(maxFileSize), m_maxFileCount(maxFileCount), m_file(nullptr), m_size(0),
      m_openAttempted(false)
{
    if (maxFileCount == 0)
    {
        throw Support::InvalidArgumentException(Support::SupportError(Support::KL_ERR_INVALID_ARG));
    }
    ComputeNames();
}

DSILogFile::~DSILogFile()
{
    CloseLocked();
}

void DSILogFile::ComputeNames()
{
    m_names.clear();
    m_names.push_back(m_path);
    const size_t slash = m_path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = m_path.rfind('.');
    // A dot that starts the file name (".log") or lies in the directory is no extension.
    if (dot == std::string::npos || dot <= nameStart)
    {
        dot = m_path.size();
    }
    const std::string stem = m_path.substr(0, dot);
    const std::string extension = m_path.substr(dot);
    for (uint32_t i = 1; i < m_maxFileCount; ++i)
    {
        m_names.push_back(stem + "." + std::to_string(i) + extension);
    }
}

void DSILogFile::SetFilepath(const std::string& path)
{
    Support::CriticalSectionLock lock(m_lock);
    CloseLocked();
    m_path = path;
    m_openAttempted = false;
    ComputeNames();
}

std::string DSILogFile::GetFilepath()
{
    Support::CriticalSectionLock lock(m_lock);
    return m_path;
}

bool DSILogFile::OpenLocked(const char* mode)
{
    m_file = std::fopen(m_path.c_str(), mode);
    m_size = 0;
    if (m_file != nullptr)
    {
        if (std::fseek(m_file, 0, SEEK_END) == 0)
        {
            const long position = std::ftell(m_file);
            m_size = position > 0 ? static_cast<uint64_t>(position) : 0;
        }
    }
    return m_file != nullptr;
}

void DSILogFile::CloseLocked()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

bool DSILogFile::CanWrite()
{
    Support::CriticalSectionLock lock(m_lock);
    if (m_file == nullptr)
    {
        // Each line tries again: a log directory created later is used.
        OpenLocked("ab");
        m_openAttempted = true;
    }
    return m_file != nullptr;
}

void DSILogFile::RotateLocked()
{
    CloseLocked();
    if (m_names.size() > 1)
    {
        std::remove(m_names.back().c_str());
        for (size_t i = m_names.size() - 1; i > 0; --i)
        {
            std::rename(m_names[i - 1].c_str(), m_names[i].c_str());
        }
    }
    OpenLocked("wb");
}

bool DSILogFile::WriteFormattedLine(const char* format, va_list arguments)
{
    Support::CriticalSectionLock lock(m_lock);
    if (m_file == nullptr && !OpenLocked("ab"))
    {
        return false;
    }
    const int written = std::vfprintf(m_file, format, arguments);
    if (written < 0 || std::fputc('\n', m_file) == EOF || std::fflush(m_file) != 0)
    {
        // Drop the handle: the next line opens the file again.
        CloseLocked();
        return false;
    }
    m_size += static_cast<uint64_t>(written) + 1;
    if (m_maxFileSize != 0 && m_size >= m_maxFileSize)
    {
        RotateLocked();
    }
    return true;
}

} // namespace DSI
} // namespace Kelvra
