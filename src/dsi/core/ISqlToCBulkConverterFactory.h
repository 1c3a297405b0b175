#ifndef KELVRA_DSI_ISQLTOCBULKCONVERTERFACTORY_H
#define KELVRA_DSI_ISQLTOCBULKCONVERTERFACTORY_H

namespace Kelvra {
namespace DSI {

class IConnection;

/// A connection's maker of column-wise SQL-to-C converters for bulk fetches.
class ISqlToCBulkConverterFactory
{
public:
    virtual ~ISqlToCBulkConverterFactory() {}
};

/// Makes the bulk converter factory of a connection (owned by the caller).
/// Defined by the bulk-conversion component, resolved when the driver is linked.
ISqlToCBulkConverterFactory* MakeSqlToCBulkConverterFactory(IConnection* connection);

} // namespace DSI
} // namespace Kelvra

#endif
