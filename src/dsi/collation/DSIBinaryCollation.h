#ifndef KELVRA_DSI_DSIBINARYCOLLATION_H
#define KELVRA_DSI_DSIBINARYCOLLATION_H

#include "dsi/collation/ICollation.h"

namespace Kelvra {
namespace DSI {

/// The type id of the binary collation: the GUID 2AD49772-9E07-4671-8B5E-957A00EA36C7.
extern const CollationTypeID g_dsiBinaryCollationTypeID;

/// Byte-wise comparison after removing trailing blanks, LIKE matching by
/// characters without case folding, MurmurHash3 hashing.
class DSIBinaryCollation : public ICollation
{
public:
    /// "BINARY".
    static const Kelvra::Support::kelvra_wstring NAME;

    DSIBinaryCollation();
    ~DSIBinaryCollation() override;

    bool IsEqual(const ICollation& other) const override;
    const Kelvra::Support::kelvra_wstring& GetCollationName() const override;
    const CollationTypeID& GetTypeID() const override;
    Kelvra::Support::AutoPtr<ICollator> CreateCollator(Kelvra::Support::EncodingType encoding) const override;
    Kelvra::Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(const uint8_t* pattern, uint32_t patternLength,
                                                             const uint8_t* escape, uint32_t escapeLength,
                                                             Kelvra::Support::EncodingType encoding) const override;
    Kelvra::Support::AutoPtr<ILikeMatcher> CreateSearchPatternMatcher(
        const uint8_t* pattern, uint32_t patternLength, const uint8_t* escape, uint32_t escapeLength,
        Kelvra::Support::EncodingType encoding) const override;
    Kelvra::Support::AutoPtr<Kelvra::Support::IHasher> CreateHasher(
        Kelvra::Support::EncodingType encoding) const override;
};

} // namespace DSI
} // namespace Kelvra

#endif
