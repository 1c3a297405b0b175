#ifndef KELVRA_ODBC_STATEMENT_PARAMETERCONVERSIONCHECK_H
#define KELVRA_ODBC_STATEMENT_PARAMETERCONVERSIONCHECK_H

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class AppDescriptor;
class ImplParamDescriptor;

/// The check, before a statement executes, that every bound parameter's C type
/// converts to its SQL type (input) and back (output), so that an illegal pair
/// fails the call before the data store sees anything.
class ParameterConversionCheck
{
public:
    /// Parameters 1 to paramCount, in order: the first illegal one raises 07006
    /// "DataConvNotSupported" with row 0 and its number as column; a missing
    /// descriptor record raises "DescRecNotFound". Nothing is changed.
    static void CheckForIllegalConversion(AppDescriptor* apd, ImplParamDescriptor* ipd, uint16_t paramCount);
};

} // namespace ODBC
} // namespace Kelvra

#endif
