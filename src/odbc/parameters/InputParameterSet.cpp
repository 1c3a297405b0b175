#include "odbc/parameters/InputParameterSet.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

InputParameterSet::InputParameterSet(ImplParamDescriptor* ipd, uint16_t count) :
    ParameterSet(ipd, count, SQL_PARAM_INPUT, SQL_PARAM_INPUT_OUTPUT, true)
{
}

} // namespace ODBC
} // namespace Kelvra
