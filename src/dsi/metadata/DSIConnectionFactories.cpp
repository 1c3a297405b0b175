#include "dsi/metadata/DSIConnectionFactories.h"

#include "dsi/core/IConnection.h"

#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

SqlTypeMetadataFactory& DSIConnectionFactories::GetSqlTypeMetadataFactory(IConnection* connection)
{
    SqlTypeMetadataFactory* factory = connection != nullptr ? connection->GetSqlTypeMetadataFactory() : nullptr;
    return factory != nullptr ? *factory : SqlTypeMetadataFactory::GetProcessWide();
}

SqlDataFactory& DSIConnectionFactories::GetSqlDataFactory(IConnection* connection)
{
    SqlDataFactory* factory = connection != nullptr ? connection->GetSqlDataFactory() : nullptr;
    if (factory != nullptr)
    {
        return *factory;
    }
    static SqlDataFactory s_factory;
    return s_factory;
}

} // namespace DSI
} // namespace Kelvra
