#ifndef KELVRA_SUPPORT_APPROXNUMTOCHARCVT_H
#define KELVRA_SUPPORT_APPROXNUMTOCHARCVT_H

#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// REAL (T = float) or FLOAT and DOUBLE (T = double) as text in a character target, in
/// code units of the target's encoding: the text the fetch into SQL_C_CHAR writes (7
/// significant digits for REAL, 15 for the others; fixed notation up to 2147483647,
/// otherwise an exponent of at least three digits; "NaN", "INFINITY", "-INFINITY"),
/// formatted in the C locale whatever the process locale. The converted length is the
/// whole text's byte length. A target that cannot grow to the text loses mantissa
/// digits only, never exponent digits, with a fractional truncation (rounded down for
/// a value of zero or more, up for a negative one); when not even that fits, or a
/// special word does not fit whole, nothing is kept and the result is numeric value
/// out of range with no direction.
///
/// The same object converts an application's float (T = float) or double buffer as a
/// C-to-SQL converter; there the text is followed by a terminating code unit, which
/// the target's length counts and the converted length does not.
template <typename T>
class ApproxNumToCharCvt : public ISqlToSqlConverter, public ICToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
    ConversionResult* Convert(SqlCData& source, SqlData& target) override;
};

extern template class ApproxNumToCharCvt<float>;
extern template class ApproxNumToCharCvt<double>;

} // namespace Support
} // namespace Kelvra

#endif
