#ifndef KELVRA_DSI_IRESULTS_H
#define KELVRA_DSI_IRESULTS_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IResult;

/// The results of one execution, in order, with a current position.
class IResults
{
public:
    virtual ~IResults() {}

    /// The result at the current position, or null; the list keeps ownership.
    virtual IResult* GetCurrentResult() = 0;
    virtual uint16_t GetResultsCount() = 0;
    /// Advances; true when a result exists at the new position.
    virtual bool Next() = 0;
    /// Back to the first result.
    virtual void Reset() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
