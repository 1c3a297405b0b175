#ifndef KELVRA_SUPPORT_SQLTYPEMETADATAFACTORY_H
#define KELVRA_SUPPORT_SQLTYPEMETADATAFACTORY_H

#include "support/text/EncodingType.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class SqlDataTypeUtilities;

/// Makes SqlTypeMetadata objects and fills in the defaults of each ODBC SQL type:
/// names, sizes, precision, scale, radix, literal prefix and suffix, create
/// parameters and signedness. A driver derives from it to supply types of its own
/// through the Custom hooks, which are consulted before the standard rules.
class SqlTypeMetadataFactory
{
public:
    SqlTypeMetadataFactory();
    /// The utilities are borrowed and may be null (the process-wide ones are used then).
    explicit SqlTypeMetadataFactory(SqlDataTypeUtilities* utilities);
    virtual ~SqlTypeMetadataFactory();

    /// A new metadata object for the SQL type, owned by the caller. Unknown codes raise
    /// SupportException (KL_ERR_INVALID_SQL_TYPE).
    SqlTypeMetadata* CreateNewSqlTypeMetadata(std::int16_t sqlType, bool isUnsigned,
                                              TDWBufferOwnership ownership);

    /// Re-applies the defaults of the SQL type to existing metadata, keeping the length,
    /// precision and scale the user set where the type allows them.
    void SetTypeDefaults(std::int16_t sqlType, SqlTypeMetadata& metadata);

    /// Moves the metadata to the signed or unsigned member of its type.
    void SetTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);

    EncodingType GetSqlCharEncoding() const { return m_sqlCharEncoding; }
    void SetSqlCharEncoding(EncodingType encoding) { m_sqlCharEncoding = encoding; }
    EncodingType GetSqlWCharEncoding() const { return m_sqlWCharEncoding; }
    void SetSqlWCharEncoding(EncodingType encoding) { m_sqlWCharEncoding = encoding; }

    /// The process-wide factory: the installed singleton, or a base factory when none
    /// has been installed yet.
    static SqlTypeMetadataFactory& GetProcessWide();

protected:
    /// Hook for driver-defined types; the base declines (null).
    virtual SqlTypeMetadata* CreateNewCustomSqlTypeMetadata(std::int16_t sqlType, bool isUnsigned,
                                                            TDWBufferOwnership ownership);
    /// Hook for driver-defined types; the base declines (false).
    virtual bool SetCustomTypeDefaults(std::int16_t sqlType, SqlTypeMetadata& metadata);
    /// Hook for driver-defined types; the base declines (false).
    virtual bool SetCustomTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);

    void SetupStandardMetadata(SqlTypeMetadata& metadata, std::int16_t sqlType, bool isUnsigned,
                               TDWBufferOwnership ownership);
    void SetStandardTypeDefaults(std::int16_t sqlType, SqlTypeMetadata& metadata);
    void SetStandardTypeSign(SqlTypeMetadata& metadata, bool isUnsigned);

    const SqlDataTypeUtilities& GetUtilities() const;

private:
    [[noreturn]] void ThrowUnsupportedType(std::int16_t sqlType) const;

    SqlDataTypeUtilities* m_utilities;
    EncodingType m_sqlCharEncoding;
    EncodingType m_sqlWCharEncoding;
};

} // namespace Support
} // namespace Kelvra

#endif
