#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERMODIFIER_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERMODIFIER_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IParameterSource;

/// Handed to a query executor so that it can read, and adjust, the parameter
/// descriptions the application gave.
class IParameterModifier
{
public:
    virtual ~IParameterModifier() {}

    /// The source of parameter number (from 1), or null when the application
    /// described no such parameter; owned by the modifier until the update ends.
    virtual IParameterSource* GetParameter(uint16_t number) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
