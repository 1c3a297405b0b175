#include "support/text/ICUUtils.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/ICUCallGuard.h"

#include <unicode/ucnv.h>

#include <langinfo.h>

#include <mutex>
#include <vector>

namespace Kelvra {
namespace Support {

const char* const ICUUtils::s_encodings[ENCODING_TYPE_COUNT] = {
    "UTF-8",
    "UTF-16LE",
    "UTF-16BE",
    "UTF-32LE",
    "UTF-32BE",
    "latin1",
    "cp1252",
    "US-ASCII",
    "ISO-8859-2",
    "ISO-8859-3",
    "ISO-8859-4",
    "ISO-8859-5",
    "ISO-8859-6",
    "ISO-8859-7",
    "ISO-8859-8",
    "ISO-8859-9",
    "ISO-8859-10",
    "ISO_2022,locale=ja,version=1",
    "SJIS",
    "EUC-JP",
    "ISO_646.irv:1991",
    "KS-C-5601",
    "ISO_2022,locale=ko,version=0",
    "EUC-KR",
    "ISO_2022,locale=ja,version=0",
    "ISO_2022,locale=ja,version=2",
    "GB-2312",
    "ISO-2022-CN",
    "ISO-2022-CN-EXT",
    "ISO-8859-13",
    "ISO-8859-14",
    "ISO-8859-15",
    "GBK",
    "HP-ROMAN8",
    "CP850",
    "IBM852",
    "IBM437",
    "Windows-31J",
    "GB2312",
    "BIG5",
    "macintosh",
    "IBM037",
    "IBM273",
    "IBM277",
    "IBM278",
    "IBM280",
    "IBM284",
    "IBM285",
    "IBM290",
    "IBM297",
    "IBM420",
    "IBM424",
    "IBM500",
    "IBM851",
    "IBM855",
    "IBM857",
    "IBM860",
    "IBM861",
    "IBM863",
    "IBM864",
    "IBM865",
    "IBM869",
    "IBM870",
    "IBM871",
    "IBM918",
    "IBM1026",
    "KOI8-R",
    "HZ-GB-2312",
    "IBM866",
    "IBM775",
    "IBM00858",
    "IBM01140",
    "IBM01141",
    "IBM01142",
    "IBM01143",
    "IBM01144",
    "IBM01145",
    "IBM01146",
    "IBM01147",
    "IBM01148",
    "IBM01149",
    "IBM1047",
    "cp1250",
    "cp1251",
    "cp1253",
    "cp1254",
    "cp1255",
    "cp1256",
    "cp1257",
    "cp1258",
    "windows-874",
    "ibm-1250",
    "ibm-5346",
    "ibm-1251",
    "ibm-5347",
    "ibm-1252",
    "ibm-5348",
    "ibm-1253",
    "ibm-5349",
    "ibm-1254",
    "ibm-5350",
    "ibm-9447",
    "ibm-5351",
    "ibm-9448",
    "ibm-5352",
    "ibm-9449",
    "ibm-5353",
    "ibm-1258",
    "ibm-5354",
    "MS874",
    "ibm-874",
    "windows-949-2000",
    "ibm-1363_P11B-1998",
    "windows-936-2000",
    "ibm-1386",
    "windows-950-2000",
    "ibm-1373",
    "IBM862",
    "IBM868",
    "td_kanjieuc_0u",
    "td_kanjisjis_0s",
    "td_ebcdic",
    "td_ebcdic037_0e",
    "td_ebcdic273_0e",
    "td_ebcdic277_0e",
    "td_hangulebcdic933_1ii",
    "td_hangulksc5601_2r4",
    "td_kanjiebcdic5026_0i",
    "td_kanjiebcdic5035_0i",
    "td_katakanaebcdic",
    "td_latin1252_0a",
    "td_latin1_0a",
    "td_latin9_0a",
    "td_schebcdic935_2ij",
    "td_schgb2312_1t0",
    "td_tchbig5_1r0",
    "td_tchebcdic937_3ib",
    "td_hangul949_7r0",
    "td_schinese936_6r0",
    "td_tchinese950_8r0",
};

std::map<std::string, EncodingType> ICUUtils::s_encodingNameToEnumMap;

namespace {

std::once_flag g_encodingMapOnce;

std::string ToUpperAscii(const std::string& name)
{
    std::string result(name);
    for (char& c : result)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

void FillEncodingMap()
{
    std::map<std::string, EncodingType>& map = ICUUtils::s_encodingNameToEnumMap;
    for (int i = 0; i < ENCODING_TYPE_COUNT; ++i)
    {
        map[ToUpperAscii(ICUUtils::s_encodings[i])] = static_cast<EncodingType>(i);
    }
    static const struct
    {
        const char* alias;
        EncodingType encoding;
    } aliases[] = {
        { "ISO-2022-JP-1", ENC_ISO_2022_LOCALE_JA_VERSION_1 },
        { "JIS_Encoding", ENC_ISO_2022_LOCALE_JA_VERSION_1 },
        { "SHIFT-JIS", ENC_SJIS },
        { "ISO-646-IRV", ENC_ISO_646_IRV_1991 },
        { "ISO-2022-KR", ENC_ISO_2022_LOCALE_KO_VERSION_0 },
        { "ISO-2022-JP", ENC_ISO_2022_LOCALE_JA_VERSION_0 },
        { "ISO-2022-JP-2", ENC_ISO_2022_LOCALE_JA_VERSION_2 },
        { "TIS-620", ENC_WINDOWS_874 },
        { "WINDOWS-949", ENC_WINDOWS_949_2000 },
        { "IBM-1363", ENC_IBM_1363_P11B_1998 },
        { "WINDOWS-936", ENC_WINDOWS_936_2000 },
        { "WINDOWS-950", ENC_WINDOWS_950_2000 },
    };
    for (const auto& entry : aliases)
    {
        map[ToUpperAscii(entry.alias)] = entry.encoding;
    }
}

} // namespace

void ICUUtils::InitializeEncodingMap()
{
    // Concurrent first lookups must not both fill the map; afterwards it is
    // read-only and needs no lock.
    std::call_once(g_encodingMapOnce, FillEncodingMap);
}

int ICUUtils::GetEncodingEnum_Internal(const std::string& name)
{
    InitializeEncodingMap();
    auto it = s_encodingNameToEnumMap.find(ToUpperAscii(name));
    return it == s_encodingNameToEnumMap.end() ? -1 : static_cast<int>(it->second);
}

EncodingType ICUUtils::GetEncodingEnum(const std::string& name)
{
    int encoding = GetEncodingEnum_Internal(name);
    if (encoding < 0 && name.find('\0') == std::string::npos)
    {
        // The name may be one ICU knows under another spelling: take the first of
        // its ICU aliases, in ICU's order, that the map knows.
        std::vector<const char*> aliases;
        {
            // ICU loads its alias table under its own lock the first time.
            ICUCallGuard call;
            UErrorCode status = U_ZERO_ERROR;
            const uint16_t count = ucnv_countAliases(name.c_str(), &status);
            for (uint16_t i = 0; i < count; ++i)
            {
                status = U_ZERO_ERROR;
                const char* alias = ucnv_getAlias(name.c_str(), i, &status);
                if (U_SUCCESS(status) && alias != nullptr)
                {
                    aliases.push_back(alias);
                }
            }
        }
        for (size_t i = 0; i < aliases.size() && encoding < 0; ++i)
        {
            encoding = GetEncodingEnum_Internal(aliases[i]);
        }
    }
    if (encoding < 0)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("EncodingNotRecog"), -1, -1));
    }
    return static_cast<EncodingType>(encoding);
}

int ICUUtils::GetCodeSetEncoding(const std::string& codeSet)
{
    if (codeSet.empty())
    {
        return -1;
    }
    int encoding = -1;
    try
    {
        encoding = GetEncodingEnum(codeSet);
    }
    catch (const ErrorException&)
    {
        return -1;
    }
    // glibc names ASCII "ANSI_X3.4-1968", which ICU knows under its other names
    // ("US-ASCII", "ISO_646.irv:1991"): two entries of the table for one code set.
    return encoding == ENC_US_ASCII || encoding == ENC_ISO_646_IRV_1991 ? ENC_UTF_8 : encoding;
}

std::string ICUUtils::GetLocaleCodeSet()
{
    const char* codeSet = nl_langinfo(CODESET);
    return codeSet != nullptr ? std::string(codeSet) : std::string();
}

EncodingType ICUUtils::GetDefaultAnsiEncoding()
{
    const int encoding = GetCodeSetEncoding(GetLocaleCodeSet());
    return encoding < 0 ? ENC_UTF_8 : static_cast<EncodingType>(encoding);
}

} // namespace Support
} // namespace Kelvra
