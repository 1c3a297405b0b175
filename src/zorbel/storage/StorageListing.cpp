#include "zorbel/storage/StorageListing.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"

#include <cstdlib>
#include <set>

namespace zorbel {

namespace {

const char* const LOG_NAMESPACE = "zorbel";

int StateOf(ZQuery* query)
{
    return query != nullptr ? query->GetState() : ZQuery::STATE_DONE;
}

} // namespace

void StorageListing::RequireOneOrTwo(const std::vector<std::string>& locations)
{
    if (locations.size() == 1 || locations.size() == 2)
    {
        return;
    }
    std::string names;
    for (const std::string& location : locations)
    {
        names += (names.empty() ? "" : ", ") + location;
    }
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZUnexpectedLocationCount",
                   {std::to_string(locations.size()), names});
}

bool StorageListing::StartListing(const std::vector<std::string>& locations, ZorbelODBC::ZResult* result,
                                  ZQuery* query)
{
    const int state = StateOf(query);
    if (state == ZQuery::STATE_ERROR || state == ZQuery::STATE_CANCELLED)
    {
        CompleteListing(result);
        return false;
    }
    RequireOneOrTwo(locations);
    return true;
}

void StorageListing::RunPasses(const ListPass& listPass, ZorbelODBC::ZResult* result, ZQuery* query,
                               Kelvra::Support::ILogger* log, const char* logClass, std::chrono::milliseconds pause)
{
    const bool streaming = result->IsStreaming();
    std::set<std::string> queued;
    const IsQueued isQueued = [&queued](const std::string& name) { return queued.count(name) != 0; };
    bool sawDone = false;
    while (true)
    {
        ZResultFileQueue files;
        listPass(isQueued, files);
        if (streaming)
        {
            for (const auto& file : files)
            {
                if (queued.insert(file.first).second)
                {
                    result->AddFile(file.first, file.second);
                }
            }
        }
        else
        {
            if (log != nullptr)
            {
                log->LogDebug(LOG_NAMESPACE, logClass, "ProcessResultsHelper", "Number of files : %s",
                              std::to_string(files.size()).c_str());
            }
            result->AddFiles(files);
            if (log != nullptr)
            {
                log->LogTrace(LOG_NAMESPACE, logClass, "ProcessResultsHelper", "Added files");
            }
        }

        const int state = StateOf(query);
        if (state != ZQuery::STATE_RUNNING && log != nullptr)
        {
            log->LogDebug(LOG_NAMESPACE, logClass, "ProcessResultsHelper", "QueryStatus is %d ", state);
        }
        if (state == ZQuery::STATE_ERROR || state == ZQuery::STATE_CANCELLED || state == ZQuery::STATE_IDLE)
        {
            return;
        }
        if (state == ZQuery::STATE_DONE)
        {
            // The pass after the first that saw "done" catches the files
            // written while the command finished.
            if (sawDone)
            {
                return;
            }
            sawDone = true;
        }
        if (!streaming || result->IsFetchFinished())
        {
            return;
        }
        // A pause between passes keeps the listing from hammering the store.
        if (state != ZQuery::STATE_DONE && result->WaitForFetchFinished(pause))
        {
            return;
        }
    }
}

void StorageListing::CompleteListing(ZorbelODBC::ZResult* result)
{
    if (result != nullptr)
    {
        result->SetFilesComplete();
    }
}

std::string StorageListing::CheckRange(long long offset, long long end, long status, const std::string& contentRange,
                                       size_t bodySize)
{
    const long long wanted = end - offset + 1;
    if (status == 200)
    {
        // From offset 0 the whole object is all there is: the caller keeps
        // only what it asked for and judges the object's length by its
        // listing. From a later offset the rows would repeat.
        return offset > 0 ? "the store ignored the range and sent the whole object" : std::string();
    }
    if (status != 206)
    {
        return "HTTP status " + std::to_string(status);
    }
    // "bytes first-last/total"
    if (contentRange.compare(0, 6, "bytes ") == 0)
    {
        char* after = nullptr;
        const long long first = std::strtoll(contentRange.c_str() + 6, &after, 10);
        if (after == contentRange.c_str() + 6 || first != offset)
        {
            return "the store sent another range (" + contentRange + ")";
        }
        const long long last = (*after == '-') ? std::strtoll(after + 1, nullptr, 10) : -1;
        if (last >= first && static_cast<long long>(bodySize) != last - first + 1)
        {
            return "the range was cut short";
        }
        if (last >= first && last < end)
        {
            // The object ended before the range: what is there is all there is.
            return std::string();
        }
    }
    return static_cast<long long>(bodySize) == wanted ? std::string() : "the range was cut short";
}

void StorageListing::TrimToRange(long long offset, long long end, std::string& body)
{
    if (offset == 0 && static_cast<long long>(body.size()) > end + 1)
    {
        body.resize(static_cast<size_t>(end + 1));
    }
}

void StorageListing::RequireRange(long long offset, long long end, long status, const std::string& contentRange,
                                  std::string& body, const std::string& name)
{
    const std::string problem = CheckRange(offset, end, status, contentRange, body.size());
    if (!problem.empty())
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZStoreRangeIgnored", {name, problem});
    }
    TrimToRange(offset, end, body);
}

} // namespace zorbel
