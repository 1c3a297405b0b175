#include "odbc/parameters/OutputParameterSet.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

OutputParameterSet::OutputParameterSet(ImplParamDescriptor* ipd, uint16_t count) :
    ParameterSet(ipd, count, SQL_PARAM_INPUT_OUTPUT, SQL_PARAM_OUTPUT, false)
{
}

} // namespace ODBC
} // namespace Kelvra
