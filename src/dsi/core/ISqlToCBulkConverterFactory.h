#ifndef KELVRA_DSI_ISQLTOCBULKCONVERTERFACTORY_H
#define KELVRA_DSI_ISQLTOCBULKCONVERTERFACTORY_H

#include "support/conversions/bulk/ISqlToCBulkConverter.h"
#include "support/platform/AutoPtr.h"

namespace Kelvra {
namespace Support {
class IWarningListener;
class SqlCTypeMetadata;
class SqlTypeMetadata;
} // namespace Support

namespace DSI {

/// A connection's maker of bulk (column-at-a-time) SQL-to-C converters. Any thread
/// may ask at any time: the factory does not change once made.
class ISqlToCBulkConverterFactory
{
public:
    virtual ~ISqlToCBulkConverterFactory() {}

    /// A new converter, owned by the caller, from the column's SQL type to the bound
    /// buffer's C type (SQL_C_DEFAULT meaning the SQL type's default C type), set up
    /// from the two metadata, which it does not keep; empty when the pair has no bulk
    /// converter, in which case the caller converts the rows one value at a time.
    virtual Support::AutoPtr<Support::ISqlToCBulkConverter> Create(const Support::SqlTypeMetadata& sqlMetadata,
                                                                   const Support::SqlCTypeMetadata& cMetadata,
                                                                   Support::IWarningListener& warningListener) const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
