#ifndef ZORBEL_TESTS_DSI_MEMORYSTORE_H
#define ZORBEL_TESTS_DSI_MEMORYSTORE_H

#include "zorbel/dsi/ZResult.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/ZCloudStorageClient.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace ZorbelTest {

/// A result store in memory: files by name, every ranged read recorded. Its
/// listing queues the files of m_listing (or runs m_lister) and then says that
/// no more files come, as a storage client does.
class MemoryStore : public ZCloudStorageClient
{
public:
    struct Range
    {
        std::string m_name;
        long long m_first;
        long long m_last;
    };

    /// With a default location, as an S3 client has, so that queries stream.
    MemoryStore() { storageLocation = "memory/"; }

    void SetStorageLocation(const std::string& location) { storageLocation = location; }

    /// The locations that each listing was given.
    std::vector<std::vector<std::string> > Listed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_listed;
    }

    /// Adds a file and returns its queue entry (name, size).
    std::pair<std::string, long long> Put(const std::string& name, const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_files[name] = text;
        return std::make_pair(name, static_cast<long long>(text.size()));
    }

    std::vector<Range> Ranges()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ranges;
    }

    bool DoesLabelExist(const std::string&, Kelvra::Support::ILogger*) const override { return true; }

    long long Download(long long end, ZorbelODBC::DeleteRow deleteRow, ZResultFileQueue& files, long long offset,
                       zorbel::ResultSet* rows, Kelvra::Support::ILogger* log) override
    {
        std::string text;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const std::string& name = files.front().first;
            m_ranges.push_back(Range{name, offset, end});
            const std::string& file = m_files[name];
            if (static_cast<size_t>(offset) < file.size())
            {
                text = file.substr(static_cast<size_t>(offset), static_cast<size_t>(end - offset + 1));
            }
        }
        return static_cast<long long>(rows->AddRows(text, deleteRow, log));
    }

    void InitClient(const zorbel::ServiceEndpoint&, Kelvra::Support::ILogger*) override {}

    void ProcessResultsHelper(std::vector<std::string> locations, ZorbelODBC::ZResult* result,
                              Kelvra::Support::ILogger*, zorbel::ZQuery*) override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listed.push_back(locations);
        }
        result->SetDelimiter('\x01');
        if (m_lister)
        {
            m_lister(result);
        }
        else
        {
            for (const auto& file : m_listing)
            {
                result->AddFile(file.first, file.second);
            }
        }
        result->SetFilesComplete();
    }

    void RefreshCredentials(Kelvra::Support::ILogger*) override {}
    std::vector<std::string> getResultLocations() override { return {"s3://memory/result", "s3://memory/result.dir/"}; }

    /// What the listing queues, in order.
    std::vector<std::pair<std::string, long long> > m_listing;
    /// Replaces the plain listing when set.
    std::function<void(ZorbelODBC::ZResult*)> m_lister;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::vector<Range> m_ranges;
    std::vector<std::vector<std::string> > m_listed;
};

} // namespace ZorbelTest

#endif
