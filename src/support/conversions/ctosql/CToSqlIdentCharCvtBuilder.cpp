/*
 * Picks the functor for text going into a character column by comparing the two encodings, and
 * returns it wrapped in a KelCToSqlConverter that the caller owns through the AutoPtr.
 */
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
AutoPtr<ICToSqlConverter> MakeConverter(const SqlCTypeMetadata& cMeta, const SqlTypeMetadata& sqlMeta)
{
    return AutoPtr<ICToSqlConverter>(new KelCToSqlConverter<F>(cMeta, sqlMeta));
}

} // namespace

AutoPtr<ICToSqlConverter> CToSqlIdentCharCvtBuilder(const SqlCTypeMetadata& cMeta,
                                                    const SqlTypeMetadata& sqlMeta)
{
    // Tested first because the copying functors ignore the C metadata and would take the source
    // bytes as already being in the column's encoding.
    if (cMeta.GetEncoding() != sqlMeta.GetEncoding())
    {
        return MakeConverter<CToSqlDiffEncodingFunctor>(cMeta, sqlMeta);
    }
    switch (EncodingInfo::GetNumBytesInCodeUnit(sqlMeta.GetEncoding()))
    {
    case 2:
        return MakeConverter<CToSqlIdentEncodingFunctor<2> >(cMeta, sqlMeta);
    case 1:
        return MakeConverter<CToSqlIdentEncodingFunctor<1> >(cMeta, sqlMeta);
    // Widths other than 1 and 2 land here, so the copy ends in four zero bytes.
    default:
        return MakeConverter<CToSqlIdentEncodingFunctor<4> >(cMeta, sqlMeta);
    }
}

} // namespace Support
} // namespace Kelvra
