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

    /// The encoding of a locale's code set as nl_langinfo(CODESET) names it
    /// ("ISO-8859-1", "EUC-JP", "ANSI_X3.4-1968"), or -1 when the table has none.
    /// Plain ASCII, the code set of the C and POSIX locales, is read as UTF-8,
    /// which contains it: such an application's text is ASCII or, when it is not,
    /// is most likely UTF-8 from a program that never set its locale.
    static int GetCodeSetEncoding(const std::string& codeSet);

    /// The code set of the locale in force on the calling thread (its LC_CTYPE),
    /// as nl_langinfo(CODESET) names it. An application's locale is the C locale
    /// until it calls setlocale.
    static std::string GetLocaleCodeSet();

    /// The encoding of the code set of the locale in force (GetCodeSetEncoding
    /// of GetLocaleCodeSet), or UTF-8 when the table has none for it. ICU's own
    /// default converter is not asked: Debian's ICU names UTF-8 in every locale.
    static EncodingType GetDefaultAnsiEncoding();
};

} // namespace Support
} // namespace Kelvra

#endif
