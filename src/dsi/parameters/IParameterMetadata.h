#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERMETADATA_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERMETADATA_H

#include "dsi/parameters/DSINullable.h"
#include "dsi/parameters/DSIParameterType.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlTypeMetadata;
} // namespace Support

namespace DSI {

/// The description of one parameter marker, as a driver reads and (while it
/// describes its statement's parameters) writes it: number, name, SQL type and
/// sizes, direction and nullability. The ODBC layer implements it over its
/// implementation parameter descriptor; a driver never sees that descriptor.
///
/// A setter called at a moment when the description may not change raises a
/// CallbackException (or a class derived from it), so the application sees a
/// general error with the refusal's message.
class IParameterMetadata
{
public:
    virtual ~IParameterMetadata() {}

    /// The leading precision of an interval, else the length.
    virtual int32_t GetIntervalPrecision() = 0;
    /// The column size: characters of a character type, bytes of a binary type.
    virtual uint32_t GetLength() = 0;
    virtual Support::kelvra_wstring GetName() = 0;
    virtual int32_t GetNumPrecRadix() = 0;
    virtual DSIParameterType GetParameterType() = 0;
    virtual int16_t GetPrecision() = 0;
    virtual int16_t GetScale() = 0;
    virtual Support::EncodingType GetEncoding() = 0;
    /// The concise ODBC SQL type.
    virtual int16_t GetSqlType() = 0;
    virtual DSINullable IsNullable() = 0;
    virtual bool IsUnsigned() = 0;
    /// Counted from 1.
    virtual uint16_t GetParameterNumber() = 0;
    virtual bool IsCaseSensitive() = 0;
    virtual bool IsUnnamed() = 0;
    /// Still owned by the parameter.
    virtual Support::SqlTypeMetadata* GetMetadata() = 0;

    virtual void SetCaseSensitive(bool caseSensitive) = 0;
    virtual void SetIntervalPrecision(int32_t precision) = 0;
    /// Also sizes the octet length of character and binary types.
    virtual void SetLength(uint32_t length) = 0;
    virtual void SetName(const Support::kelvra_wstring& name) = 0;
    virtual void SetParameterType(DSIParameterType type) = 0;
    virtual void SetPrecision(int16_t precision) = 0;
    virtual void SetScale(int16_t scale) = 0;
    virtual void SetEncoding(Support::EncodingType encoding) = 0;
    virtual void SetNullable(DSINullable nullable) = 0;
    /// The concise ODBC SQL type; the other type fields follow it.
    virtual void SetSQLType(int16_t sqlType) = 0;
    virtual void SetUnnamed(bool unnamed) = 0;

    /// The byte size of a value: the length, scaled for wide character types.
    virtual uint32_t GetOctetLength() = 0;
    virtual int16_t GetDataSourceType() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
