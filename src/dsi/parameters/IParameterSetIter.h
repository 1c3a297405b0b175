#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERSETITER_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERSETITER_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IParameterSet;

/// Walks the parameter sets of one execution (the input side or the output side).
class IParameterSetIter
{
public:
    virtual ~IParameterSetIter() {}

    /// Moves to the next set to process; false after the last one.
    virtual bool Next() = 0;
    /// The current set, owned by the iterator.
    virtual IParameterSet* GetParameterSet() = 0;
    /// The position of the current set among the sets processed.
    virtual uint64_t GetParameterSetIndex() = 0;
    virtual uint64_t GetParameterSetCount() = 0;
    /// No parameters at all.
    virtual bool IsEmpty() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
