#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/sqltoc/CharToCharIdentEncCvtFunctor.h"
#include "support/conversions/sqltoc/KelSqlToCConverter.h"
#include "support/conversions/sqltoc/SqlToCPairs.h"
#include "support/text/EncodingInfo.h"

namespace Kelvra {
namespace Support {

namespace {

/// Makes the converter of the pair (S, C) over its functor, which copies its settings
/// from the two metadata, and captures the target capacity.
template <TDWType S, TDWType C>
struct KelSqlToCDefaultBuilder
{
    static AutoPtr<ISqlToCConverter> Builder(const SqlTypeMetadata& sqlMetadata, const SqlCTypeMetadata& cMetadata)
    {
        return AutoPtr<ISqlToCConverter>(new KelSqlToCConverter<SqlToCFunctor<S, C>>(
            SqlToCFunctor<S, C>(sqlMetadata, cMetadata), GetSqlToCTargetCapacity(cMetadata)));
    }
};

template <int W>
AutoPtr<ISqlToCConverter> MakeCharCopy(long long capacity)
{
    return AutoPtr<ISqlToCConverter>(
        new KelSqlToCConverter<CharToCharIdentEncCvtFunctor<W>>(CharToCharIdentEncCvtFunctor<W>(capacity), capacity));
}

/// Character data into CHAR or WCHAR buffers: the value's code units are copied
/// unchanged, so only the width of the SQL value's encoding decides the functor.
AutoPtr<ISqlToCConverter> SqlToCIdentCharCvtBuilder(const SqlTypeMetadata& sqlMetadata,
                                                    const SqlCTypeMetadata& cMetadata)
{
    const long long capacity = GetSqlToCTargetCapacity(cMetadata);
    switch (EncodingInfo::GetNumBytesInCodeUnit(sqlMetadata.GetEncoding()))
    {
    case 2:
        return MakeCharCopy<2>(capacity);
    case 1:
        return MakeCharCopy<1>(capacity);
    default:
        return MakeCharCopy<4>(capacity);
    }
}

} // namespace

void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE])
{
    for (int s = TDW_SQL_CHAR; s <= TDW_SQL_WLONGVARCHAR; ++s)
    {
        table[s][TDW_SQL_C_CHAR] = &SqlToCIdentCharCvtBuilder;
        table[s][TDW_SQL_C_WCHAR] = &SqlToCIdentCharCvtBuilder;
    }

#define KELVRA_SQLTOC_REGISTER(S, C, ...) table[S][C] = &KelSqlToCDefaultBuilder<S, C>::Builder;
    KELVRA_SQLTOC_PAIRS(KELVRA_SQLTOC_REGISTER)
#undef KELVRA_SQLTOC_REGISTER
}

} // namespace Support
} // namespace Kelvra
