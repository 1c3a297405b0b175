#ifndef ZORBEL_DSI_ZSTATEMENT_H
#define ZORBEL_DSI_ZSTATEMENT_H

#include "dsi/core/DSIStatement.h"

namespace zorbel {
class Interface;
}

namespace ZorbelODBC {

/// The service driver's statement: the framework's statement with the data
/// engine of the service.
class ZStatement : public Kelvra::DSI::DSIStatement
{
public:
    /// The engine interface is the connection's; it outlives the statement.
    ZStatement(Kelvra::DSI::IConnection* connection, zorbel::Interface* engineInterface);
    ~ZStatement() override;

    /// A new data engine of this statement, owned by the caller.
    Kelvra::DSI::IDataEngine* CreateDataEngine() override;

private:
    zorbel::Interface* m_interface;
};

} // namespace ZorbelODBC

#endif
