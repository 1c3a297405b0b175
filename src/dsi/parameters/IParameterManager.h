#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERMANAGER_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERMANAGER_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IParameterSource;

/// Handed to a query executor while it describes the parameters of its
/// prepared statement (automatic population of the parameter descriptor).
class IParameterManager
{
public:
    virtual ~IParameterManager() {}

    /// Declares parameter number (from 1) and returns the source through which
    /// the executor describes it; the source stays owned by the manager and
    /// lives until the population ends.
    virtual IParameterSource* RegisterParameter(uint16_t number) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
