#ifndef KELVRA_ODBC_CONNECTION_CONNECTIONATTRIBUTESINFO_H
#define KELVRA_ODBC_CONNECTION_CONNECTIONATTRIBUTESINFO_H

#include "support/settings/AttributeData.h"

#include <cstdint>
#include <map>
#include <set>

namespace Kelvra {
namespace ODBC {

/// The standard connection attributes: their value kinds, which are
/// read-only, and which the ODBC layer keeps itself instead of handing them
/// to the DSI connection. Constant after load.
class ConnectionAttributesInfo
{
public:
    bool IsConnectionAttribute(int32_t attribute) const { return m_types.count(attribute) != 0; }
    bool IsReadOnlyAttribute(int32_t attribute) const { return m_readOnly.count(attribute) != 0; }
    /// Kept by the ODBC layer (asynchronous execution, metadata id, reset,
    /// asynchronous connection functions).
    bool IsNonDSIAttribute(int32_t attribute) const { return m_stored.count(attribute) != 0; }
    /// HY000 "UnknownAttribute" outside the table.
    Support::AttributeType GetAttributeType(int32_t attribute) const;

    static const ConnectionAttributesInfo s_instance;

private:
    ConnectionAttributesInfo();

    std::map<int32_t, Support::AttributeType> m_types;
    std::set<int32_t> m_readOnly;
    std::set<int32_t> m_stored;
};

} // namespace ODBC
} // namespace Kelvra

#endif
