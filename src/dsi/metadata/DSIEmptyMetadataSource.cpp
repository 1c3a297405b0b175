#include "dsi/metadata/DSIEmptyMetadataSource.h"

#include "support/types/SqlData.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIEmptyMetadataSource::DSIEmptyMetadataSource(const DSIMetadataRestrictions& restrictions)
    : DSIMetadataSource(restrictions)
{
}

DSIEmptyMetadataSource::~DSIEmptyMetadataSource()
{
}

void DSIEmptyMetadataSource::CloseCursor()
{
}

bool DSIEmptyMetadataSource::GetMetadata(DSIOutputMetadataColumnTag, SqlData* data, int64_t, int64_t)
{
    data->SetNull(true);
    return false;
}

bool DSIEmptyMetadataSource::Move(DSIDirection, int64_t)
{
    return false;
}

} // namespace DSI
} // namespace Kelvra
