#ifndef KELVRA_SUPPORT_SQLDATATYPEUTILITIES_H
#define KELVRA_SUPPORT_SQLDATATYPEUTILITIES_H

#include "support/text/kelvra_wstring.h"
#include "support/settings/AttributeData.h"
#include "support/types/TDWType.h"

#include <cstdint>
#include <map>

namespace Kelvra {
namespace Support {

/// Stateless predicates and lookups over ODBC SQL type codes. A driver that adds
/// types of its own derives from it and answers the Custom hooks.
class SqlDataTypeUtilities
{
public:
    SqlDataTypeUtilities();
    virtual ~SqlDataTypeUtilities();

    virtual bool IsAnyCharacterType(std::int16_t sqlType) const;
    virtual bool IsApproximateNumericType(std::int16_t sqlType) const;
    virtual bool IsBinaryType(std::int16_t sqlType) const;
    virtual bool IsCharacterType(std::int16_t sqlType) const;
    virtual bool IsCharacterOrBinaryType(std::int16_t sqlType) const;
    virtual bool IsDatetimeType(std::int16_t sqlType) const;
    virtual bool IsExactNumericType(std::int16_t sqlType) const;
    /// TINYINT, SMALLINT, INTEGER and BIGINT; BIT is not an integer type.
    virtual bool IsIntegerType(std::int16_t sqlType) const;
    virtual bool IsIntervalType(std::int16_t sqlType) const;
    virtual bool IsLOBType(std::int16_t sqlType) const;
    virtual bool IsNumericType(std::int16_t sqlType) const;
    /// Declines every code in the base.
    virtual bool IsSupportedCustomType(std::int16_t sqlType) const;
    virtual bool IsSupportedType(std::int16_t sqlType) const;
    /// Types with a time part: TIME and TIMESTAMP in both ODBC forms.
    virtual bool IsTimeType(std::int16_t sqlType) const;
    virtual bool IsGUIDType(std::int16_t sqlType) const;
    virtual bool IsWideCharacterType(std::int16_t sqlType) const;
    virtual bool IsSupportedCustomMetadataField(std::int16_t sqlType, std::int16_t field) const;
    /// The attribute kind of a custom metadata field; unsigned 32-bit (4) in the base.
    virtual AttributeType GetCustomMetadataFieldType(std::int16_t field) const;
    virtual std::uint32_t GetColumnSizeForSqlType(std::int16_t sqlType, bool isUnsigned) const;
    /// The ODBC name of an SQL code ("SQL_INTEGER"), "UNKNOWN" for any other code.
    virtual kelvra_wstring GetStringForSqlType(std::int16_t sqlType) const;
    /// The message name of an SQL type number ("TDW_SQL_SINTEGER"); "TDW_SQL_NOTYPE"
    /// for TDW_SQL_NOTYPE and every number that is no SQL type.
    virtual kelvra_wstring GetStringForTDWType(TDWType type) const;

    /// The ODBC code named by a type name ("SQL_INTEGER"), white space around it
    /// ignored and case respected; 0 when the name is unknown.
    std::int16_t GetTypeForSqlTypeString(kelvra_wstring name) const;

    /// The type number of an SQL code; the signedness picks the member of the integer pairs.
    /// Unknown codes give TDW_SQL_NOTYPE.
    TDWType GetTDWTypeForSQLType(std::int16_t sqlType, bool isSigned) const;

    /// The OLE DB type code of an SQL code; 0 for unknown codes.
    std::int16_t GetDBTYPEForSQLType(std::int16_t sqlType, bool isSigned) const;

    /// SQL_DATETIME (9) or SQL_INTERVAL (10) for the concise date-time and interval codes,
    /// the code itself otherwise.
    std::int16_t GetVerboseTypeFromConciseType(std::int16_t sqlType) const;

    /// The ODBC date-time/interval subcode of a concise code, 0 for other codes.
    std::int16_t GetIntervalCodeFromConciseType(std::int16_t sqlType) const;

    /// The process-wide instance: the installed singleton, or a base instance when
    /// none has been installed yet.
    static const SqlDataTypeUtilities& GetProcessWide();

private:
    void InitializeSqlTypeMap();

    // Type name to ODBC code, ordered by code units (case-sensitive).
    std::map<kelvra_wstring, std::int16_t> m_sqlTypeMap;
};

} // namespace Support
} // namespace Kelvra

#endif
