#ifndef KELVRA_SUPPORT_SQLSTATE_H
#define KELVRA_SUPPORT_SQLSTATE_H

#include "support/exceptions/DiagState.h"

#include <string>

namespace Kelvra {
namespace Support {

/// A five-character SQLSTATE followed by three zero bytes; all zero means unset.
class SQLState
{
public:
    /// Unset.
    SQLState();
    /// The SQLSTATE of a table state (0 to DIAG_STATE_COUNT - 1).
    explicit SQLState(DiagState state);

    void Clear();
    bool IsSet() const;
    /// The five characters as a terminated string; empty when unset.
    const char* c_str() const { return m_state; }

    /// The first five characters of the text after trimming white space, padded
    /// with '0' ("HY0" gives HY000, a blank text 00000).
    static SQLState FromString(std::string text);

    bool operator==(const SQLState& other) const;
    bool operator!=(const SQLState& other) const { return !(*this == other); }

private:
    char m_state[8];
};

} // namespace Support
} // namespace Kelvra

#endif
