#ifndef KELVRA_SUPPORT_ICUUTILS_H
#define KELVRA_SUPPORT_ICUUTILS_H

#include "support/text/EncodingType.h"

#include <map>
#include <string>

namespace Kelvra {
namespace Support {

/// The table of ICU converter names behind EncodingType and the lookup from a
/// free-form encoding name to an encoding.
class ICUUtils
{
public:
    /// The ICU converter names, indexed by EncodingType.
    static const char* const s_encodings[ENCODING_TYPE_COUNT];

    /// Upper-cased names (the table names and a few aliases) to encodings; filled
    /// once, on the first lookup.
    static std::map<std::string, EncodingType> s_encodingNameToEnumMap;

    /// The encoding of a name, or of the first of ICU's aliases of it that the map
    /// knows; raises "EncodingNotRecog" when neither knows it.
    static EncodingType GetEncodingEnum(const std::string& name);

    /// The map's encoding for the upper-cased name, or -1; never raises.
    static int GetEncodingEnum_Internal(const std::string& name);

    /// Fills the name map (done once, by the first lookup).
    static void InitializeEncodingMap();

    /// The encoding of ICU's default converter; raises "EncodingNotRecog" when the
    /// default is not one of the table's.
    static EncodingType GetDefaultAnsiEncoding();
};

} // namespace Support
} // namespace Kelvra

#endif
