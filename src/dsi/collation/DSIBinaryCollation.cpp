#include "dsi/collation/DSIBinaryCollation.h"

#include "dsi/collation/DSIBinaryCollator.h"
#include "dsi/collation/DSIBinaryHasherWithRightTrimmer.h"
#include "dsi/collation/DSIBinaryLikeMatcher.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

const CollationTypeID g_dsiBinaryCollationTypeID = {{0x2A, 0xD4, 0x97, 0x72, 0x9E, 0x07, 0x46, 0x71, 0x8B, 0x5E,
                                                     0x95, 0x7A, 0x00, 0xEA, 0x36, 0xC7}};

const kelvra_wstring DSIBinaryCollation::NAME("BINARY");

DSIBinaryCollation::DSIBinaryCollation()
{
}

DSIBinaryCollation::~DSIBinaryCollation()
{
}

bool DSIBinaryCollation::IsEqual(const ICollation& other) const
{
    return other.GetTypeID() == g_dsiBinaryCollationTypeID;
}

const kelvra_wstring& DSIBinaryCollation::GetCollationName() const
{
    return NAME;
}

const CollationTypeID& DSIBinaryCollation::GetTypeID() const
{
    return g_dsiBinaryCollationTypeID;
}

AutoPtr<ICollator> DSIBinaryCollation::CreateCollator(EncodingType encoding) const
{
    return AutoPtr<ICollator>(new DSIBinaryCollator(encoding));
}

AutoPtr<ILikeMatcher> DSIBinaryCollation::CreateLikeMatcher(const uint8_t* pattern, uint32_t patternLength,
                                                            const uint8_t* escape, uint32_t escapeLength,
                                                            EncodingType encoding) const
{
    return AutoPtr<ILikeMatcher>(new DSIBinaryLikeMatcher(pattern, patternLength, escape, escapeLength, encoding));
}

AutoPtr<ILikeMatcher> DSIBinaryCollation::CreateSearchPatternMatcher(const uint8_t* pattern, uint32_t patternLength,
                                                                     const uint8_t* escape, uint32_t escapeLength,
                                                                     EncodingType encoding) const
{
    return AutoPtr<ILikeMatcher>(new DSIBinaryLikeMatcher(pattern, patternLength, escape, escapeLength, encoding,
                                                          LIKE_RULES_SEARCH_PATTERN));
}

AutoPtr<IHasher> DSIBinaryCollation::CreateHasher(EncodingType encoding) const
{
    return AutoPtr<IHasher>(new DSIBinaryHasherWithRightTrimmer(encoding));
}

} // namespace DSI
} // namespace Kelvra
