#ifndef KELVRA_SUPPORT_INTERVALCTOSQLCONVERSION_H
#define KELVRA_SUPPORT_INTERVALCTOSQLCONVERSION_H

#include "support/conversions/ctosql/CToSqlTextTarget.h"
#include "support/types/TDWType.h"

#include <sqltypes.h>

#include <cstdint>

namespace Kelvra {
namespace Support {

class IConversionListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;

/// The size of the text of a C interval of type C (21 to 33) with the leading precision
/// L and the fractional precision F, plus one for a terminator: the sign, the leading
/// field's digits, the further fields with their separators and, for the types with
/// seconds and F above 0, a point and F digits. L counts at most 10 digits and F at
/// most 9 (and at least 0) here, so no application precision can size a buffer beyond
/// what a text can need.
std::int64_t ComputeCIntervalToSqlCharSize(TDWType c, std::uint64_t leadingPrecision, std::int16_t fractionalPrecision);

template <TDWType C>
std::int64_t ComputeCIntervalToSqlCharSize(std::uint64_t leadingPrecision, std::int16_t fractionalPrecision)
{
    return ComputeCIntervalToSqlCharSize(C, leadingPrecision, fractionalPrecision);
}

/// Interval parameters (the application's SQL_INTERVAL_STRUCT of one of the thirteen C
/// interval types) into text, integers, NUMERIC and DECIMAL, and the SQL intervals of
/// their class. The structure's interval code is never read: the bound C type decides
/// which fields count. Its sign is negative exactly when interval_sign is 1.
namespace CIntervalTypesConversion {

/// What an interval converter captures.
struct IntervalTarget
{
    IntervalTarget(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta, TDWType cType, TDWType sqlType);

    std::uint64_t TargetLength() const;

    TDWType m_cType;
    TDWType m_sqlType;
    /// The application's leading and fractional precisions (L and F, or p).
    std::uint64_t m_cLeadingPrecision;
    std::int16_t m_cPrecision;
    /// The column's leading precision, fractional-seconds precision (q), precision and
    /// scale.
    std::uint64_t m_sqlLeadingPrecision;
    std::int16_t m_sqlPrecision;
    std::int16_t m_sqlScale;
    CToSqlTextTarget m_text;
};

/// Every target: the text of the interval's value, the leading field as an integer,
/// NUMERIC and DECIMAL (single-field sources), or the fields of the SQL interval.
void ConvertCInterval(const SQL_INTERVAL_STRUCT& value, const IntervalTarget& to, void* target, long long& length,
                      IConversionListener& listener);

/// The text form, into `text` (at least 40 bytes): checks the fields' validity (22015)
/// and the leading precision (22015, invalid leading precision); a fraction with more
/// digits than F is posted (invalid fractional precision) and leaves zeros. Returns the
/// text's length, or -1 when nothing may be written.
long long ConvertCIntervalToAnsiCharArray(const SQL_INTERVAL_STRUCT& value, TDWType c, std::uint64_t leadingPrecision,
                                          std::int16_t fractionalPrecision, char* text, IConversionListener& listener);

/// A leading field folded from coarser fields: kept when below 2^32 and within the
/// leading precision's digits, else an interval field overflow (2) and 0. The sign
/// plays no part.
std::uint32_t CheckIntervalLeadingPrecision(std::uint64_t value, bool negative, std::uint64_t leadingPrecision,
                                           IConversionListener& listener);

/// The fields of a C interval re-expressed as an SQL interval of its class, by the
/// interval sequence rules: folds into a finer leading field (in 64 bits), splits into
/// coarser fields, and posts an interval field overflow for whatever the target cannot
/// hold. Writes the record at `target`.
void ConvertCIntervalToSqlInterval(const SQL_INTERVAL_STRUCT& value, TDWType c, std::int16_t cPrecision,
                                   TDWType s, std::int16_t sqlPrecision, std::uint64_t sqlLeadingPrecision,
                                   void* target, IConversionListener& listener);

/// SQL_C_INTERVAL_SECOND into NUMERIC or DECIMAL (P, S): seconds and the fraction at F
/// digits, brought to the column's scale.
void ConvertCIntervalSecondToSqlExactNumeric(const SQL_INTERVAL_STRUCT& value, std::int16_t fractionalPrecision,
                                             void* target, std::int16_t precision, std::int16_t scale,
                                             IConversionListener& listener);

} // namespace CIntervalTypesConversion
} // namespace Support
} // namespace Kelvra

#endif
