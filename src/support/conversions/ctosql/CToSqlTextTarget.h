#ifndef KELVRA_SUPPORT_CTOSQLTEXTTARGET_H
#define KELVRA_SUPPORT_CTOSQLTEXTTARGET_H

#include "support/text/EncodingType.h"

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlTypeMetadata;

/// A character column receiving the text form of a number, date, time, timestamp,
/// GUID or bit parameter. The text is ASCII; it is written in the column's encoding
/// and followed by one zero code unit. The value is sized for the smaller of the
/// column's characters and the longest text of the source type, plus the terminator.
class CToSqlTextTarget
{
public:
    /// What a text longer than the column gets: cut after the characters that fit
    /// and refused (22001), or refused with nothing written (22003).
    enum CutRule
    {
        CUT_IS_TRUNCATION,
        CUT_IS_OUT_OF_RANGE,
        /// Refused (22001) with nothing written.
        CUT_IS_REFUSED
    };

    /// `longestText`: the most characters the source type's text can have.
    CToSqlTextTarget(const SqlTypeMetadata& sqlMeta, std::uint64_t longestText);

    /// The bytes the value is given before the call.
    std::uint64_t TargetLength() const { return (m_characters + 1) * m_unit; }

    /// Writes `text` (n ASCII characters). `length` leaves as the bytes written (-N
    /// after a cut), the terminator not counted.
    void Write(const char* text, std::size_t n, void* target, long long& length, IConversionListener& listener,
               CutRule rule = CUT_IS_TRUNCATION) const;

private:
    std::uint64_t m_characters;
    EncodingType m_encoding;
    std::uint8_t m_unit;
};

} // namespace Support
} // namespace Kelvra

#endif
