#ifndef KELVRA_ODBC_STATEMENT_STATEMENTLOGNAMES_H
#define KELVRA_ODBC_STATEMENT_STATEMENTLOGNAMES_H

#include <cstdint>
#include <map>

namespace Kelvra {
namespace ODBC {

/// The ODBC names of statement attributes and column attribute fields, for the
/// entry lines of SQLGetStmtAttr, SQLSetStmtAttr and SQLColAttribute. Built
/// at load time and only read after.
class StatementLogNames
{
public:
    /// "Unknown Attribute" for a number without a name.
    static const char* GetStmtAttributeName(int32_t attribute);
    /// "Unknown FieldIdentifier" for a number without a name.
    static const char* GetColAttributeName(uint16_t field);

    static const std::map<int32_t, const char*> s_stmtAttrStrings;
    static const std::map<uint16_t, const char*> s_colAttrStrings;
};

} // namespace ODBC
} // namespace Kelvra

#endif
