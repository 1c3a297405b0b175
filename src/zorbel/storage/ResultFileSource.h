#ifndef ZORBEL_STORAGE_RESULTFILESOURCE_H
#define ZORBEL_STORAGE_RESULTFILESOURCE_H

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
}
} // namespace Kelvra

/// Result files with their sizes, in the order they are read: a name as the
/// store's ReadRange understands it, and the file's size in bytes.
typedef std::deque<std::pair<std::string, long long> > ZResultFileQueue;

namespace zorbel {

/// The one thing the result asks of an object store: the result files of a
/// command's locations, with their sizes, and byte ranges of them. A command
/// names its result twice (the single file, then its directory), or once
/// (one file). What the result does with the files (the queue, the passes of
/// a streaming listing, the chunks and the rows) is the result's (results/);
/// a store knows nothing of it, and nothing of the service.
///
/// Threads: one listing and one read may run at once (a streaming query's
/// listing thread beside the fetching thread); a store lets them.
class ResultFileSource
{
public:
    /// True for a file an earlier pass of the same listing already queued: a
    /// pass may leave it out and save what it would spend on it.
    typedef std::function<bool(const std::string& name)> IsQueued;

    virtual ~ResultFileSource() {}

    /// Raises when the store cannot hold result files at all (before anything
    /// else of a listing is looked at); the stores that can return.
    virtual void CheckResultFilesSupported(Kelvra::Support::ILogger* log) const { (void)log; }
    /// Starts one listing of the locations (one or two of them): checks them,
    /// keeps what its reads need, and says whether they name a directory of
    /// files (fields separated by 0x01; listed pass after pass while a query
    /// streams) rather than a single file. Raises for locations the store
    /// cannot read.
    virtual bool BeginListing(const std::vector<std::string>& locations, Kelvra::Support::ILogger* log) = 0;
    /// One pass over the locations: every result file with its size, in the
    /// store's order (files already queued may be left out). Raises when the
    /// store cannot be listed, never giving a shorter list, and when its
    /// listing would not end (ListingBounds).
    virtual void ListFiles(const std::vector<std::string>& locations, const IsQueued& isQueued,
                           ZResultFileQueue& files, Kelvra::Support::ILogger* log) = 0;
    /// Bytes offset..end (inclusive) of the file into `text`; a range that
    /// runs past the file's end gives what there is. Raises what the store
    /// raises, never a shorter range as the whole.
    virtual void ReadRange(const std::string& name, long long offset, long long end, std::string& text,
                           Kelvra::Support::ILogger* log) = 0;

    /// Takes bytes of a range as they arrive, every one it is given; false
    /// asks for no more now (the read stops after them, and a later read goes
    /// on from the next byte). What it raises ends the read.
    typedef std::function<bool(const char* data, size_t size)> RangeSink;
    /// Bytes offset..end (inclusive) of the file, handed to `sink` as they
    /// arrive, so that no whole range is held; returns the bytes handed over,
    /// fewer than the range only when the sink asked for no more or the file
    /// ended. A transfer that fails after some bytes goes on from the next
    /// one: no byte is handed twice. Raises as ReadRange does, after the bytes
    /// handed before. A store that cannot stream reads the range whole and
    /// hands it over at once.
    virtual long long StreamRange(const std::string& name, long long offset, long long end, const RangeSink& sink,
                                  Kelvra::Support::ILogger* log)
    {
        std::string text;
        ReadRange(name, offset, end, text, log);
        if (!text.empty())
        {
            sink(text.data(), text.size());
        }
        return static_cast<long long>(text.size());
    }

    /// The longest pause between two passes of a streaming listing while the
    /// command runs (the pause grows to it while passes find nothing new).
    virtual std::chrono::milliseconds ListingPause() const { return std::chrono::seconds(1); }
    /// The class named in the listing's log lines.
    virtual const char* LogClass() const = 0;
};

} // namespace zorbel

#endif
