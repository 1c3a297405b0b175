#ifndef KELVRA_DSI_PARAMETERS_DSIPARAMSETSTATUS_H
#define KELVRA_DSI_PARAMETERS_DSIPARAMSETSTATUS_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// What an execution reports for one parameter set.
enum DSIParamSetStatus : int32_t
{
    PARAM_SET_SUCCESS = 0,
    PARAM_SET_SUCCESS_WITH_INFO = 1,
    PARAM_SET_UNUSED = 2,
    PARAM_SET_DIAG_UNAVAILABLE = 3,
    PARAM_SET_ERROR = 4
};

} // namespace DSI
} // namespace Kelvra

#endif
