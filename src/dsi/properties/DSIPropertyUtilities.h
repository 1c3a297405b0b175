#ifndef KELVRA_DSI_DSIPROPERTYUTILITIES_H
#define KELVRA_DSI_DSIPROPERTYUTILITIES_H

namespace Kelvra {
namespace DSI {

class IConnection;

/// Related groups of connection properties read and written as one yes-or-no
/// capability. The tests never raise: a property that is missing or of another
/// kind is logged and answers false (IsReadOnly: true, the safe answer). The
/// setters pass on what SetProperty raises.
class DSIPropertyUtilities
{
public:
    static bool HasCatalogSupport(IConnection* connection);
    static bool HasSchemaSupport(IConnection* connection);
    static bool HasStoredProcedureSupport(IConnection* connection);
    static bool HasTransactionSupport(IConnection* connection);
    static bool IsReadOnly(IConnection* connection);

    static void SetCatalogSupport(IConnection* connection, bool supported);
    static void SetSchemaSupport(IConnection* connection, bool supported);
    static void SetStoredProcedureSupport(IConnection* connection, bool supported);
    /// The access mode is always set to read-write: the read-only state set
    /// this way lives in SQL_DATA_SOURCE_READ_ONLY alone.
    static void SetReadOnly(IConnection* connection, bool readOnly);
    static void SetTransactionSupport(IConnection* connection, unsigned int level);
};

} // namespace DSI
} // namespace Kelvra

#endif
