/*
 * Maps a catalog kind to a newly allocated adapter, which still has no inner result when it is
 * returned. Most kinds ignore the arguments. For the type list, the first two arguments become
 * restrictions, each passed as a flag and a value so that an absent restriction stays distinct
 * from a zero or false one.
 */
#include "dsi/dataengine/adapters/SchemaResultAdapterFactory.h"

#include "dsi/dataengine/adapters/ColumnPrivilegesResultAdapter.h"
#include "dsi/dataengine/adapters/ColumnsSchemaResultAdapter.h"
#include "dsi/dataengine/adapters/ForeignKeysResultAdapter.h"
#include "dsi/dataengine/adapters/PrimaryKeysResultAdapter.h"
#include "dsi/dataengine/adapters/ProcedureColumnsResultAdapter.h"
#include "dsi/dataengine/adapters/ProceduresResultAdapter.h"
#include "dsi/dataengine/adapters/ProviderTypesResultAdapter.h"
#include "dsi/dataengine/adapters/TablePrivilegesResultAdapter.h"

namespace Kelvra {
namespace DSI {

using Support::Variant;

namespace {

// The size test comes first, so a list that is too short counts as not given and is not indexed
// out of range.
bool IsGiven(const std::vector<Variant>& arguments, size_t index)
{
    return index < arguments.size() && arguments[index].GetValueType() != Support::VARIANT_NULL;
}

} // namespace

SchemaResultAdapter* SchemaResultAdapterFactory::Create(DSIMetadataTableID tableId,
                                                        const std::vector<Variant>& arguments)
{
    switch (tableId)
    {
    case DSI_TABLE_PRIVILEGES_METADATA:
        return new TablePrivilegesResultAdapter();
    case DSI_COLUMNS_METADATA:
        return new ColumnsSchemaResultAdapter();
    case DSI_COLUMN_PRIVILEGES_METADATA:
        return new ColumnPrivilegesResultAdapter();
    case DSI_FOREIGN_KEYS_METADATA:
        return new ForeignKeysResultAdapter();
    case DSI_PRIMARY_KEYS_METADATA:
        return new PrimaryKeysResultAdapter();
    case DSI_PROCEDURES_METADATA:
        return new ProceduresResultAdapter();
    case DSI_PROCEDURE_COLUMNS_METADATA:
        return new ProcedureColumnsResultAdapter();
    case DSI_TYPE_INFO_METADATA:
    {
        const bool hasDataType = IsGiven(arguments, 0);
        const bool hasBestMatch = IsGiven(arguments, 1);
        // Values are read only when given; otherwise 0 or false fills the place and the flag tells
        // the adapter to disregard it. With a null first argument and false as the second, this
        // passes (false, 0, true, false): any type code, but only rows that are not best matches.
        return new ProviderTypesResultAdapter(hasDataType, hasDataType ? arguments[0].GetUInt16Value() : 0,
                                              hasBestMatch, hasBestMatch && arguments[1].GetBoolValue());
    }
    default:
        return nullptr;
    }
}

} // namespace DSI
} // namespace Kelvra
