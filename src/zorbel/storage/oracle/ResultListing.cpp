#include "zorbel/storage/oracle/ResultListing.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/dsi/ZResult.h"
#include "zorbel/query/ZQuery.h"

#include <set>

namespace zorbel {

void ResultListing::Run(ZorbelODBC::ZResult* result, ZQuery* query, Kelvra::Support::ILogger* log,
                        const char* className, std::chrono::milliseconds pause, const Pass& pass)
{
    const auto state = [query] { return query != nullptr ? query->GetState() : ZQuery::STATE_DONE; };
    if (state() == ZQuery::STATE_ERROR || state() == ZQuery::STATE_CANCELLED)
    {
        return;
    }
    std::set<std::string> queued;
    const IsNew isNew = [&queued](const std::string& name) { return queued.count(name) == 0; };
    bool sawDone = false;
    for (;;)
    {
        ZResultFileQueue found;
        pass(isNew, found);
        if (!result->IsStreaming())
        {
            if (log != nullptr)
            {
                log->LogDebug("zorbel", className, "ProcessResultsHelper", "Number of files : %s",
                              std::to_string(found.size()).c_str());
            }
            result->AddFiles(found);
            return;
        }
        for (const auto& file : found)
        {
            if (queued.insert(file.first).second)
            {
                result->AddFile(file.first, file.second);
            }
        }
        const int now = state();
        if (now != ZQuery::STATE_RUNNING && log != nullptr)
        {
            log->LogDebug("zorbel", className, "ProcessResultsHelper", "QueryStatus is %d ", now);
        }
        if (now == ZQuery::STATE_ERROR || now == ZQuery::STATE_CANCELLED || now == ZQuery::STATE_IDLE ||
            (now == ZQuery::STATE_DONE && sawDone))
        {
            return;
        }
        // The pass after the first that sees the command done follows at once.
        const bool firstDone = now == ZQuery::STATE_DONE;
        sawDone = sawDone || firstDone;
        if (result->IsFetchFinished() || (!firstDone && result->WaitForFetchFinished(pause)))
        {
            return;
        }
    }
}

} // namespace zorbel
