#ifndef KELVRA_SUPPORT_STRINGTYPESCONVERSION_H
#define KELVRA_SUPPORT_STRINGTYPESCONVERSION_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/IWStreamConverter.h"

#include <sqltypes.h>

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class TDWExactNumericType;
class TDWTimestamp;

/// The readers of character data shared by the fetch conversions (SQL to C), the
/// parameter conversions (C to SQL) and the conversions between SQL types. Text is
/// 8-bit with an explicit length and needs no terminator. Only the blank (code 32) is
/// trimmed around a value: tabs and other white space stay and make the value invalid.
/// Problems are posted to the listener, never thrown, and no routine writes through a
/// null target. The `cToSql` flag is set by parameter conversions only: it turns a
/// dropped numeric fraction into "StrRightTruncErr" and a dropped time part or
/// fraction into "DatetimeFieldOverflow" instead of the "FractionalTrunc" warning.
namespace StringTypesConversion {

/// The bit patterns stored into float and double targets for the "NaN" word: the
/// quiet not-a-number of each width.
extern const std::uint32_t s_notANumber32;
extern const std::uint64_t s_notANumber64;

/// Decimal text into an integer of T's width and signedness, the fraction truncated
/// toward zero. `value` is written only when the (truncated) value fits.
template <typename T>
void StringToInteger(const char* text, unsigned long length, bool cToSql, T& value, IConversionListener& listener);

/// The same, telling whether `value` was written.
template <typename T>
bool ReadInteger(const char* text, unsigned long length, bool cToSql, T& value, IConversionListener& listener);

/// Text into a bit; `bit` is written only when the text is a number from 0 to below 2.
/// Returns whether it was written.
bool ConvertCharToBit(const char* text, long long length, unsigned char& bit, IConversionListener& listener);

/// Text into a double (isDouble) or a float at `target` when it is not null. The
/// special words store their non-finite values; `targetLength` is never changed.
void ConvertCharToApproxNum(const char* text, long long length, void* target, long long& targetLength,
                            IConversionListener& listener, bool isDouble);

/// Text into an exact decimal; `digitCount` receives the number of digit characters
/// before the first character that is neither a digit, a sign nor a point. Returns
/// false after posting the problem.
bool ConvertCharToSqlExactNumeric(const char* text, unsigned long length, TDWExactNumericType& number,
                                  short& digitCount, IConversionListener& listener);

/// An exact decimal into SQL_NUMERIC_STRUCT with the given precision and scale, at
/// `target` or nowhere when it is null: overflow posts NumericValOutOfRange (nothing
/// written), dropped fraction digits post FractionalTrunc.
void WriteExactNumericStruct(const TDWExactNumericType& number, void* target, short precision, short scale,
                             IConversionListener& listener);

/// Wide text narrowed to 8 bits, then read as the NUMERIC fetch does. `sqlPrecision`
/// is not used.
void ConvertWCharToExactNum(const void* text, long long lengthInBytes, short sqlPrecision,
                            const EncodingType& encoding, void* target, short precision, short scale,
                            IConversionListener& listener);

/// Text into date fields; the fields are written only for a valid date.
void StringToDate(const char* text, unsigned long length, bool cToSql, short& year, unsigned short& month,
                  unsigned short& day, IConversionListener& listener);

/// Text into time fields keeping `precision` fraction digits (truncated).
void StringToTime(const char* text, unsigned long length, bool cToSql, short precision, unsigned short& hour,
                  unsigned short& minute, unsigned short& second, unsigned int& fraction,
                  IConversionListener& listener);

/// Text into a timestamp keeping `precision` fraction digits (truncated); a time alone
/// takes today's local date. `value` may be null (the text is still checked).
void StringToTimestamp(const char* text, unsigned long length, bool cToSql, short precision, TDWTimestamp* value,
                       IConversionListener& listener);

/// Text into a GUID at `target` (may be null); `targetLength` becomes 16.
void ConvertCharToGuid(const char* text, unsigned long length, tagSQLGUID* target, long long& targetLength,
                       IConversionListener& listener);

/// Wide text narrowed, then read as ConvertCharToGuid does. A text that cannot be
/// narrowed leaves `targetLength` unchanged.
void ConvertWCharToGuid(const char* text, long long lengthInBytes, tagSQLGUID* target, long long& targetLength,
                        const EncodingType& encoding, IConversionListener& listener);

/// Re-encodes `sourceBytes` of text from one encoding into another, reusing the stream
/// converter held in `converter` when it serves the pair (it is replaced otherwise).
/// `written` receives the bytes written into the target (0 without one); `total`,
/// when given, the byte length of the whole re-encoded text without terminator,
/// measured in a fixed scratch area. Text cut short posts "StrRightTrunc".
void ConvertCharHelper(const void* source, long long sourceBytes, EncodingType sourceEncoding, void* target,
                       long long targetCapacity, EncodingType targetEncoding, long long* written, long long* total,
                       bool terminate,
                       AutoPtr<IWStreamConverter, AutoPtr_DefaultDeallocator<IWStreamConverter> >& converter,
                       IConversionListener& listener);

/// Wide text narrowed to one byte per code unit, for the readers above. The text
/// lives on the stack when short, else in one heap buffer released with the object.
class NarrowedText
{
public:
    /// Narrows `lengthInBytes` bytes of code units of `encoding`.
    NarrowedText(const void* text, long long lengthInBytes, EncodingType encoding);
    ~NarrowedText();

    NarrowedText(const NarrowedText&) = delete;
    NarrowedText& operator=(const NarrowedText&) = delete;

    /// False when a code unit holds a character above U+00FF.
    bool IsValid() const { return m_valid; }
    const char* GetText() const { return m_text; }
    unsigned long GetLength() const { return m_length; }

private:
    static const size_t INLINE_SIZE = 128;

    char m_inline[INLINE_SIZE];
    char* m_heap;
    const char* m_text;
    unsigned long m_length;
    bool m_valid;
};

} // namespace StringTypesConversion

} // namespace Support
} // namespace Kelvra

#endif
