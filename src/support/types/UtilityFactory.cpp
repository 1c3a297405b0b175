#include "support/types/UtilityFactory.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"

#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Raised for a service whose class the type layer does not provide yet (the
// converter factory and the data factory); its operation then makes it.
[[noreturn]] void RaiseNotAvailable(const char* operation, int line)
{
    std::vector<kelvra_wstring> parameters;
    parameters.push_back(kelvra_wstring(operation));
    parameters.push_back(kelvra_wstring(__FILE__));
    parameters.push_back(kelvra_wstring(std::to_string(line)));
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), parameters));
}

}  // namespace

UtilityFactory::UtilityFactory()
{
}

UtilityFactory::~UtilityFactory()
{
}

SqlConverterFactory* UtilityFactory::CreateSqlConverterFactory()
{
    RaiseNotAvailable("CreateSqlConverterFactory", __LINE__);
}

SqlDataFactory* UtilityFactory::CreateSqlDataFactory()
{
    RaiseNotAvailable("CreateSqlDataFactory", __LINE__);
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
