#ifndef KELVRA_SUPPORT_RIGHTTRIMMER_H
#define KELVRA_SUPPORT_RIGHTTRIMMER_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"

#include <utility>

namespace Kelvra {
namespace Support {

class SqlData;

/// Gives the length of a character value without its trailing spaces and tabs, in
/// the encoding the value is stored in, so that padded and unpadded values hash and
/// compare alike. The common encodings are trimmed in place (only the length
/// changes); the others are decoded, trimmed and re-encoded into the trimmer's own
/// buffer.
class RightTrimmer
{
public:
    /// The data pointer to use and its trimmed length in bytes.
    typedef std::pair<const unsigned char*, unsigned int> TrimResult;

    virtual ~RightTrimmer() {}

    /// A new trimmer for the encoding, owned by the caller.
    static AutoPtr<RightTrimmer> CreateRightTrimmer(EncodingType encoding);

    /// Trims length bytes of data. Null data gives (null, 0). The result points into
    /// data, or into the trimmer's own buffer, valid until its next call.
    virtual TrimResult RightTrim(const unsigned char* data, unsigned int length) = 0;

    /// Trims the bytes of an SQL value; a NULL value gives (null, 0).
    TrimResult RightTrim(SqlData& value);
};

} // namespace Support
} // namespace Kelvra

#endif
