#include "driver/DriverLibrary.h"

#include "dsi/bulk/DSISqlToCBulkConverterFactory.h"
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"

namespace Kelvra {
namespace Driver {

void DriverLibrary::Register()
{
    DSI::SqlToCBulkConverterFactoryRegistry::Register(
        &DSI::DSISqlToCBulkConverterFactory<DSI::Impl::DefaultSqlToCBulkBuilderFuncGenerator>::Make);
}

namespace {

// Runs when the library is loaded.
struct LoadTimeRegistration
{
    LoadTimeRegistration() { DriverLibrary::Register(); }
};

const LoadTimeRegistration s_registration;

} // namespace

} // namespace Driver
} // namespace Kelvra
