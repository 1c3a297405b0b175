#ifndef KELVRA_ODBC_PARAMETERS_OUTPUTPARAMETERSET_H
#define KELVRA_ODBC_PARAMETERS_OUTPUTPARAMETERSET_H

#include "odbc/parameters/ParameterSet.h"

namespace Kelvra {
namespace ODBC {

/// The sources of the input/output and output parameters: the room the data store writes output values into.
class OutputParameterSet : public ParameterSet
{
public:
    OutputParameterSet(ImplParamDescriptor* ipd, uint16_t count);
};

} // namespace ODBC
} // namespace Kelvra

#endif
