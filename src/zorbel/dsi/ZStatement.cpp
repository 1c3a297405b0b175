#include "zorbel/dsi/ZStatement.h"

#include "zorbel/dsi/ZDataEngine.h"

namespace ZorbelODBC {

ZStatement::ZStatement(Kelvra::DSI::IConnection* connection, zorbel::Interface* engineInterface) :
    Kelvra::DSI::DSIStatement(connection, true),
    m_interface(engineInterface)
{
}

ZStatement::~ZStatement()
{
}

Kelvra::DSI::IDataEngine* ZStatement::CreateDataEngine()
{
    return new ZDataEngine(this, m_interface);
}

} // namespace ZorbelODBC
