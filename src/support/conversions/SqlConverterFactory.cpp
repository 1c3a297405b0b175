/*
 * Picks a converter for a pair of types by looking up a function pointer in one of three square
 * tables. The constructor empties and fills the tables; each CreateNew method then asks its Custom
 * hook first, reads the two type numbers from the metadata, fetches the cell and either calls the
 * builder found there or raises. The Get methods expose the same cells without the hooks and
 * without raising, while the Set methods let a derived class replace cells. Nothing is locked, so
 * cells must not change once other threads use the factory.
 */
#include "support/conversions/SqlConverterFactory.h"

#include "support/exceptions/InvalidTypeConversionException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Type numbers come from metadata and from callers, so they are tested before they index a table:
// 0 and 79 pass, while -1 and 80 do not.
bool IsTableIndex(std::int32_t number)
{
    return (0 <= number) && (number < TDW_CONVERTER_TABLE_SIZE);
}

// Taking the array by reference keeps both dimensions in the type, so the loops cover the whole
// table and the builder type is deduced from the argument.
template <typename Builder>
void ClearTable(Builder (&table)[TDW_CONVERTER_TABLE_SIZE][TDW_CONVERTER_TABLE_SIZE])
{
    for (auto& row : table)
    {
        for (auto& cell : row)
        {
            cell = nullptr;
        }
    }
}

// Both numbers are checked before the cell is read, so a number outside the table gives the same
// null as a pair with no builder, and callers need just one test.
template <typename Builder>
Builder GetCell(const Builder (&table)[TDW_CONVERTER_TABLE_SIZE][TDW_CONVERTER_TABLE_SIZE], std::int32_t row,
                std::int32_t column)
{
    return (IsTableIndex(row) && IsTableIndex(column)) ? table[row][column] : nullptr;
}

// SQL_C_DEFAULT stands for the default C type of the SQL type it meets.
std::int32_t ResolveCType(std::int32_t cType, std::int32_t sqlType)
{
    if (TDW_SQL_C_DEFAULT == cType)
    {
        return TypeConversionInfo::s_instance.GetCDefaultType(static_cast<TDWType>(sqlType));
    }
    // Any other C type passes through unchanged, even one outside the table; GetCell deals with
    // that.
    return cType;
}

// The message parameters follow the argument order, so a caller must pass the source metadata
// first; for C to SQL that is the C side.
[[noreturn]] void RaiseUnsupportedPair(const TypeMetadata* source, const TypeMetadata* target)
{
    std::vector<kelvra_wstring> msgParams;
    msgParams.push_back(TypeConversionInfo::s_instance.GetNameStringForTypeMetadata(source));
    msgParams.push_back(TypeConversionInfo::s_instance.GetNameStringForTypeMetadata(target));
    KLTHROW(InvalidTypeConversionException(SupportError(KL_ERR_DATA_CONV_ALG_NOT_SUPPORTED), msgParams));
}

} // namespace

SqlConverterFactory::SqlConverterFactory()
{
    // The clearing has to come first: the initialisers leave unsupported pairs alone, and without
    // it those cells would hold indeterminate pointers that pass the null test and get called.
    ClearTable(m_sqlToCTable);
    ClearTable(m_sqlToSqlTable);
    ClearTable(m_cToSqlTable);
    InitializeSqlToCConverterTable(m_sqlToCTable);
    InitializeSqlToSqlConverterTable(m_sqlToSqlTable);
    InitializeCToSqlConverterTable(m_cToSqlTable);
}

SqlConverterFactory::~SqlConverterFactory()
{
}

bool SqlConverterFactory::CanConvertCustomCTypeToSql(std::int16_t, TDWType)
{
    return false;
}

bool SqlConverterFactory::CanConvertSqlToCustomCType(TDWType, std::int16_t)
{
    return false;
}

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewSqlToCConverter(const SqlData& source,
                                                                        const SqlCData& target,
                                                                        IWarningListener* listener)
{
    // Asking the hook before the table lets a derived factory take over even a pair that has a
    // built-in converter.
    AutoPtr<ISqlToCConverter> custom = CreateNewCustomSqlToCConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    const SqlTypeMetadata* sqlMetadata = source.GetMetadata();
    const SqlCTypeMetadata* cMetadata = target.GetMetadata();
    const std::int32_t sqlType = sqlMetadata->GetTDWType();
    // The default C type depends on the SQL type, so the SQL number must be known before the C
    // number can be resolved. The result serves the lookup only.
    const std::int32_t cType = ResolveCType(cMetadata->GetTDWType(), sqlType);
    SqlToCConverterBuilder builder = GetCell(m_sqlToCTable, sqlType, cType);
    if (nullptr == builder)
    {
        RaiseUnsupportedPair(sqlMetadata, cMetadata);
    }
    return builder(*sqlMetadata, *cMetadata);
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCToSqlConverter(const SqlCData& source,
                                                                        const SqlData& target,
                                                                        IWarningListener* listener)
{
    AutoPtr<ICToSqlConverter> custom = CreateNewCustomCToSqlConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    const SqlCTypeMetadata* cMetadata = source.GetMetadata();
    const SqlTypeMetadata* sqlMetadata = target.GetMetadata();
    const std::int32_t sqlType = sqlMetadata->GetTDWType();
    const std::int32_t cType = ResolveCType(cMetadata->GetTDWType(), sqlType);
    // Rows are C types and columns are SQL types here, the reverse of the SQL-to-C table; swapping
    // the two would silently select another pair's cell.
    CToSqlConverterBuilder builder = GetCell(m_cToSqlTable, cType, sqlType);
    if (nullptr == builder)
    {
        RaiseUnsupportedPair(cMetadata, sqlMetadata);
    }
    return builder(*cMetadata, *sqlMetadata);
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewSqlToSqlConverter(const SqlData& source,
                                                                            const SqlData& target,
                                                                            IWarningListener* listener)
{
    AutoPtr<ISqlToSqlConverter> custom = CreateNewCustomSqlToSqlConverter(source, target, listener);
    if (!custom.IsNull())
    {
        return custom;
    }
    const SqlTypeMetadata* sourceMetadata = source.GetMetadata();
    const SqlTypeMetadata* targetMetadata = target.GetMetadata();
    // Both sides are SQL types, so no default C type has to be resolved and the numbers index the
    // table directly.
    SqlToSqlConverterBuilder builder =
        GetCell(m_sqlToSqlTable, sourceMetadata->GetTDWType(), targetMetadata->GetTDWType());
    if (nullptr == builder)
    {
        RaiseUnsupportedPair(sourceMetadata, targetMetadata);
    }
    return builder(*sourceMetadata, *targetMetadata);
}

// Reads the table alone: a pair that only a Custom hook serves shows as null here although
// CreateNewSqlToCConverter can convert it.
SqlToCConverterBuilder SqlConverterFactory::GetSqlToCBuilder(std::int32_t sqlType, std::int32_t cType) const
{
    return GetCell(m_sqlToCTable, sqlType, cType);
}

SqlToSqlConverterBuilder SqlConverterFactory::GetSqlToSqlBuilder(std::int32_t sourceType,
                                                                 std::int32_t targetType) const
{
    return GetCell(m_sqlToSqlTable, sourceType, targetType);
}

CToSqlConverterBuilder SqlConverterFactory::GetCToSqlBuilder(std::int32_t cType, std::int32_t sqlType) const
{
    return GetCell(m_cToSqlTable, cType, sqlType);
}

SqlConverterFactory& SqlConverterFactory::GetProcessWide()
{
    // Until the start-up sequence installs the driver's factory, a base factory serves.
    static SqlConverterFactory s_fallback;
    // The singleton pointer is read on each call, so a factory installed later is used from the
    // next call on. A reference obtained earlier still points to the fallback, which is built on
    // the first call in either case.
    SqlConverterFactory* installed = SingletonWrapperT<SqlConverterFactory>::s_instance;
    return (nullptr != installed) ? *installed : s_fallback;
}

AutoPtr<ISqlToCConverter> SqlConverterFactory::CreateNewCustomSqlToCConverter(const SqlData&, const SqlCData&,
                                                                              IWarningListener*)
{
    // An empty pointer means that the hook does not handle the pair, and the caller goes on to its
    // table.
    return AutoPtr<ISqlToCConverter>();
}

AutoPtr<ICToSqlConverter> SqlConverterFactory::CreateNewCustomCToSqlConverter(const SqlCData&, const SqlData&,
                                                                              IWarningListener*)
{
    return AutoPtr<ICToSqlConverter>();
}

AutoPtr<ISqlToSqlConverter> SqlConverterFactory::CreateNewCustomSqlToSqlConverter(const SqlData&,
                                                                                  const SqlData&,
                                                                                  IWarningListener*)
{
    return AutoPtr<ISqlToSqlConverter>();
}

// Replaces whatever the cell held. Storing null withdraws the pair, which CreateNewSqlToCConverter
// then refuses unless the hook supplies a converter.
void SqlConverterFactory::SetSqlToCBuilder(std::int32_t sqlType, std::int32_t cType, SqlToCConverterBuilder builder)
{
    if (IsTableIndex(sqlType) && IsTableIndex(cType))
    {
        m_sqlToCTable[sqlType][cType] = builder;
    }
}

void SqlConverterFactory::SetSqlToSqlBuilder(std::int32_t sourceType, std::int32_t targetType,
                                             SqlToSqlConverterBuilder builder)
{
    if (IsTableIndex(sourceType) && IsTableIndex(targetType))
    {
        m_sqlToSqlTable[sourceType][targetType] = builder;
    }
}

void SqlConverterFactory::SetCToSqlBuilder(std::int32_t cType, std::int32_t sqlType, CToSqlConverterBuilder builder)
{
    if (IsTableIndex(cType) && IsTableIndex(sqlType))
    {
        m_cToSqlTable[cType][sqlType] = builder;
    }
}

} // namespace Support
} // namespace Kelvra
