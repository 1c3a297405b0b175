#ifndef KELVRA_DSI_DSICOLUMNMETADATA_H
#define KELVRA_DSI_DSICOLUMNMETADATA_H

#include "dsi/collation/ICollation.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/SharedPtr.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The descriptive attributes of a column. A driver sets the public fields after
/// construction.
class DSIColumnMetadata
{
public:
    /// An empty collation takes (and retains) the process-wide default.
    explicit DSIColumnMetadata(Kelvra::Support::SharedPtr<ICollation> collation =
                                   Kelvra::Support::SharedPtr<ICollation>());
    DSIColumnMetadata(const DSIColumnMetadata& other) = default;
    DSIColumnMetadata& operator=(const DSIColumnMetadata& other) = default;
    virtual ~DSIColumnMetadata();

    /// A new reference to the process-wide default collation (the binary collation
    /// from load time, unless replaced).
    static Kelvra::Support::SharedPtr<ICollation> GetDefaultCollation();

    /// Replaces the process-wide default; metadata built later takes the new one,
    /// existing metadata keeps its own.
    static void SetDefaultCollation(Kelvra::Support::SharedPtr<ICollation> collation);

    Kelvra::Support::SharedPtr<ICollation> collation;
    /// Starts as the null string, not the empty string.
    Kelvra::Support::kelvra_wstring label;
    Kelvra::Support::kelvra_wstring name;
    Kelvra::Support::kelvra_wstring tableName;
    Kelvra::Support::kelvra_wstring schemaName;
    Kelvra::Support::kelvra_wstring catalogName;
    int32_t nullable;
    int32_t searchable;
    int32_t updatable;
    int32_t collatingCoercibility;
    /// The declared length (in characters) of a character or binary column.
    uint32_t columnLength;
    bool autoUnique;
    bool caseSensitive;
    bool unnamed;
    bool sortable;
};

} // namespace DSI
} // namespace Kelvra

#endif
