#ifndef KELVRA_SUPPORT_WCHARTONUMCVT_H
#define KELVRA_SUPPORT_WCHARTONUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// WCHAR, WVARCHAR or WLONGVARCHAR text, narrowed to one byte per code unit first (a
/// code unit of 256 or more is an invalid character value), into
/// an integer type, read as the fetch of character data reads it.
template <typename T>
class WCharToNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class WCharToNumCvt<signed char>;
extern template class WCharToNumCvt<unsigned char>;
extern template class WCharToNumCvt<short>;
extern template class WCharToNumCvt<unsigned short>;
extern template class WCharToNumCvt<int>;
extern template class WCharToNumCvt<unsigned int>;
extern template class WCharToNumCvt<long long>;
extern template class WCharToNumCvt<unsigned long long>;

} // namespace Support
} // namespace Kelvra

#endif
