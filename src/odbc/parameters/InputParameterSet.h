#ifndef KELVRA_ODBC_PARAMETERS_INPUTPARAMETERSET_H
#define KELVRA_ODBC_PARAMETERS_INPUTPARAMETERSET_H

#include "odbc/parameters/ParameterSet.h"

namespace Kelvra {
namespace ODBC {

/// The sources of the input and input/output parameters: the values the data store reads.
class InputParameterSet : public ParameterSet
{
public:
    InputParameterSet(ImplParamDescriptor* ipd, uint16_t count);
};

} // namespace ODBC
} // namespace Kelvra

#endif
