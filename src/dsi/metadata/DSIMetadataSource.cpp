#include "dsi/metadata/DSIMetadataSource.h"

#include "dsi/results/DSIErrorThrower.h"

#include <limits>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIMetadataSource::DSIMetadataSource(const DSIMetadataRestrictions& restrictions) : m_restrictions(restrictions)
{
}

DSIMetadataSource::~DSIMetadataSource()
{
}

void DSIMetadataSource::GetCustomColumns(std::vector<DSICustomMetadataColumn*>&)
{
}

bool DSIMetadataSource::GetCustomMetadata(uint16_t, SqlData*, int64_t, int64_t)
{
    DSIErrorThrower::Throw("FuncNotSupported");
}

uint64_t DSIMetadataSource::GetRowCount()
{
    return std::numeric_limits<uint64_t>::max();
}

void DSIMetadataSource::GetOverriddenColumnMetadata(AutoValueMap<DSIOutputMetadataColumnTag, SqlTypeMetadata>&,
                                                    AutoValueMap<DSIOutputMetadataColumnTag, DSIColumnMetadata>&) const
{
}

void DSIMetadataSource::PassdownFilters(std::vector<DSIMetadataFilter*>&)
{
}

} // namespace DSI
} // namespace Kelvra
