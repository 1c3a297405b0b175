#ifndef KELVRA_ODBC_EXPORTS_ANSIOUTPUTTEXT_H
#define KELVRA_ODBC_EXPORTS_ANSIOUTPUTTEXT_H

#include "support/platform/AutoArrayPtr.h"

#include <sql.h>

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class DiagManager;

/// One text result of an ANSI export. At construction it refuses a negative
/// buffer length with HY090 (a null buffer passes any length through) and
/// sizes a wide buffer that can hold whatever fits the application's buffer;
/// the wide operation writes into it. Finish converts the text back into the
/// application's buffer, cut at a whole character, reports the larger of the
/// wide length and the 8-bit byte length, and adds 01004 when it cut.
class AnsiOutputText
{
public:
    /// bufferLength: the application's buffer in bytes. inBytes: the wide
    /// operation's capacity and length count bytes, not code units.
    /// capacityLimit: the largest capacity the wide operation can take (its
    /// length type's maximum).
    AnsiOutputText(unsigned char* buffer, int64_t bufferLength, bool inBytes, int64_t capacityLimit);

    AnsiOutputText(const AnsiOutputText&) = delete;
    AnsiOutputText& operator=(const AnsiOutputText&) = delete;

    /// The wide buffer for the operation, or null when the application gave none.
    void* GetBuffer() { return m_buffer.IsNull() ? nullptr : m_buffer.Get(); }
    /// Its capacity in the operation's unit, or the caller's length for a null buffer.
    int64_t GetCapacity() const { return m_capacity; }

    /// After the wide operation returned result with *length (may be null) in
    /// its unit. With wideLengthInBytes the stored length is first turned into
    /// code units. For a successful result (and SQL_NEED_DATA when
    /// convertNeedData) the text is converted back; the length is raised to the
    /// text's byte length when that is larger. A cut posts 01004 to
    /// diagnostics (unless null) and turns SQL_SUCCESS into
    /// SQL_SUCCESS_WITH_INFO. Returns the result.
    template <typename L>
    SQLRETURN Finish(SQLRETURN result, L* length, DiagManager* diagnostics, bool wideLengthInBytes = false,
                     bool convertNeedData = false)
    {
        int64_t value = length != nullptr ? static_cast<int64_t>(*length) : 0;
        result = FinishValue(result, length != nullptr ? &value : nullptr, diagnostics, wideLengthInBytes,
                             convertNeedData);
        if (length != nullptr)
        {
            *length = Clamp<L>(value);
        }
        return result;
    }

    bool WasTruncated() const { return m_truncated; }

private:
    SQLRETURN FinishValue(SQLRETURN result, int64_t* length, DiagManager* diagnostics, bool wideLengthInBytes,
                          bool convertNeedData);

    /// The code units of the text the wide operation wrote.
    int64_t WideTextUnits() const;

    template <typename L>
    static L Clamp(int64_t value)
    {
        const int64_t largest = static_cast<int64_t>((static_cast<uint64_t>(1) << (8 * sizeof(L) - 1)) - 1);
        return static_cast<L>(value > largest ? largest : value);
    }

    unsigned char* m_application;
    int64_t m_applicationLength;
    Support::AutoArrayPtr<uint32_t> m_buffer;
    int64_t m_capacity;
    unsigned m_unit;
    bool m_truncated;
};

} // namespace ODBC
} // namespace Kelvra

#endif
