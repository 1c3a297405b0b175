#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERSETSTATUSSET_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERSETSTATUSSET_H

#include "dsi/parameters/DSIParamSetStatus.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// Where an execution reports the outcome of each parameter set.
class IParameterSetStatusSet
{
public:
    virtual ~IParameterSetStatusSet() {}

    virtual DSIParamSetStatus GetStatus(uint64_t setIndex) = 0;
    virtual void SetStatus(uint64_t setIndex, DSIParamSetStatus status) = 0;
    virtual uint64_t GetStatusSetCount() = 0;
    virtual bool IsEmpty() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
