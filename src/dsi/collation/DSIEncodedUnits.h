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
/// given length; a trailing partial unit is ordinary data. Characters that take
/// more than one unit (UTF-8 sequences, UTF-16 surrogate pairs) are measured by
/// CharacterLength.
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

    /// True when every character takes one code unit (UTF-32 and the single-byte
    /// encodings), so that characters can be counted as units.
    bool IsFixedWidth() const { return m_form == FORM_FIXED; }

    /// The bytes of the character at offset (at least one whole unit must remain):
    /// a whole UTF-8 sequence or UTF-16 surrogate pair, else one unit; never past
    /// length. A broken sequence counts its bytes up to the break, so every byte
    /// belongs to exactly one character.
    uint32_t CharacterLength(const uint8_t* bytes, uint32_t offset, uint32_t length) const
    {
        switch (m_form)
        {
        case FORM_UTF_8:
        {
            const uint8_t lead = bytes[offset];
            if (lead < 0xC0)
            {
                return 1;
            }
            const uint32_t wanted = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
            uint32_t taken = 1;
            while (taken < wanted && offset + taken < length && (bytes[offset + taken] & 0xC0) == 0x80)
            {
                ++taken;
            }
            return taken;
        }
        case FORM_UTF_16LE:
        case FORM_UTF_16BE:
        {
            // The high byte of each unit: a lead surrogate followed by a trail one
            // makes one character of four bytes.
            const uint32_t high = m_form == FORM_UTF_16LE ? 1 : 0;
            if ((bytes[offset + high] & 0xFC) != 0xD8)
            {
                return 2;
            }
            return length - offset >= 4 && (bytes[offset + 2 + high] & 0xFC) == 0xDC ? 4 : 2;
        }
        default:
            return m_unitSize;
        }
    }

private:
    // The ASCII character in the encoding when it takes exactly one code unit;
    // empty otherwise, so that nothing ever compares equal to it.
    std::string EncodeUnit(char ch) const;

    // How characters are made of units.
    enum Form
    {
        FORM_FIXED,
        FORM_UTF_8,
        FORM_UTF_16LE,
        FORM_UTF_16BE
    };

    Kelvra::Support::EncodingType m_encoding;
    uint32_t m_unitSize;
    Form m_form;
    std::string m_percent;
    std::string m_underscore;
    std::string m_space;
    std::string m_tab;
};

} // namespace DSI
} // namespace Kelvra

#endif
