#ifndef KELVRA_DSI_DSICONNECTIONFACTORIES_H
#define KELVRA_DSI_DSICONNECTIONFACTORIES_H

namespace Kelvra {
namespace Support {
class SqlDataFactory;
class SqlTypeMetadataFactory;
} // namespace Support

namespace DSI {

class IConnection;

/// The type-metadata and value-holder factories that catalog objects made for a
/// connection use: the connection's own, or the process-wide ones when no
/// connection is given (a driver testing values of its own before any connect).
class DSIConnectionFactories
{
public:
    static Kelvra::Support::SqlTypeMetadataFactory& GetSqlTypeMetadataFactory(IConnection* connection);
    static Kelvra::Support::SqlDataFactory& GetSqlDataFactory(IConnection* connection);
};

} // namespace DSI
} // namespace Kelvra

#endif
