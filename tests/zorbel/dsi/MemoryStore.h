#ifndef ZORBEL_TESTS_DSI_MEMORYSTORE_H
#define ZORBEL_TESTS_DSI_MEMORYSTORE_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace ZorbelTest {

/// A result store in memory: files by name, every ranged read recorded. Its
/// locations name a directory, whose listing finds the files of m_listing
/// (each pass, a streaming one too; the result queues each once).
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
    MemoryStore()
    {
        storageLocation = "memory/";
        SetListingPause(std::chrono::milliseconds(20));
    }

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

    void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                   Kelvra::Support::ILogger*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ranges.push_back(Range{name, offset, end});
        const std::string& file = m_files[name];
        text.clear();
        if (static_cast<size_t>(offset) < file.size())
        {
            text = file.substr(static_cast<size_t>(offset), static_cast<size_t>(end - offset + 1));
        }
    }

    void InitClient(const zorbel::ServiceEndpoint&, Kelvra::Support::ILogger*) override {}

    bool BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listed.push_back(locations);
        return true;
    }

    void ListFiles(const std::vector<std::string>&, const IsQueued&, ZResultFileQueue& files,
                   Kelvra::Support::ILogger*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        files.insert(files.end(), m_listing.begin(), m_listing.end());
    }

    const char* LogClass() const override { return "MemoryStore"; }

    void RefreshCredentials(Kelvra::Support::ILogger*) override {}
    std::vector<std::string> getResultLocations() override { return {"s3://memory/result", "s3://memory/result.dir/"}; }

    /// What the listing finds, in order.
    std::vector<std::pair<std::string, long long> > m_listing;

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::vector<Range> m_ranges;
    std::vector<std::vector<std::string> > m_listed;
};

} // namespace ZorbelTest

#endif
