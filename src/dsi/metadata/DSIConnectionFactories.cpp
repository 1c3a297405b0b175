#include "dsi/metadata/DSIConnectionFactories.h"

#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

SqlTypeMetadataFactory& DSIConnectionFactories::GetSqlTypeMetadataFactory(IConnection*)
{
    return SqlTypeMetadataFactory::GetProcessWide();
}

SqlDataFactory& DSIConnectionFactories::GetSqlDataFactory(IConnection*)
{
    static SqlDataFactory s_factory;
    return s_factory;
}

} // namespace DSI
} // namespace Kelvra
