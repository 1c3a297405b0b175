#include "dsi/metadata/DSIMetadataRestrictionGenerator.h"

#include "dsi/metadata/IDMetadataFilter.h"
#include "dsi/metadata/OAMetadataFilter.h"
#include "dsi/metadata/PVMetadataFilter.h"
#include "dsi/metadata/SmallIntMetadataFilter.h"
#include "dsi/metadata/VLMetadataFilter.h"
#include "dsi/results/DSIErrorThrower.h"
#include "support/numbers/NumberConverter.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

namespace {

void CheckFilter(const void* filter)
{
    if (filter == nullptr)
    {
        DSIErrorThrower::Throw("InvalidFilterInMetadataRestrictionGenerator");
    }
}

} // namespace

DSIMetadataRestrictionGenerator::DSIMetadataRestrictionGenerator(DSIMetadataRestrictions& restrictions,
                                                                 bool frameworkFilters)
    : m_restrictions(restrictions), m_frameworkFilters(frameworkFilters)
{
}

void DSIMetadataRestrictionGenerator::Store(DSIOutputMetadataColumnTag tag, const kelvra_wstring& value)
{
    if (!value.IsNull())
    {
        m_restrictions[tag] = value;
    }
}

void DSIMetadataRestrictionGenerator::StoreUInt16Argument(DSIOutputMetadataColumnTag tag,
                                                          const std::vector<Variant>& arguments, size_t index)
{
    // An absent argument restricts nothing.
    if (index < arguments.size() && arguments[index].GetValueType() != VARIANT_NULL)
    {
        m_restrictions[tag] = NumberConverter::ConvertUInt16ToWString(arguments[index].GetUInt16Value());
    }
}

void DSIMetadataRestrictionGenerator::PopulateDSIInputFilterMap(DSIMetadataTableID tableId,
                                                                const std::vector<Variant>& arguments,
                                                                const std::vector<DSIMetadataFilter*>& filters)
{
    for (const DSIMetadataFilter* filter : filters)
    {
        CheckFilter(filter);
        filter->Accept(this);
    }
    switch (tableId)
    {
    case DSI_SCHEMAONLY_METADATA:
        // The catalog goes in as it is, null included.
        m_restrictions[DSI_CATALOG_NAME_COLUMN_TAG] =
            arguments.empty() ? kelvra_wstring() : arguments[0].GetWStringValue();
        break;
    case DSI_SPECIAL_COLUMNS_METADATA:
        StoreUInt16Argument(DSI_IDENTIFIER_TYPE_COLUMN_TAG, arguments, 0);
        StoreUInt16Argument(DSI_SPECIAL_COLUMN_NULLABLE_COLUMN_TAG, arguments, 5);
        break;
    case DSI_STATISTICS_METADATA:
        StoreUInt16Argument(DSI_UNIQUE_COLUMN_TAG, arguments, 3);
        StoreUInt16Argument(DSI_RESERVED_COLUMN_TAG, arguments, 4);
        break;
    default:
        break;
    }
}

void DSIMetadataRestrictionGenerator::Visit(const IDMetadataFilter* filter)
{
    CheckFilter(filter);
    // An identifier that matches without regard to case names no one name a
    // source could look up (MY_SCH finds my_sch): the filter alone decides then.
    if (m_frameworkFilters && !filter->IsCaseSensitive())
    {
        return;
    }
    kelvra_wstring value;
    filter->GetStringFilterValue(value);
    Store(filter->GetTag(), value);
}

void DSIMetadataRestrictionGenerator::Visit(const OAMetadataFilter* filter)
{
    CheckFilter(filter);
    kelvra_wstring value;
    filter->GetStringFilterValue(value);
    Store(filter->GetTag(), value);
}

void DSIMetadataRestrictionGenerator::Visit(const PVMetadataFilter* filter)
{
    CheckFilter(filter);
    kelvra_wstring value;
    if (!m_frameworkFilters)
    {
        filter->GetStringFilterValue(value);
        Store(filter->GetTag(), value);
    }
    else if (filter->GetLiteral(value))
    {
        // A pattern that names one name (its wildcards escaped, if any) narrows the
        // source to that name; the filter still decides each row.
        Store(filter->GetTag(), value);
    }
}

void DSIMetadataRestrictionGenerator::Visit(const SmallIntMetadataFilter* filter)
{
    CheckFilter(filter);
    m_restrictions[filter->GetTag()] = NumberConverter::ConvertInt16ToWString(filter->GetInt16FilterValue());
}

void DSIMetadataRestrictionGenerator::Visit(const VLMetadataFilter* filter)
{
    CheckFilter(filter);
    if (!m_frameworkFilters)
    {
        kelvra_wstring value;
        filter->GetStringFilterValue(value);
        Store(filter->GetTag(), value);
    }
}

void DSIMetadataRestrictionGenerator::Visit(const DSIMetadataFilter* filter)
{
    CheckFilter(filter);
}

} // namespace DSI
} // namespace Kelvra
