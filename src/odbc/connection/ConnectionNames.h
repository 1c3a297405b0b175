#ifndef KELVRA_ODBC_CONNECTION_CONNECTIONNAMES_H
#define KELVRA_ODBC_CONNECTION_CONNECTIONNAMES_H

#include "support/settings/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

/// The names a connection writes in its log and trace lines.
class ConnectionNames
{
public:
    /// The information type's name as the ODBC headers spell it (the first of
    /// two names for one number); "Unknown InfoType" otherwise.
    static const char* GetInfoTypeName(uint16_t infoType);
    /// The connection attribute's name; "Unknown Attribute" otherwise.
    static const char* GetAttributeName(int32_t attribute);
    /// Catalog arguments for a log line, as UTF-8: NULL for a null value, text
    /// in double quotes (NULs written as \0), other kinds bare, ", " between.
    static std::string GetParameterString(const std::vector<Support::Variant>& arguments);
};

} // namespace ODBC
} // namespace Kelvra

#endif
