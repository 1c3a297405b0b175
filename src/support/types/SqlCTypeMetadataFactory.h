#ifndef KELVRA_SUPPORT_SQLCTYPEMETADATAFACTORY_H
#define KELVRA_SUPPORT_SQLCTYPEMETADATAFACTORY_H

#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlCTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class SqlCDataTypeUtilities;

/// Makes SqlCTypeMetadata objects for application buffers and fills in the defaults
/// of each ODBC C type: type number, fixed capacity, precision, scale, length, radix
/// and encoding. A driver derives from it to supply C types of its own.
class SqlCTypeMetadataFactory
{
public:
    SqlCTypeMetadataFactory();
    /// The utilities are borrowed and may be null.
    explicit SqlCTypeMetadataFactory(SqlCDataTypeUtilities* utilities);
    virtual ~SqlCTypeMetadataFactory();

    /// New metadata for the C type, owned by the caller. Unknown codes raise
    /// InvalidArgumentException (KL_ERR_INVALID_ARG_PARAM).
    AutoPtr<SqlCTypeMetadata> CreateNewSqlCTypeMetadata(std::int16_t cType);

    /// Clears the type flags and applies the defaults of the metadata's C type.
    void ResetTypeDefaults(SqlCTypeMetadata* metadata);

    void SetupIntervalMetadata(SqlCTypeMetadata* metadata);
    void SetupIntervalSecondsMetadata(SqlCTypeMetadata* metadata);

    EncodingType GetCCharEncoding() const { return m_cCharEncoding; }
    void SetCCharEncoding(EncodingType encoding) { m_cCharEncoding = encoding; }

    /// The stored utilities, null included.
    SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() const { return m_utilities; }
    void SetSqlCDataTypeUtilities(SqlCDataTypeUtilities* utilities) { m_utilities = utilities; }

protected:
    /// Hook for driver-defined C types; the base declines (false).
    virtual bool ResetCustomTypeDefaults(SqlCTypeMetadata* metadata);
    /// Hook for driver-defined C types; the base raises InvalidOperationException.
    virtual AutoPtr<SqlCTypeMetadata> CreateNewCustomSqlCTypeMetadata(std::int16_t cType);

private:
    EncodingType m_cCharEncoding;
    SqlCDataTypeUtilities* m_utilities;
};

} // namespace Support
} // namespace Kelvra

#endif
