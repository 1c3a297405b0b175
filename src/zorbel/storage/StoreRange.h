#ifndef ZORBEL_STORAGE_STORERANGE_H
#define ZORBEL_STORAGE_STORERANGE_H

#include <cstddef>
#include <string>

namespace zorbel {

/// The rule every store's ranged read keeps: a read at an offset past 0 must
/// come back as that range (206 and its Content-Range), so that a store that
/// ignores ranges cannot repeat rows.
class StoreRange
{
public:
    /// Judges the reply to a read of bytes offset..end of an object: empty
    /// when it is that range, else what is wrong with it. A read from offset
    /// 0 may come back whole (200), whatever its length.
    static std::string CheckRange(long long offset, long long end, long status, const std::string& contentRange,
                                  size_t bodySize);
    /// Judges a reply by its status and headers alone, before its body: empty
    /// when the body starts at `offset`, else what is wrong with it.
    static std::string CheckRangeStart(long long offset, long status, const std::string& contentRange);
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
