#ifndef KELVRA_SUPPORT_CONVERSIONUTILITIES_H
#define KELVRA_SUPPORT_CONVERSIONUTILITIES_H

#include <cstdint>

namespace Kelvra {
namespace Support {

class ConversionResult;
class IWarningListener;
class SqlData;
class kelvra_wstring;

/// The conversions' contract helpers, and the front of their process-wide switches.
/// The ODBC driver's initialisation sets each switch once through its setter, from
/// the DSI driver's properties, before any conversion runs; afterwards they are only
/// read, from any thread, without a lock. A switch that a lower folder reads
/// (numbers/, types/) is stored there, so that folder needs nothing from here: the
/// member of that name is a reference to it.
class ConversionUtilities
{
public:
    /// Reports a conversion result: warnings are posted on the listener, errors raised.
    /// Returns true for an error (never returns then), false for a warning.
    static bool CheckConversionResultUnsafe(IWarningListener* listener, const ConversionResult* result,
                                            std::int16_t column, std::int64_t row);

    /// Stores text into a character value holder, encoded in the encoding of the
    /// holder's metadata. A null string marks the holder NULL and leaves its length
    /// alone. Only holders of the character and binary types take text; any other
    /// holder raises InvalidOperationException ("InvalidOperation").
    static void ConvertWStringToSqlData(const kelvra_wstring& source, SqlData& target);

    /// Put a "0" before the point of an exact number below 1 written as text (also
    /// counted in display sizes: stored with SqlTypeMetadata).
    static bool& s_keepNumstringLeadingZero;

    /// Leave trailing fraction zeros out of exact numbers written as text.
    static bool s_numstringTruncateZero;

    /// Pad the leading field of an interval written as text to its leading precision.
    static bool s_padIntervalLeadingField;

    /// Keep a zero fraction of seconds when a timestamp is written as text.
    static bool s_keepZeroTimestampFraction;

    /// Keep a zero fraction of seconds when a time is written as text.
    static bool s_keepZeroTimeFraction;

    /// Parse floating-point text with the correctly rounded conversion instead of the
    /// fast one (stored with NumberConverter, which reads it).
    static bool& s_UseStdlibStrtod;

    static void SetKeepNumstringLeadingZero(bool on) { s_keepNumstringLeadingZero = on; }
    static void SetNumstringTruncateZero(bool on) { s_numstringTruncateZero = on; }
    static void SetPadIntervalLeadingField(bool on) { s_padIntervalLeadingField = on; }
    static void SetKeepZeroTimestampFraction(bool on) { s_keepZeroTimestampFraction = on; }
    static void SetKeepZeroTimeFraction(bool on) { s_keepZeroTimeFraction = on; }
    static void SetUseStdlibStrtod(bool on) { s_UseStdlibStrtod = on; }
};

} // namespace Support
} // namespace Kelvra

#endif
