#ifndef KELVRA_SUPPORT_SQLCONVERTERFACTORY_H
#define KELVRA_SUPPORT_SQLCONVERTERFACTORY_H

#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/ISqlToSqlConverter.h"
#include "support/platform/AutoPtr.h"
#include "support/types/TDWType.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IWarningListener;
class SqlCData;
class SqlCTypeMetadata;
class SqlData;
class SqlTypeMetadata;

/// A table cell: makes the converter of one pair from the two metadata, copying into
/// it what its conversion needs. The converter belongs to the caller.
typedef AutoPtr<ISqlToCConverter> (*SqlToCConverterBuilder)(const SqlTypeMetadata& source,
                                                             const SqlCTypeMetadata& target);
typedef AutoPtr<ICToSqlConverter> (*CToSqlConverterBuilder)(const SqlCTypeMetadata& source,
                                                             const SqlTypeMetadata& target);
typedef AutoPtr<ISqlToSqlConverter> (*SqlToSqlConverterBuilder)(const SqlTypeMetadata& source,
                                                                 const SqlTypeMetadata& target);

/// The initialisers of the three tables, one per converter family. Each writes the
/// builder of every pair its family supports into a table whose cells are all null,
/// and nothing else; none of them raises.
///  - SQL-to-C: cell [source SQL number][target C number].
///  - SQL-to-SQL: cell [source SQL number][target SQL number].
///  - C-to-SQL: cell [source C number][target SQL number].
void InitializeSqlToCConverterTable(SqlToCConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);
void InitializeSqlToSqlConverterTable(SqlToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);
void InitializeCToSqlConverterTable(CToSqlConverterBuilder (*table)[TDW_CONVERTER_TABLE_SIZE]);

/// Makes the converter for a pair of types: SQL to C (a fetched column into an
/// application buffer), C to SQL (a bound parameter into a driver value) and SQL to
/// SQL. Each direction is one 80 x 80 table of builders indexed by type numbers,
/// filled once by the constructor; a derived factory may first supply converters
/// for types of its own through the Custom hooks. A pair without a builder is
/// refused with InvalidTypeConversionException ("DataConvAlgorithmNotSupported")
/// naming the source type, then the target type.
///
/// Immutable once constructed: any thread may ask for converters without locking.
class SqlConverterFactory
{
public:
    /// Clears all cells, then fills the SQL-to-C, SQL-to-SQL and C-to-SQL tables in
    /// that order.
    SqlConverterFactory();
    virtual ~SqlConverterFactory();

    /// Answers the convertibility checks for driver-defined C types; false in the base.
    virtual bool CanConvertCustomCTypeToSql(std::int16_t cType, TDWType sqlType);
    virtual bool CanConvertSqlToCustomCType(TDWType sqlType, std::int16_t cType);

    /// The converter from the source's SQL type to the target's C type. A target of
    /// SQL_C_DEFAULT is looked up as the SQL type's default C type (a type without one
    /// raises InvalidArgumentException), while the builder still gets the metadata as
    /// it is. The listener is handed only to the Custom hook.
    AutoPtr<ISqlToCConverter> CreateNewSqlToCConverter(const SqlData& source, const SqlCData& target,
                                                       IWarningListener* listener);

    /// The converter from the source's C type to the target's SQL type, with the same
    /// SQL_C_DEFAULT rule for the source.
    AutoPtr<ICToSqlConverter> CreateNewCToSqlConverter(const SqlCData& source, const SqlData& target,
                                                       IWarningListener* listener);

    /// The converter between two SQL types.
    AutoPtr<ISqlToSqlConverter> CreateNewSqlToSqlConverter(const SqlData& source, const SqlData& target,
                                                           IWarningListener* listener);

    /// The builder of a cell, or null for an empty cell or numbers outside 0 to 79.
    SqlToCConverterBuilder GetSqlToCBuilder(std::int32_t sqlType, std::int32_t cType) const;
    SqlToSqlConverterBuilder GetSqlToSqlBuilder(std::int32_t sourceType, std::int32_t targetType) const;
    CToSqlConverterBuilder GetCToSqlBuilder(std::int32_t cType, std::int32_t sqlType) const;

    /// The process-wide factory: the installed singleton, or a base factory when none
    /// has been installed yet.
    static SqlConverterFactory& GetProcessWide();

protected:
    /// Hooks for driver-defined types, asked before the tables; empty in the base.
    virtual AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(const SqlData& source,
                                                                     const SqlCData& target,
                                                                     IWarningListener* listener);
    virtual AutoPtr<ICToSqlConverter> CreateNewCustomCToSqlConverter(const SqlCData& source,
                                                                     const SqlData& target,
                                                                     IWarningListener* listener);
    virtual AutoPtr<ISqlToSqlConverter> CreateNewCustomSqlToSqlConverter(const SqlData& source,
                                                                         const SqlData& target,
                                                                         IWarningListener* listener);

    /// For a derived factory's constructor, which may change cells before the factory
    /// is used; numbers outside 0 to 79 are ignored.
    void SetSqlToCBuilder(std::int32_t sqlType, std::int32_t cType, SqlToCConverterBuilder builder);
    void SetSqlToSqlBuilder(std::int32_t sourceType, std::int32_t targetType, SqlToSqlConverterBuilder builder);
    void SetCToSqlBuilder(std::int32_t cType, std::int32_t sqlType, CToSqlConverterBuilder builder);

private:
    SqlConverterFactory(const SqlConverterFactory&) = delete;
    SqlConverterFactory& operator=(const SqlConverterFactory&) = delete;

    SqlToCConverterBuilder m_sqlToCTable[TDW_CONVERTER_TABLE_SIZE][TDW_CONVERTER_TABLE_SIZE];
    SqlToSqlConverterBuilder m_sqlToSqlTable[TDW_CONVERTER_TABLE_SIZE][TDW_CONVERTER_TABLE_SIZE];
    CToSqlConverterBuilder m_cToSqlTable[TDW_CONVERTER_TABLE_SIZE][TDW_CONVERTER_TABLE_SIZE];
};

} // namespace Support
} // namespace Kelvra

#endif
