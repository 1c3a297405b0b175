#include "support/conversions/ctosql/CToSqlIdentCharCvtBuilder.h"

#include "support/conversions/ctosql/CToSqlDiffEncodingFunctor.h"
#include "support/conversions/ctosql/CToSqlIdentEncodingFunctor.h"
#include "support/conversions/ctosql/KelCToSqlConverter.h"
#include "support/text/EncodingInfo.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"

namespace Kelvra {
namespace Support {

namespace {

template <typename F>
AutoPtr<ICToSqlConverter> MakeConverter(const SqlCTypeMetadata& cMetadata, const SqlTypeMetadata& sqlMetadata)
{
    return AutoPtr<ICToSqlConverter>(new KelCToSqlConverter<F>(cMetadata, sqlMetadata));
}

} // namespace

AutoPtr<ICToSqlConverter> CToSqlIdentCharCvtBuilder(const SqlCTypeMetadata& cMetadata,
                                                    const SqlTypeMetadata& sqlMetadata)
{
    if (cMetadata.GetEncoding() != sqlMetadata.GetEncoding())
    {
        return MakeConverter<CToSqlDiffEncodingFunctor>(cMetadata, sqlMetadata);
    }
    switch (EncodingInfo::GetNumBytesInCodeUnit(sqlMetadata.GetEncoding()))
    {
    case 2:
        return MakeConverter<CToSqlIdentEncodingFunctor<2> >(cMetadata, sqlMetadata);
    case 1:
        return MakeConverter<CToSqlIdentEncodingFunctor<1> >(cMetadata, sqlMetadata);
    default:
        return MakeConverter<CToSqlIdentEncodingFunctor<4> >(cMetadata, sqlMetadata);
    }
}

} // namespace Support
} // namespace Kelvra
