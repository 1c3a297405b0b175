#include "dsi/collation/DSIHasherFactory.h"

#include "dsi/collation/DSIBinaryHasher.h"
#include "dsi/collation/ExactNumericHasher.h"
#include "dsi/collation/FixedLenTypeHasher.h"
#include "dsi/collation/IntegerTypeHasher.h"
#include "dsi/results/IColumn.h"
#include "support/types/SqlTypeMetadata.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

IHasher* MakeHasher(const IColumn& column, const SqlTypeMetadata& metadata)
{
    switch (metadata.GetTDWType())
    {
    case TDW_SQL_CHAR:
    case TDW_SQL_VARCHAR:
    case TDW_SQL_LONGVARCHAR:
    case TDW_SQL_WCHAR:
    case TDW_SQL_WVARCHAR:
    case TDW_SQL_WLONGVARCHAR:
    {
        SharedPtr<ICollation> collation = column.GetCollation();
        if (collation.IsNull())
        {
            return new DSIBinaryHasher();
        }
        return collation->CreateHasher(metadata.GetEncoding()).Detach();
    }
    case TDW_SQL_BIT:
    case TDW_SQL_STINYINT:
    case TDW_SQL_UTINYINT:
        return new IntegerTypeHasher<1>();
    case TDW_SQL_SSMALLINT:
    case TDW_SQL_USMALLINT:
        return new IntegerTypeHasher<2>();
    case TDW_SQL_SINTEGER:
    case TDW_SQL_UINTEGER:
        return new IntegerTypeHasher<4>();
    case TDW_SQL_SBIGINT:
    case TDW_SQL_UBIGINT:
        return new IntegerTypeHasher<8>();
    case TDW_SQL_NUMERIC:
    case TDW_SQL_DECIMAL:
        return new ExactNumericHasher();
    // The leading bytes of each value record that decide equality.
    case TDW_SQL_TYPE_DATE:
    case TDW_SQL_TYPE_TIME:
        return new FixedLenTypeHasher<6>();
    case TDW_SQL_TYPE_TIMESTAMP:
    case TDW_SQL_GUID:
        return new FixedLenTypeHasher<16>();
    case TDW_SQL_INTERVAL_DAY:
    case TDW_SQL_INTERVAL_HOUR:
    case TDW_SQL_INTERVAL_MINUTE:
    case TDW_SQL_INTERVAL_MONTH:
    case TDW_SQL_INTERVAL_YEAR:
        return new FixedLenTypeHasher<5>();
    case TDW_SQL_INTERVAL_DAY_TO_HOUR:
    case TDW_SQL_INTERVAL_HOUR_TO_MINUTE:
    case TDW_SQL_INTERVAL_SECOND:
    case TDW_SQL_INTERVAL_YEAR_TO_MONTH:
        return new FixedLenTypeHasher<9>();
    case TDW_SQL_INTERVAL_DAY_TO_MINUTE:
    case TDW_SQL_INTERVAL_MINUTE_TO_SECOND:
        return new FixedLenTypeHasher<13>();
    case TDW_SQL_INTERVAL_HOUR_TO_SECOND:
        return new FixedLenTypeHasher<17>();
    case TDW_SQL_INTERVAL_DAY_TO_SECOND:
        return new FixedLenTypeHasher<21>();
    default:
        return new DSIBinaryHasher();
    }
}

} // namespace

AutoPtr<IHasher> DSIHasherFactory::CreateHasher(const IColumn& column, uint32_t seed)
{
    const SqlTypeMetadata* metadata = column.GetMetadata();
    if (metadata == nullptr || metadata->GetUserDataType() != 0 || metadata->GetTDWType() == TDW_SQL_REAL ||
        metadata->GetTDWType() == TDW_SQL_FLOAT || metadata->GetTDWType() == TDW_SQL_DOUBLE)
    {
        return AutoPtr<IHasher>();
    }
    AutoPtr<IHasher> hasher(MakeHasher(column, *metadata));
    hasher->Seed(seed);
    return hasher;
}

} // namespace DSI
} // namespace Kelvra

