#ifndef ZORBEL_RESULTS_RESULTLISTING_H
#define ZORBEL_RESULTS_RESULTLISTING_H

#include "zorbel/results/ListingPace.h"
#include "zorbel/storage/ResultFileSource.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

namespace zorbel {

class CommandProgress;
class CommandResult;

/// How a command's result locations become queued result files, the same for
/// every store (the store only lists, ResultFileSource):
/// - a location list of one entry is a single file, of two the file and its
///   directory; any other length is an error naming the list, never an empty
///   result;
/// - a directory is listed in passes: once without streaming; while
///   streaming, again and again until the command ended in error or was
///   cancelled, the fetch is finished, or a pass that began once the command
///   was done has listed it (the service says done only when its files are
///   written), each file queued once. Between two passes while the command
///   runs, a pause that keeps pace with the files (ListingPace);
/// - every return without an error ends the listing (files complete, the
///   fetcher woken).
class ResultListing
{
public:
    /// Lists the directory once: every result file with its size, in the
    /// store's order (files already queued may be left out). Raises when the
    /// store cannot be listed.
    typedef std::function<void(const ResultFileSource::IsQueued& isQueued, ZResultFileQueue& files)> ListPass;

    /// Queues the result files of the locations on the result (one location
    /// is a single file, two the file and its directory, whose fields the
    /// 0x01 byte separates), as the store lists them. Raises what the store
    /// raises; every return without an error ends the listing.
    static void ProcessResultsHelper(ResultFileSource& store, std::vector<std::string> locations,
                                     CommandResult* result, Kelvra::Support::ILogger* log,
                                     const CommandProgress* query);

    /// Raises "ZUnexpectedLocationCount" unless there are one or two locations.
    static void RequireOneOrTwo(const std::vector<std::string>& locations);

    /// How every listing starts: false when the command already ended in error
    /// or was cancelled (nothing is to be listed; the listing is complete);
    /// else checks there are one or two locations.
    static bool StartListing(const std::vector<std::string>& locations, CommandResult* result,
                             const CommandProgress* query);

    /// Runs the passes over the directory and queues the files on the result.
    /// `logClass` names the store in the log lines; `log` may be null.
    static void RunPasses(const ListPass& listPass, CommandResult* result, const CommandProgress* query,
                          Kelvra::Support::ILogger* log, const char* logClass, const ListingPace& pace);

    /// No more files will come: sets the result's files-complete flag and
    /// wakes a waiting fetcher. Null results are allowed (nothing to tell).
    static void CompleteListing(CommandResult* result);
};

} // namespace zorbel

#endif
