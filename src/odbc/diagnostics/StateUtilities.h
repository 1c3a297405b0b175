#ifndef KELVRA_ODBC_DIAGNOSTICS_STATEUTILITIES_H
#define KELVRA_ODBC_DIAGNOSTICS_STATEUTILITIES_H

#include "support/exceptions/DiagState.h"
#include "support/exceptions/SQLState.h"

#include <cstring>
#include <map>

namespace Kelvra {
namespace ODBC {

/// What the diagnostics know about SQLSTATEs beyond the state table: the
/// SQLSTATE an application that asked for ODBC 2 behaviour sees, which states
/// ODBC defines (rather than ISO 9075), and the class and subclass origins.
///
/// One instance is built before any handle exists and never changes, so every
/// thread reads it without a lock.
class StateUtilities
{
public:
    /// The SQLSTATE of a row of the state table.
    static Support::SQLState GetODBC3xState(const Support::DiagState& state);
    /// The ODBC 2 SQLSTATE: the map's entry, else "01000" for class 01 and
    /// "S1000" for anything else.
    static Support::SQLState ConvertODBC3xTo2xState(const Support::SQLState& state);
    Support::SQLState GetODBC2xStateFrom3xState(const Support::SQLState& state) const;
    /// "ODBC 3.0" for class IM, else "ISO 9075".
    static const char* GetClassOrigin(const Support::SQLState& state);
    /// "ODBC 3.0" for a state ODBC defines, else "ISO 9075".
    static const char* GetSubclassOrigin(const Support::DiagState& state);
    /// False for states outside the table.
    static bool IsStateODBCSpecific(const Support::DiagState& state);

    static const StateUtilities s_instance;

private:
    StateUtilities();

    // Orders SQLSTATEs by their eight stored bytes.
    struct SQLStateLess
    {
        bool operator()(const Support::SQLState& left, const Support::SQLState& right) const
        {
            return std::memcmp(left.c_str(), right.c_str(), 8) < 0;
        }
    };

    std::map<Support::SQLState, Support::SQLState, SQLStateLess> m_odbc3To2;
    bool m_odbcSpecific[Support::DIAG_STATE_COUNT];
};

} // namespace ODBC
} // namespace Kelvra

#endif
