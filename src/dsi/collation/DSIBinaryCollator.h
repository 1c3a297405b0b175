#ifndef KELVRA_DSI_DSIBINARYCOLLATOR_H
#define KELVRA_DSI_DSIBINARYCOLLATOR_H

#include "dsi/collation/DSIEncodedUnits.h"
#include "dsi/collation/ICollator.h"

namespace Kelvra {
namespace DSI {

/// Byte order of two values in one encoding after their trailing spaces and tabs
/// are removed: "ab" equals "ab  " and sorts before "ab c".
class DSIBinaryCollator : public ICollator
{
public:
    explicit DSIBinaryCollator(Kelvra::Support::EncodingType encoding);
    ~DSIBinaryCollator() override;

    int32_t Compare(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                    uint32_t rightLength) override;

protected:
    Kelvra::Support::EncodingType GetEncoding() const { return m_encoding; }
    const DSIEncodedUnits& GetUnits() const { return m_units; }

    /// The comparison itself, usable from const helpers.
    int32_t CompareBytes(const uint8_t* left, uint32_t leftLength, const uint8_t* right,
                         uint32_t rightLength) const;

private:
    Kelvra::Support::EncodingType m_encoding;
    // Knows the encoded blanks, and so trims either operand.
    DSIEncodedUnits m_units;
};

} // namespace DSI
} // namespace Kelvra

#endif
