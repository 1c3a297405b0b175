#ifndef KELVRA_ODBC_ATTRIBUTES_DSISTATEMENTVALUE_H
#define KELVRA_ODBC_ATTRIBUTES_DSISTATEMENTVALUE_H

#include "dsi/properties/DSIStmtPropertyKey.h"
#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {
class IStatement;
}

namespace ODBC {

/// What a DSI statement keeps of a value asked for one of its statement
/// attributes: the statement's own answer, asked the same way for a
/// statement's attribute and for a default set on its connection, so that
/// neither reports success for a value the statement would not keep.
class DSIStatementValue
{
public:
    /// Null when the statement takes `value` as it is; otherwise the value it
    /// keeps instead, owned by the caller (the caller reports 01S02). HY024
    /// "InvalidAttrVal" when it offers none, or when the attribute admits no
    /// substitute.
    static Support::AttributeData* FindSubstitute(DSI::IStatement& statement, int32_t attribute,
                                                  DSI::DSIStmtPropertyKey key, Support::AttributeData* value);
};

} // namespace ODBC
} // namespace Kelvra

#endif
