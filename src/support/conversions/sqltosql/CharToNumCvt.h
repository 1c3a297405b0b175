#ifndef KELVRA_SUPPORT_CHARTONUMCVT_H
#define KELVRA_SUPPORT_CHARTONUMCVT_H

#include "support/conversions/ISqlToSqlConverter.h"

namespace Kelvra {
namespace Support {

/// CHAR, VARCHAR or LONGVARCHAR text into
/// an integer type, read as the fetch of character data reads it.
template <typename T>
class CharToNumCvt : public ISqlToSqlConverter
{
public:
    ConversionResult* Convert(SqlData& source, SqlData& target) override;
};

extern template class CharToNumCvt<signed char>;
extern template class CharToNumCvt<unsigned char>;
extern template class CharToNumCvt<short>;
extern template class CharToNumCvt<unsigned short>;
extern template class CharToNumCvt<int>;
extern template class CharToNumCvt<unsigned int>;
extern template class CharToNumCvt<long long>;
extern template class CharToNumCvt<unsigned long long>;

} // namespace Support
} // namespace Kelvra

#endif
