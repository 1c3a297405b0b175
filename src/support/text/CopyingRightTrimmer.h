#ifndef KELVRA_SUPPORT_COPYINGRIGHTTRIMMER_H
#define KELVRA_SUPPORT_COPYINGRIGHTTRIMMER_H

#include "support/platform/AutoArrayPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/text/RightTrimmer.h"

namespace Kelvra {
namespace Support {

class IWStringConverter;

/// Trims text of any encoding by decoding it, dropping trailing spaces and tabs and
/// encoding the rest into a buffer of its own (which only grows). Keeps one work
/// string and one buffer, so it is not safe for concurrent use.
class CopyingRightTrimmer : public RightTrimmer
{
public:
    /// The converter is borrowed and must outlive the trimmer.
    CopyingRightTrimmer(IWStringConverter& converter, EncodingType encoding);
    ~CopyingRightTrimmer() override;

    using RightTrimmer::RightTrim;

    /// The result points into the trimmer's buffer and never runs past it, whatever
    /// the input: invalid bytes re-encoded as a substitute may need more room than
    /// they took, and the buffer is sized for that.
    TrimResult RightTrim(const unsigned char* data, unsigned int length) override;

private:
    CopyingRightTrimmer(const CopyingRightTrimmer&) = delete;
    CopyingRightTrimmer& operator=(const CopyingRightTrimmer&) = delete;

    IWStringConverter& m_converter;
    kelvra_wstring m_work;
    unsigned int m_capacity;
    AutoArrayPtr<unsigned char> m_buffer;
    EncodingType m_encoding;
};

} // namespace Support
} // namespace Kelvra

#endif
