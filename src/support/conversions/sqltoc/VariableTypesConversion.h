#ifndef KELVRA_SUPPORT_VARIABLETYPESCONVERSION_H
#define KELVRA_SUPPORT_VARIABLETYPESCONVERSION_H

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;

/// The byte copy of variable-length values (character or binary data) into an
/// application's SQL_C_BINARY buffer.
namespace VariableTypesConversion {

/// Copies the value's bytes, without a terminator, into a buffer whose capacity
/// enters in targetLength; targetLength leaves as the value's whole length. A cut
/// value posts the right-truncation warning. A bulk length marker counts as an empty
/// value; any other negative length -m counts as m bytes of a value that arrives
/// already cut, which also posts the warning.
void ConvertSqlToCIdent(const void* source, const long long& sourceLength, void* target,
                        long long& targetLength, IConversionListener& listener);

} // namespace VariableTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
