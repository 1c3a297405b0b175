#ifndef KELVRA_ODBC_EXPORTS_CATALOGARGUMENTS_H
#define KELVRA_ODBC_EXPORTS_CATALOGARGUMENTS_H

#include "support/settings/Variant.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

class Statement;

/// What the catalog exports hand to the connection: every name as a wide
/// string (a null name stays apart from an empty one), a missing catalog
/// replaced by the connection's current catalog where the data source has
/// catalogs, and the small integer arguments as numbers.
class CatalogArguments
{
public:
    /// A name of the ANSI form: 8-bit text in the encoding, its length in
    /// bytes or SQL_NTS. A null pointer gives the null string; a negative
    /// length other than SQL_NTS is HY090, nothing read. A given length is
    /// taken whole: a NUL inside it is HY000 "CatalogArgNul", text that is
    /// not well-formed 22018 "CatalogArgNotText", each naming the argument
    /// (ODBC's name of it, as "TableName").
    static Support::kelvra_wstring AnsiName(const void* text, SQLSMALLINT length, Support::EncodingType encoding,
                                            const char* argument);
    /// A name of the wide form: its length in code units or SQL_NTS; the
    /// same null, length and text rules.
    static Support::kelvra_wstring WideName(const void* text, SQLSMALLINT length, const char* argument);

    /// Appends the catalog: a given one unchanged; for a null one the current
    /// catalog when the source has catalogs (information "Y") and the
    /// statement does not take names as identifiers (metadata id off), else
    /// null. With escape, the current catalog's search-pattern characters
    /// are escaped.
    static void AddCatalogParameter(Statement& statement, const Support::kelvra_wstring& catalog, bool escape,
                                    std::vector<Support::Variant>& arguments);
    /// The connection's current catalog; null when it is empty. With escape,
    /// every escape character is doubled, then "%" and "_" get one before them.
    static Support::kelvra_wstring GetCurrentCatalog(Statement& statement, bool escape);
    /// SQLTables escapes the current catalog unless the application asked for
    /// ODBC 2 behaviour.
    static bool EscapesForTables(Statement& statement);

    /// A name in the form's own text: wide (true) or 8-bit in the encoding.
    template <bool Wide>
    static Support::kelvra_wstring Name(const void* text, SQLSMALLINT length, Support::EncodingType encoding,
                                        const char* argument)
    {
        return Wide ? WideName(text, length, argument) : AnsiName(text, length, encoding, argument);
    }

    static void AddName(const Support::kelvra_wstring& name, std::vector<Support::Variant>& arguments);
};

} // namespace ODBC
} // namespace Kelvra

#endif
