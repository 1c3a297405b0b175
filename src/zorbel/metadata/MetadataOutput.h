#ifndef ZORBEL_METADATA_METADATAOUTPUT_H
#define ZORBEL_METADATA_METADATAOUTPUT_H

#include "dsi/metadata/DSIMetadataSource.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {
class SqlData;
}
} // namespace Kelvra

namespace zorbel {
class CatalogMetadata;
}

namespace ZorbelODBC {

/// How the catalog sources hand out one cell: names as wide text, numbers in
/// the width of the output column's own type, and nulls.
class MetadataOutput
{
public:
    /// The UTF-8 name as wide text, from the byte offset, at most maxSize
    /// bytes; true when more remains.
    static bool Text(const std::string& text, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize);
    /// The number in the column's width (16, 32 or 64 bits).
    static bool Number(int64_t value, Kelvra::Support::SqlData* data);
    static bool Null(Kelvra::Support::SqlData* data);
    /// The restriction of the tag as UTF-8 text, the name as it stands (the
    /// framework passes only names, never patterns); false when the call gave none.
    static bool Restriction(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                            Kelvra::DSI::DSIOutputMetadataColumnTag tag, std::string& text);

    /// What the call's catalog restriction leaves to list.
    enum CatalogChoice
    {
        /// Every catalog: no restriction, or an empty one on an engine without
        /// catalogs (all its objects are the objects without a catalog).
        ANY_CATALOG,
        /// The catalog of the given name.
        NAMED_CATALOG,
        /// No object: an empty catalog on an engine with catalogs, where every
        /// object has one.
        NO_CATALOG
    };
    static CatalogChoice Catalog(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                                 const zorbel::CatalogMetadata& metadata, std::string& name);
    /// Raises "InvalidColumnNum" with the tag's number.
    [[noreturn]] static void RaiseBadTag(Kelvra::DSI::DSIOutputMetadataColumnTag tag);
};

} // namespace ZorbelODBC

#endif
