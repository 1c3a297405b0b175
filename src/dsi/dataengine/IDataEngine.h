#ifndef KELVRA_DSI_IDATAENGINE_H
#define KELVRA_DSI_IDATAENGINE_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/Variant.h"

#include <vector>

namespace Kelvra {
namespace DSI {

class IQueryExecutor;
class IResult;

/// A statement's factory of query executors and catalog results. The ODBC
/// statement makes a fresh engine for each preparation or catalog call.
class IDataEngine
{
public:
    virtual ~IDataEngine() {}

    /// The catalog result of kind tableId for the catalog function's arguments (one
    /// Variant per argument, a null Variant for an absent one); owned by the caller.
    /// escapeChar answers SQL_SEARCH_PATTERN_ESCAPE, identifierQuote
    /// SQL_IDENTIFIER_QUOTE_CHAR; metadataId is SQL_ATTR_METADATA_ID.
    virtual IResult* MakeNewMetadataResult(DSIMetadataTableID tableId,
                                           const std::vector<Kelvra::Support::Variant>& arguments,
                                           const Kelvra::Support::kelvra_wstring& escapeChar,
                                           const Kelvra::Support::kelvra_wstring& identifierQuote,
                                           bool metadataId) = 0;

    /// A new query executor for the SQL text, owned by the caller.
    virtual IQueryExecutor* Prepare(const Kelvra::Support::kelvra_wstring& sql) = 0;

    /// Marks the coming preparation as part of a direct execution.
    virtual void SetDirectExecute() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
