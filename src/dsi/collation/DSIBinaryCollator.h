#ifndef KELVRA_DSI_DSIBINARYCOLLATOR_H
#define KELVRA_DSI_DSIBINARYCOLLATOR_H

#include "dsi/collation/DSIEncodedUnits.h"
#include "dsi/collation/ICollator.h"
#include "support/platform/AutoPtr.h"
#include "support/text/RightTrimmer.h"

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
    // The encoded special units, for the LIKE helpers built on this class.
    DSIEncodedUnits m_units;
    // One trimmer per operand: a trimmer may hand back its own buffer, valid until
    // its next call.
    mutable Kelvra::Support::AutoPtr<Kelvra::Support::RightTrimmer> m_leftTrimmer;
    mutable Kelvra::Support::AutoPtr<Kelvra::Support::RightTrimmer> m_rightTrimmer;
};

} // namespace DSI
} // namespace Kelvra

#endif
