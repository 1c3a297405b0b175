#ifndef KELVRA_ODBC_PARAMETERS_CATALOGFUNCTIONUTILITIES_H
#define KELVRA_ODBC_PARAMETERS_CATALOGFUNCTIONUTILITIES_H

#include "odbc/statement/CatalogFunctionId.h"
#include "support/settings/Variant.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace ODBC {

class Statement;

/// The checks that run before a catalog function's result is built, and the
/// connection's current catalog as a catalog argument.
///
/// Arguments come in the order of the ODBC function's parameters; a name the
/// application passed as a null pointer is the null string, which differs
/// from the empty string. identifierFlag is SQL_ATTR_METADATA_ID: names are
/// identifiers, not search patterns, and some may then not be null.
class CatalogFunctionUtilities
{
public:
    /// Raises on the first broken rule: HY009 for a name that may not be null,
    /// HY090 for a name longer than the connection's SQLGetInfo maximum in
    /// characters (a table search pattern counts the most characters it can
    /// match), 22019 for a search-pattern escape that is not one character,
    /// HY000 for an unknown function id.
    static void ValidateParametersForCatalogFunction(Statement* statement, CatalogFunctionId id,
                                                     const std::vector<Support::Variant>& arguments,
                                                     bool identifierFlag);

    /// HYC00 for a catalog or schema the driver does not offer (an empty name
    /// or "%" asks for none), and for variable bookmarks on a forward-only cursor.
    static void CheckOptionalFeaturesSupportedForCatalogFunction(Statement* statement, CatalogFunctionId id,
                                                                 const std::vector<Support::Variant>& arguments);

    /// SQL_ATTR_CURRENT_CATALOG of the statement's connection; the null string
    /// when it is empty. With escapeSearchPatterns the search-pattern escape,
    /// "%" and "_" are escaped (the escape itself first), so the text matches
    /// only itself as a pattern.
    static Support::kelvra_wstring GetCurrentCatalog(Statement* statement, bool escapeSearchPatterns);

    /// The most characters a search pattern can match: "%" counts 0, an escape
    /// before the escape, "%" or "_" counts 1 for the pair, any other character
    /// (a surrogate pair is one) 1. 22019 unless the escape is exactly one character.
    static int32_t GetActualLength(const Support::kelvra_wstring& pattern, const Support::kelvra_wstring& escape);
};

} // namespace ODBC
} // namespace Kelvra

#endif
