#ifndef KELVRA_DSI_DSIENCODEDUNITS_H
#define KELVRA_DSI_DSIENCODEDUNITS_H

#include "support/text/EncodingType.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace DSI {

/// The code units that binary collation treats specially ("%", "_", " " and the
/// horizontal tab), encoded once for one encoding, and the unit-wise helpers over
/// them. Every scan moves one whole code unit at a time and never reads past the
/// given length; a trailing partial unit is ordinary data.
class DSIEncodedUnits
{
public:
    explicit DSIEncodedUnits(Kelvra::Support::EncodingType encoding);

    uint32_t GetUnitSize() const { return m_unitSize; }
    const std::string& GetPercent() const { return m_percent; }
    const std::string& GetUnderscore() const { return m_underscore; }
    const std::string& GetSpace() const { return m_space; }

    /// True when the unit at offset (which must leave a whole unit) equals unit.
    bool IsUnit(const uint8_t* bytes, uint32_t offset, const std::string& unit) const;

    /// The length left after removing trailing spaces and horizontal tabs.
    uint32_t RightTrimmedLength(const uint8_t* bytes, uint32_t length) const;

    /// True when the bytes from offset to length are whole encoded spaces (or none).
    bool OnlySpacesFrom(const uint8_t* bytes, uint32_t offset, uint32_t length) const;

private:
    // The ASCII character in the encoding when it takes exactly one code unit;
    // empty otherwise, so that nothing ever compares equal to it.
    std::string EncodeUnit(char ch) const;

    Kelvra::Support::EncodingType m_encoding;
    uint32_t m_unitSize;
    std::string m_percent;
    std::string m_underscore;
    std::string m_space;
    std::string m_tab;
};

} // namespace DSI
} // namespace Kelvra

#endif
