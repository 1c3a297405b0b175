#ifndef ZORBEL_STORAGE_STORAGELISTING_H
#define ZORBEL_STORAGE_STORAGELISTING_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace zorbel {

/// The listing and download rules every result-storage client keeps, written
/// once:
/// - a location list of one entry is a single file, of two the file and its
///   directory; any other length is an error naming the list, never an empty
///   result;
/// - a directory is listed in passes: once without streaming; while
///   streaming, again and again (a pause between passes) until the command
///   ended in error or was cancelled, one pass after it is done, or the
///   cursor is closed, each file queued once;
/// - every return without an error ends the listing (files complete, the
///   fetcher woken);
/// - a range read at an offset past 0 must come back as that range (206 and
///   its Content-Range), so that a store that ignores ranges cannot repeat rows.
class StorageListing
{
public:
    /// True for a file an earlier pass of the same listing already queued
    /// (always false outside streaming): a pass may leave such a file out and
    /// save what it would spend on it, such as a request for its size.
    typedef std::function<bool(const std::string& name)> IsQueued;
    /// Lists the directory once: every result file with its size, in the
    /// store's order (files already queued may be left out). Raises when the
    /// store cannot be listed.
    typedef std::function<void(const IsQueued& isQueued, ZResultFileQueue& files)> ListPass;

    /// Raises "ZUnexpectedLocationCount" unless there are one or two locations.
    static void RequireOneOrTwo(const std::vector<std::string>& locations);

    /// How every client's ProcessResultsHelper starts: false when the command
    /// already ended in error or was cancelled (nothing is to be listed; the
    /// listing is complete); else checks there are one or two locations.
    static bool StartListing(const std::vector<std::string>& locations, ZorbelODBC::ZResult* result, ZQuery* query);

    /// Runs the passes over the directory and queues the files on the result.
    /// `logClass` names the client in the log lines; `log` may be null.
    static void RunPasses(const ListPass& listPass, ZorbelODBC::ZResult* result, ZQuery* query,
                          Kelvra::Support::ILogger* log, const char* logClass, std::chrono::milliseconds pause);

    /// No more files will come: sets the result's files-complete flag and
    /// wakes a waiting fetcher. Null results are allowed (nothing to tell).
    static void CompleteListing(ZorbelODBC::ZResult* result);

    /// Judges the reply to a read of bytes offset..end of an object: empty
    /// when it is that range, else what is wrong with it. A read from offset
    /// 0 may come back whole (200), whatever its length.
    static std::string CheckRange(long long offset, long long end, long status, const std::string& contentRange,
                                  size_t bodySize);
    /// Of a reply CheckRange accepted, keeps only the bytes offset..end (a
    /// read from 0 may have brought the whole object).
    static void TrimToRange(long long offset, long long end, std::string& body);
    /// For stores read without retries: raises "ZStoreRangeIgnored" naming the
    /// file and what CheckRange found wrong, else trims the body to the range.
    static void RequireRange(long long offset, long long end, long status, const std::string& contentRange,
                             std::string& body, const std::string& name);
};

} // namespace zorbel

#endif
