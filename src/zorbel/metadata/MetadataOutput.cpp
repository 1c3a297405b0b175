#include "zorbel/metadata/MetadataOutput.h"

#include "dsi/results/DSIErrorThrower.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "zorbel/ZErrors.h"
#include "zorbel/metadata/CatalogMetadata.h"

#include <sqlext.h>

#include <cstring>

namespace ZorbelODBC {

bool MetadataOutput::Text(const std::string& text, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    const Kelvra::Support::kelvra_wstring wide(reinterpret_cast<const unsigned char*>(text.data()),
                                               static_cast<int>(text.size()), Kelvra::Support::ENC_UTF_8);
    data->SetNull(false);
    return Kelvra::DSI::DSITypeUtilities::OutputWVarCharStringData(wide, data, offset, maxSize);
}

bool MetadataOutput::Number(int64_t value, Kelvra::Support::SqlData* data)
{
    data->SetNull(false);
    switch (data->GetMetadata()->GetSqlType())
    {
    case SQL_SMALLINT:
    case SQL_TINYINT:
    {
        const int16_t narrow = static_cast<int16_t>(value);
        std::memcpy(data->GetBuffer(), &narrow, sizeof narrow);
        break;
    }
    case SQL_BIGINT:
        std::memcpy(data->GetBuffer(), &value, sizeof value);
        break;
    default:
    {
        const int32_t wide = static_cast<int32_t>(value);
        std::memcpy(data->GetBuffer(), &wide, sizeof wide);
        break;
    }
    }
    return false;
}

bool MetadataOutput::Null(Kelvra::Support::SqlData* data)
{
    data->SetNull(true);
    return false;
}

bool MetadataOutput::Restriction(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                 Kelvra::DSI::DSIOutputMetadataColumnTag tag, std::string& text)
{
    Kelvra::DSI::DSIMetadataRestrictions::const_iterator found = restrictions.find(tag);
    if (found == restrictions.end())
    {
        return false;
    }
    text = zorbel::ZErrors::ToUtf8(found->second);
    return true;
}

MetadataOutput::CatalogChoice MetadataOutput::Catalog(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                                     const zorbel::CatalogMetadata& metadata, std::string& name)
{
    name.clear();
    if (!Restriction(restrictions, Kelvra::DSI::DSI_CATALOG_NAME_COLUMN_TAG, name))
    {
        return ANY_CATALOG;
    }
    if (!name.empty())
    {
        return NAMED_CATALOG;
    }
    return metadata.HasCatalogs() ? NO_CATALOG : ANY_CATALOG;
}

void MetadataOutput::RaiseBadTag(Kelvra::DSI::DSIOutputMetadataColumnTag tag)
{
    Kelvra::DSI::DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(tag));
}

} // namespace ZorbelODBC
