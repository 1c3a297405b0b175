#ifndef KELVRA_SUPPORT_SQLCDATATYPEUTILITIES_H
#define KELVRA_SUPPORT_SQLCDATATYPEUTILITIES_H

#include "support/text/kelvra_wstring.h"
#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// Stateless predicates and lookups over ODBC C type codes. A driver that adds
/// C types of its own derives from it and answers the Custom hooks.
class SqlCDataTypeUtilities
{
public:
    SqlCDataTypeUtilities();
    virtual ~SqlCDataTypeUtilities();

    virtual bool IsCharacterOrBinaryType(std::int16_t cType) const;
    virtual bool IsApproximateNumericType(std::int16_t cType) const;
    virtual bool IsExactNumericType(std::int16_t cType) const;
    /// The ODBC 3 date and the time types; the ODBC 2 date code is not included.
    virtual bool IsDatetimeType(std::int16_t cType) const;
    virtual bool IsIntegerType(std::int16_t cType) const;
    virtual bool IsIntervalType(std::int16_t cType) const;
    /// Declines every code in the base.
    virtual bool IsSupportedCustomType(std::int16_t cType) const;
    virtual bool IsSupportedCustomMetadataField(std::int16_t cType, std::int16_t field) const;
    /// The attribute kind of a custom metadata field; unsigned 32-bit (4) in the base.
    virtual AttributeType GetCustomMetadataFieldType(std::int16_t field) const;
    virtual bool IsTimeType(std::int16_t cType) const;

    /// The ODBC name of a C code ("SQL_C_SLONG"); any other code as its signed decimal number.
    virtual kelvra_wstring GetStringForCType(std::int16_t cType) const;
    /// Whether new C metadata of this code carries a precision.
    virtual bool RequiresPrecision(std::int16_t cType) const;

    /// The process-wide instance: the installed singleton, or a base instance when
    /// none has been installed yet.
    static const SqlCDataTypeUtilities& GetProcessWide();
};

} // namespace Support
} // namespace Kelvra

#endif
