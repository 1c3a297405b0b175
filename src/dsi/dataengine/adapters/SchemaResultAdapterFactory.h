#ifndef KELVRA_DSI_SCHEMARESULTADAPTERFACTORY_H
#define KELVRA_DSI_SCHEMARESULTADAPTERFACTORY_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "support/settings/Variant.h"

#include <vector>

namespace Kelvra {
namespace DSI {

class SchemaResultAdapter;

/// Chooses the OLE DB adapter of a catalog result kind.
class SchemaResultAdapterFactory
{
public:
    /// A new adapter (owned by the caller), or null for a kind that OLE DB
    /// takes as it is. For the type list (kind 13) the restrictions come from
    /// the catalog call's arguments as received: the first, when not null, is
    /// the wanted OLE DB type code; the second, when not null, whether best
    /// matches are wanted.
    static SchemaResultAdapter* Create(DSIMetadataTableID tableId,
                                       const std::vector<Support::Variant>& arguments);
};

} // namespace DSI
} // namespace Kelvra

#endif
