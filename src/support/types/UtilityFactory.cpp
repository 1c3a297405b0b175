#include "support/types/UtilityFactory.h"

#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"

namespace Kelvra {
namespace Support {

UtilityFactory::UtilityFactory()
{
}

UtilityFactory::~UtilityFactory()
{
}

SqlConverterFactory* UtilityFactory::CreateSqlConverterFactory()
{
    return new SqlConverterFactory();
}

SqlDataFactory* UtilityFactory::CreateSqlDataFactory()
{
    return new SqlDataFactory();
}

SqlDataTypeUtilities* UtilityFactory::CreateSqlDataTypeUtilities()
{
    return new SqlDataTypeUtilities();
}

SqlTypeMetadataFactory* UtilityFactory::CreateSqlTypeMetadataFactory()
{
    return new SqlTypeMetadataFactory();
}

SqlCDataTypeUtilities* UtilityFactory::CreateSqlCDataTypeUtilities()
{
    return new SqlCDataTypeUtilities();
}

SqlCTypeMetadataFactory* UtilityFactory::CreateSqlCTypeMetadataFactory()
{
    return new SqlCTypeMetadataFactory();
}

UtilityFactory* CreateUtilityFactory()
{
    return new UtilityFactory();
}

}  // namespace Support
}  // namespace Kelvra
