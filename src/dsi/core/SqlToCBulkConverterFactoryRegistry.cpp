#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"

#include "dsi/core/ISqlToCBulkConverterFactory.h"

#include <atomic>

namespace Kelvra {
namespace DSI {

namespace {

std::atomic<SqlToCBulkConverterFactoryRegistry::Maker> s_maker{nullptr};

class FactoryWithoutConverters : public ISqlToCBulkConverterFactory
{
public:
    Support::AutoPtr<Support::ISqlToCBulkConverter> Create(const Support::SqlTypeMetadata&,
                                                           const Support::SqlCTypeMetadata&,
                                                           Support::IWarningListener&) const override
    {
        return Support::AutoPtr<Support::ISqlToCBulkConverter>();
    }
};

} // namespace

void SqlToCBulkConverterFactoryRegistry::Register(Maker maker)
{
    s_maker.store(maker);
}

SqlToCBulkConverterFactoryRegistry::Maker SqlToCBulkConverterFactoryRegistry::GetMaker()
{
    return s_maker.load();
}

ISqlToCBulkConverterFactory* SqlToCBulkConverterFactoryRegistry::GetFactoryWithoutConverters()
{
    static FactoryWithoutConverters s_factory;
    return &s_factory;
}

} // namespace DSI
} // namespace Kelvra
