#ifndef KELVRA_SUPPORT_TYPECONVERTER_H
#define KELVRA_SUPPORT_TYPECONVERTER_H

#include "support/text/kelvra_wstring.h"

#include <string>

namespace Kelvra {
namespace Support {

class SqlData;
class SqlDataTypeUtilities;

/// Renders one SQL-typed value, held in the driver's layout for its type, as text:
/// the literal text that parameter values become when they are substituted into
/// SQL statements. Stateless.
///
/// Integers print in decimal (read as unsigned when asked); REAL, FLOAT and DOUBLE
/// with enough digits to read back as the same value (9 for REAL, 17 for the
/// doubles); exact numerics as plain decimal text; dates, times and timestamps in
/// their ODBC literal forms; GUIDs in their text form; BIT as "0" or "1"; character
/// values as their bytes (wide ones as UTF-8); binary values as two upper-case
/// hexadecimal digits per byte. For character and binary values at most
/// min(length, maxLength) bytes of the value are rendered: both count bytes.
/// Any other SQL type raises InvalidArgumentException ("InvalidArgumentParam")
/// naming "in_sqlType".
class TypeConverter
{
public:
    /// 8-bit text; a null value gives the empty string. The scale plays no part.
    static std::string ConvertToString(SqlDataTypeUtilities& utilities, const void* value, short sqlType,
                                       unsigned int length, unsigned int maxLength, short precision, short scale,
                                       bool isUnsigned);

    /// Wide text; a null value gives the null string. Character values are decoded
    /// in the data source's character or wide-character encoding.
    static kelvra_wstring ConvertToWString(SqlDataTypeUtilities& utilities, const void* value, short sqlType,
                                           unsigned int length, unsigned int maxLength, short precision,
                                           short scale, bool isUnsigned);

    /// The value of a holder as UTF-8; a NULL or empty value gives the empty string.
    /// Character values in UTF-8 or US-ASCII are copied unchanged, others decoded
    /// in their metadata's encoding.
    static void ConvertToUTF8String(SqlDataTypeUtilities& utilities, SqlData* value, std::string& out);
};

/// The numeric part of the rendering, for the integer and approximate types.
std::string ConvertNumberToString(const void* value, short sqlType, bool isUnsigned);
kelvra_wstring ConvertNumberToWString(const void* value, short sqlType, bool isUnsigned);

} // namespace Support
} // namespace Kelvra

#endif
