#ifndef KELVRA_ODBC_EXPORTS_TASKTEXT_H
#define KELVRA_ODBC_EXPORTS_TASKTEXT_H

#include "support/platform/AutoArrayPtr.h"

#include <cstdint>
#include <limits>

namespace Kelvra {
namespace ODBC {

/// A wide text argument that a task keeps for itself: the caller's buffer may
/// change or go once the call returned SQL_STILL_EXECUTING.
class TaskText
{
public:
    /// Copies the text (code units, or SQL_NTS) and points text and length at
    /// the copy; a null text stays null with its length. A terminated text
    /// longer than Length can count is refused (HY090), never cut.
    template <typename Char, typename Length>
    void Take(Char*& text, Length& length)
    {
        if (text == nullptr)
        {
            return;
        }
        const int copied = Copy(text, static_cast<int64_t>(length));
        if (static_cast<int64_t>(copied) > static_cast<int64_t>(std::numeric_limits<Length>::max()))
        {
            RefuseLength();
        }
        length = static_cast<Length>(copied);
        text = reinterpret_cast<Char*>(Get());
    }

private:
    int Copy(const void* text, int64_t length);
    [[noreturn]] static void RefuseLength();
    void* Get();

    Support::AutoArrayPtr<unsigned char> m_copy;
};

} // namespace ODBC
} // namespace Kelvra

#endif
