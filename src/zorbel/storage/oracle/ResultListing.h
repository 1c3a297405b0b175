#ifndef ZORBEL_STORAGE_ORACLE_RESULTLISTING_H
#define ZORBEL_STORAGE_ORACLE_RESULTLISTING_H

#include "zorbel/storage/ZCloudStorageClient.h"

#include <chrono>
#include <functional>
#include <string>

namespace zorbel {

/// The listing passes of one result directory. A result that does not stream
/// is listed once and queued at once. A streaming result is listed again and
/// again while its command runs, each file queued the first time it is seen,
/// with a pause between passes; the listing ends when the command failed, was
/// cancelled or never ran, when the cursor is closed, or after the pass that
/// follows the first one to see the command done (it catches the files
/// written while the command finished).
class ResultListing
{
public:
    /// True for a name not queued by an earlier pass (a pass may skip the
    /// size request of a name already queued).
    typedef std::function<bool(const std::string& name)> IsNew;
    /// One pass: every file of the directory, in listing order, with its size.
    typedef std::function<void(const IsNew& isNew, ZResultFileQueue& found)> Pass;

    /// `query` may be null (a command known to be done). Errors of a pass
    /// propagate; the caller marks the listing complete after a normal return.
    static void Run(ZorbelODBC::ZResult* result, ZQuery* query, Kelvra::Support::ILogger* log,
                    const char* className, std::chrono::milliseconds pause, const Pass& pass);
};

} // namespace zorbel

#endif
