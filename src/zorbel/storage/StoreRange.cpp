#include "zorbel/storage/StoreRange.h"

#include "zorbel/ZErrors.h"

#include <cstdlib>

namespace zorbel {

std::string StoreRange::CheckRange(long long offset, long long end, long status, const std::string& contentRange,
                                   size_t bodySize)
{
    const long long wanted = end - offset + 1;
    const std::string start = CheckRangeStart(offset, status, contentRange);
    if (!start.empty() || status == 200)
    {
        return start;
    }
    // "bytes first-last/total"
    if (contentRange.compare(0, 6, "bytes ") == 0)
    {
        char* after = nullptr;
        const long long first = std::strtoll(contentRange.c_str() + 6, &after, 10);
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

std::string StoreRange::CheckRangeStart(long long offset, long status, const std::string& contentRange)
{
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
    }
    return std::string();
}

void StoreRange::TrimToRange(long long offset, long long end, std::string& body)
{
    if (offset == 0 && static_cast<long long>(body.size()) > end + 1)
    {
        body.resize(static_cast<size_t>(end + 1));
    }
}

void StoreRange::RequireRange(long long offset, long long end, long status, const std::string& contentRange,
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
