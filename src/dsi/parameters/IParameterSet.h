#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERSET_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERSET_H

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace DSI {

class IParameterSource;

/// The parameters of one row of a parameter array, one source per parameter.
class IParameterSet
{
public:
    virtual ~IParameterSet() {}

    /// Replaces the contents of sources with this set's sources in
    /// parameter-number order; they stay owned by the set.
    virtual void GetParamSources(std::vector<IParameterSource*>& sources) = 0;
    virtual uint16_t GetTotalNumParams() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
