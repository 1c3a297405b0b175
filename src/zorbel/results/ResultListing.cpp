#include "zorbel/results/ResultListing.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/results/CommandProgress.h"
#include "zorbel/results/CommandResult.h"

#include <set>

namespace zorbel {

namespace {

int StateOf(const CommandProgress* query)
{
    return query != nullptr ? query->GetState() : CommandProgress::STATE_DONE;
}

} // namespace

void ResultListing::ProcessResultsHelper(ResultFileSource& store, std::vector<std::string> locations,
                                         CommandResult* result, Kelvra::Support::ILogger* log,
                                         const CommandProgress* query)
{
    store.CheckResultFilesSupported(log);
    if (log != nullptr)
    {
        log->LogFunctionEntrance("zorbel", store.LogClass(), "ProcessResultsHelper");
    }
    if (!StartListing(locations, result, query))
    {
        return;
    }
    if (store.BeginListing(locations, log))
    {
        result->SetDelimiter('\x01');
        RunPasses(
            [&](const ResultFileSource::IsQueued& isQueued, ZResultFileQueue& files) {
                store.ListFiles(locations, isQueued, files, log);
            },
            result, query, log, store.LogClass(), store.ListingPause());
    }
    else
    {
        ZResultFileQueue files;
        store.ListFiles(locations, [](const std::string&) { return false; }, files, log);
        result->AddFiles(files);
    }
    if (log != nullptr)
    {
        log->LogDebug("zorbel", store.LogClass(), "ProcessResultsHelper", "Finished Listing");
    }
    CompleteListing(result);
}

void ResultListing::RequireOneOrTwo(const std::vector<std::string>& locations)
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

bool ResultListing::StartListing(const std::vector<std::string>& locations, CommandResult* result,
                                 const CommandProgress* query)
{
    const int state = StateOf(query);
    if (state == CommandProgress::STATE_ERROR || state == CommandProgress::STATE_CANCELLED)
    {
        CompleteListing(result);
        return false;
    }
    RequireOneOrTwo(locations);
    return true;
}

void ResultListing::RunPasses(const ListPass& listPass, CommandResult* result, const CommandProgress* query,
                              Kelvra::Support::ILogger* log, const char* logClass, std::chrono::milliseconds pause)
{
    const bool streaming = result->IsStreaming();
    std::set<std::string> queued;
    const ResultFileSource::IsQueued isQueued = [&queued](const std::string& name) {
        return queued.count(name) != 0;
    };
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
                log->LogDebug("zorbel", logClass, "ProcessResultsHelper", "Number of files : %s",
                              std::to_string(files.size()).c_str());
            }
            result->AddFiles(files);
            if (log != nullptr)
            {
                log->LogTrace("zorbel", logClass, "ProcessResultsHelper", "Added files");
            }
        }

        const bool pollingWasDone = result->IsPollingDone();
        const int state = StateOf(query);
        if (state != CommandProgress::STATE_RUNNING && log != nullptr)
        {
            log->LogDebug("zorbel", logClass, "ProcessResultsHelper", "QueryStatus is %d ", state);
        }
        if (state == CommandProgress::STATE_ERROR || state == CommandProgress::STATE_CANCELLED ||
            state == CommandProgress::STATE_IDLE)
        {
            return;
        }
        if (state == CommandProgress::STATE_DONE)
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
        // The command's end cuts it short (once: polling stays done), so that
        // files written as the command finished, often all of them, are
        // listed at once, not a pause later.
        if (state != CommandProgress::STATE_DONE && result->WaitForFetchFinished(pause, !pollingWasDone))
        {
            return;
        }
    }
}

void ResultListing::CompleteListing(CommandResult* result)
{
    if (result != nullptr)
    {
        result->SetFilesComplete();
    }
}

} // namespace zorbel
