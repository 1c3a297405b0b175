#ifndef KELVRA_TESTLIB_ZORBEL_RANGEDOWNLOAD_H
#define KELVRA_TESTLIB_ZORBEL_RANGEDOWNLOAD_H

#include "zorbel/results/DeleteRow.h"
#include "zorbel/results/ResultSet.h"
#include "zorbel/storage/ResultFileSource.h"

namespace Kelvra {
namespace Testing {

/// Bytes offset..end of the file at the front of the queue, read through the
/// store into the row store, as a result reads a chunk (CommandResult::
/// Download): the bytes the row store consumed. Without a row store only the
/// read is made (0).
inline long long DownloadRange(zorbel::ResultFileSource& store, long long end, ZorbelODBC::DeleteRow deleteRow,
                               const ZResultFileQueue& files, long long offset, zorbel::ResultSet* rows,
                               Kelvra::Support::ILogger* log)
{
    std::string text;
    store.ReadRange(files.front().first, offset, end, text, log);
    return rows == nullptr ? 0 : static_cast<long long>(rows->AddRows(text, deleteRow, log));
}

} // namespace Testing
} // namespace Kelvra

#endif
