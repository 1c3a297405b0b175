#include "zorbel/results/ResultListing.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/results/CommandProgress.h"
#include "zorbel/results/CommandResult.h"

#include <algorithm>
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
            result, query, log, store.LogClass(), ListingPace(store.ListingPause()));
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
                              Kelvra::Support::ILogger* log, const char* logClass, const ListingPace& pace)
{
    const bool streaming = result->IsStreaming();
    std::set<std::string> queued;
    const ResultFileSource::IsQueued isQueued = [&queued](const std::string& name) {
        return queued.count(name) != 0;
    };
    std::chrono::milliseconds pause = pace.m_shortest;
    // The command's first status poll goes out as the listing starts: a short
    // wait that the polling's end cuts short lets a command done by then
    // (often) be listed once, by a pass begun after its end.
    if (streaming && StateOf(query) == CommandProgress::STATE_RUNNING &&
        result->WaitForFetchFinished(std::min(pace.m_shortest, ListingPace::SHORTEST), true))
    {
        return;
    }
    while (true)
    {
        // A pass begun once the command was done sees every file: the service
        // says done only when its files are written.
        const bool endedBefore = StateOf(query) == CommandProgress::STATE_DONE;
        ZResultFileQueue files;
        const std::chrono::steady_clock::time_point passStarted = std::chrono::steady_clock::now();
        listPass(isQueued, files);
        const std::chrono::steady_clock::duration passTook = std::chrono::steady_clock::now() - passStarted;
        bool queuedAny = false;
        if (streaming)
        {
            for (const auto& file : files)
            {
                if (queued.insert(file.first).second)
                {
                    result->AddFile(file.first, file.second);
                    queuedAny = true;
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
        if (!streaming || endedBefore || result->IsFetchFinished())
        {
            return;
        }
        if (state == CommandProgress::STATE_DONE)
        {
            // The pass may have begun before the command's end: one more,
            // at once, catches the files written as it finished.
            continue;
        }
        // While the command runs, the listing keeps pace with its files: soon
        // again after a pass that found some (never sooner than that pass
        // took: a large directory is not listed without a break), and the
        // longer the less it finds, so that a command that writes nothing for
        // a while is not listed without need. The command's end cuts a pause
        // short (once: polling stays done), so that its last files are listed
        // at once.
        if (queuedAny)
        {
            pause = std::min(pace.m_longest,
                             std::max(pace.m_shortest,
                                      std::chrono::duration_cast<std::chrono::milliseconds>(passTook)));
        }
        if (result->WaitForFetchFinished(pause, !pollingWasDone))
        {
            return;
        }
        if (!queuedAny)
        {
            pause = std::min(pace.m_longest, pause * 2);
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
