#ifndef KELVRA_DSI_DSIMETADATARESTRICTIONGENERATOR_H
#define KELVRA_DSI_DSIMETADATARESTRICTIONGENERATOR_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "dsi/metadata/DSIMetadataTableID.h"
#include "support/settings/Variant.h"

#include <vector>

namespace Kelvra {
namespace DSI {

class DSIMetadataFilter;
class IDMetadataFilter;
class OAMetadataFilter;
class PVMetadataFilter;
class SmallIntMetadataFilter;
class VLMetadataFilter;

/// Fills the restriction map that a driver's metadata source receives from the
/// catalog call's filters and arguments. When the framework filters rows itself,
/// the map holds only names a source can look up as they stand: a pattern's one
/// name when its wildcards are all escaped (the escapes taken out), an identifier
/// only when it matches case-sensitively, every ordinary argument; wildcard
/// patterns and table-type lists stay out (the source could not use them to fetch
/// fewer rows without applying them). Otherwise every argument goes in as given
/// for the source to apply.
class DSIMetadataRestrictionGenerator
{
public:
    /// Binds the map (not owned).
    DSIMetadataRestrictionGenerator(DSIMetadataRestrictions& restrictions, bool frameworkFilters);

    void PopulateDSIInputFilterMap(DSIMetadataTableID tableId, const std::vector<Kelvra::Support::Variant>& arguments,
                                   const std::vector<DSIMetadataFilter*>& filters);

    /// One per filter class, called back by the filter's Accept. A null filter is
    /// refused with "InvalidFilterInMetadataRestrictionGenerator".
    void Visit(const IDMetadataFilter* filter);
    void Visit(const OAMetadataFilter* filter);
    void Visit(const PVMetadataFilter* filter);
    void Visit(const SmallIntMetadataFilter* filter);
    void Visit(const VLMetadataFilter* filter);
    void Visit(const DSIMetadataFilter* filter);

private:
    void Store(DSIOutputMetadataColumnTag tag, const Kelvra::Support::kelvra_wstring& value);
    void StoreUInt16Argument(DSIOutputMetadataColumnTag tag, const std::vector<Kelvra::Support::Variant>& arguments,
                             size_t index);

    DSIMetadataRestrictions& m_restrictions;
    bool m_frameworkFilters;
};

} // namespace DSI
} // namespace Kelvra

#endif
