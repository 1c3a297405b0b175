#ifndef KELVRA_SUPPORT_TYPECONVERSIONINFO_H
#define KELVRA_SUPPORT_TYPECONVERSIONINFO_H

#include "support/text/kelvra_wstring.h"
#include "support/types/TDWType.h"

#include <array>
#include <cstdint>
#include <map>

namespace Kelvra {
namespace Support {

class SqlCDataTypeUtilities;
class SqlConverterFactory;
class SqlDataTypeUtilities;
class TypeMetadata;

/// Translates ODBC SQL and C type codes into type numbers and back, and gives the
/// default C type of every SQL type. One shared instance serves the process; each
/// connection builds its own over its own type services.
class TypeConversionInfo
{
public:
    /// The shared form: every collaborator is the process-wide one.
    TypeConversionInfo();

    /// The per-connection form. The three collaborators are borrowed and may be null,
    /// in which case the process-wide instance of that class is used.
    TypeConversionInfo(SqlCDataTypeUtilities* cUtilities,
                       SqlDataTypeUtilities* sqlUtilities,
                       SqlConverterFactory* converterFactory);

    bool IsSupportedSQLType(std::int16_t sqlType) const;

    bool IsSupportedCType(std::int16_t cType) const;

    static bool IsSqlType(TDWType type)
    {
        return type > TDW_LAST_C_TYPE;
    }

    /// The C type number that SQL_C_DEFAULT resolves to for an SQL type number. Numbers
    /// without one (TDW_SQL_NOTYPE, the C numbers, anything out of range) raise
    /// InvalidArgumentException (KL_ERR_INVALID_ARG_PARAM).
    TDWType GetCDefaultType(TDWType sqlType) const;

    /// The name of the metadata's type for messages: the C message name of a C type,
    /// the ODBC name of an SQL type; "UNKNOWN" for numbers without one.
    kelvra_wstring GetNameStringForTypeMetadata(const TypeMetadata* metadata) const;

    /// The type number of an ODBC SQL code; TDW_SQL_NOTYPE for codes the table does not map.
    TDWType GetTDWTypeForSqlCode(std::int16_t sqlType) const;

    /// The type number of an ODBC C code; TDW_SQL_NOTYPE for codes the table does not map.
    TDWType GetTDWTypeForCCode(std::int16_t cType) const;

    /// The ODBC code of a type number; 0 for numbers that have none (the SQL intervals,
    /// the custom and reserved numbers, anything out of range).
    static std::int16_t GetSqlTypeForTDWType(TDWType type);

    /// Whether a parameter of the ODBC C code converts into the ODBC SQL code: the pair's
    /// C-to-SQL cell is filled (SQL_C_DEFAULT standing for the SQL type's default C
    /// type), or the factory accepts the code as a driver-defined C type. Uses this
    /// object's converter factory, or the process-wide one.
    bool CanConvertCToSql(std::int16_t cType, std::int16_t sqlType) const;

    /// Whether a column or output parameter of the ODBC SQL code may be read into the
    /// ODBC C code: SQL codes outside the code table and SQL_C_DEFAULT are accepted
    /// without a lookup; driver-defined C codes (16384 and above, or the custom number)
    /// are the factory's to decide; otherwise the pair's SQL-to-C cell is filled. A code
    /// inside the table without a type number raises SupportException
    /// (KL_ERR_TDW_SQL_TYPE_NOT_FOUND, KL_ERR_TDW_C_TYPE_NOT_FOUND) naming the type.
    bool CanConvertSqlToC(std::int16_t sqlType, std::int16_t cType) const;

    SqlConverterFactory* GetConverterFactory() const
    {
        return m_converterFactory;
    }

    /// The shared instance, built at load time.
    static const TypeConversionInfo s_instance;

private:
    using CodeTable = std::array<TDWType, 142>;

    void InitializeTables();

    const SqlDataTypeUtilities& GetSqlUtilities() const;

    const SqlCDataTypeUtilities& GetCUtilities() const;

    // Entry for ODBC code c at index c + 28.
    CodeTable m_sqlCodeTable;
    CodeTable m_cCodeTable;
    std::map<TDWType, TDWType> m_defaultCTypes;

    SqlConverterFactory* m_converterFactory;
    SqlCDataTypeUtilities* m_cUtilities;
    SqlDataTypeUtilities* m_sqlUtilities;
};

} // namespace Support
} // namespace Kelvra

#endif
