#ifndef KELVRA_DSI_PARAMETERS_DSIPARAMETERTYPE_H
#define KELVRA_DSI_PARAMETERS_DSIPARAMETERTYPE_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The direction of a parameter, numbered as ODBC's SQL_PARAM_* values.
enum DSIParameterType : int16_t
{
    PARAM_INPUT = 1,
    PARAM_INPUT_OUTPUT = 2,
    PARAM_OUTPUT = 4,
    PARAM_RETURN_VALUE = 5
};

} // namespace DSI
} // namespace Kelvra

#endif
