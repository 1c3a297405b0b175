#ifndef KELVRA_DSI_DSIRESULTS_H
#define KELVRA_DSI_DSIRESULTS_H

#include "dsi/results/IResult.h"
#include "dsi/results/IResults.h"
#include "support/platform/AutoPtr.h"
#include "support/platform/AutoVector.h"

#include <cstddef>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The owning list of the results of one execution, with a current position.
class DSIResults : public IResults
{
public:
    DSIResults();
    explicit DSIResults(size_t capacity);
    /// Takes over every result of the vector, which is left empty.
    explicit DSIResults(std::vector<IResult*>& results);
    ~DSIResults() override;

    DSIResults(const DSIResults&) = delete;
    DSIResults& operator=(const DSIResults&) = delete;

    /// Appends and owns; if the list cannot grow the result is deleted first.
    void AddResult(IResult* result);
    /// Appends; the holder gives the result up only once it is in the list.
    void AddResult(Kelvra::Support::AutoPtr<IResult> result);
    /// Appends all in order and empties the vector.
    void AddResults(std::vector<IResult*>& results);
    /// Deletes every result; position 0.
    void Clear();
    /// Deletes the result at index (nothing at or past the count); the position
    /// stays, so the following result becomes current.
    void EraseResult(size_t index);

    IResult* GetCurrentResult() override;
    uint16_t GetResultsCount() override;
    bool Next() override;
    void Reset() override;

private:
    Kelvra::Support::AutoVector<IResult> m_results;
    size_t m_position;
};

} // namespace DSI
} // namespace Kelvra

#endif
