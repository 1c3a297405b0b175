#ifndef KELVRA_DSI_DSIBINARYHASHERWITHRIGHTTRIMMER_H
#define KELVRA_DSI_DSIBINARYHASHERWITHRIGHTTRIMMER_H

#include "dsi/collation/DSIBinaryHasher.h"
#include "support/platform/AutoPtr.h"
#include "support/text/RightTrimmer.h"

namespace Kelvra {
namespace DSI {

/// Hashes a character value without its trailing spaces and tabs, so that values
/// equal under binary comparison hash equally.
class DSIBinaryHasherWithRightTrimmer : public DSIBinaryHasher
{
public:
    explicit DSIBinaryHasherWithRightTrimmer(Kelvra::Support::EncodingType encoding);
    ~DSIBinaryHasherWithRightTrimmer() override;

    uint32_t Hash(const uint8_t* value, uint32_t length) override;

private:
    Kelvra::Support::AutoPtr<Kelvra::Support::RightTrimmer> m_trimmer;
};

} // namespace DSI
} // namespace Kelvra

#endif
