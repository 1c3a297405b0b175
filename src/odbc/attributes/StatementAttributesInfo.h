#ifndef KELVRA_ODBC_ATTRIBUTES_STATEMENTATTRIBUTESINFO_H
#define KELVRA_ODBC_ATTRIBUTES_STATEMENTATTRIBUTESINFO_H

#include "support/settings/AttributeData.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Kelvra {
namespace ODBC {

/// The standard statement attributes: each one's value kind and classes
/// (kept by the ODBC layer, a DSI statement property, read-only, a field of a
/// descriptor header, a descriptor handle, modifiable), and the values the
/// ODBC-layer attributes accept. Constant after load; also consulted for
/// statement attributes set on a connection.
class StatementAttributesInfo
{
public:
    bool IsStatementAttribute(int32_t attribute) const { return m_types.count(attribute) != 0; }
    /// HY000 "UnknownAttribute" outside the table.
    Support::AttributeType GetAttributeType(int32_t attribute) const;
    bool IsODBCOnlyAttribute(int32_t attribute) const { return m_odbcOnly.count(attribute) != 0; }
    bool IsDSIOnlyAttribute(int32_t attribute) const { return m_dsiOnly.count(attribute) != 0; }
    bool IsReadOnlyAttribute(int32_t attribute) const { return m_readOnly.count(attribute) != 0; }
    bool IsDescriptorHeaderAttribute(int32_t attribute) const { return m_descriptorHeader.count(attribute) != 0; }
    bool IsDescriptorHandleAttribute(int32_t attribute) const { return m_descriptorHandle.count(attribute) != 0; }
    bool IsModifiableAttribute(int32_t attribute) const { return m_modifiable.count(attribute) != 0; }
    const std::vector<int32_t>& GetODBCOnlyAttributes() const { return m_odbcOnlyList; }
    const std::vector<int32_t>& GetDSIOnlyAttributes() const { return m_dsiOnlyList; }

    /// The values an attribute accepts, read as an unsigned native integer:
    /// the flags 0 or 1, forward-only cursors, read-only concurrency,
    /// insensitive cursors, no bookmarks and no scrolling; anything for the rest.
    static bool IsValueSupported(int32_t attribute, const Support::AttributeData& value);

    static const StatementAttributesInfo s_instance;

private:
    StatementAttributesInfo();

    std::map<int32_t, Support::AttributeType> m_types;
    std::set<int32_t> m_odbcOnly;
    std::set<int32_t> m_dsiOnly;
    std::set<int32_t> m_readOnly;
    std::set<int32_t> m_descriptorHeader;
    std::set<int32_t> m_descriptorHandle;
    std::set<int32_t> m_modifiable;
    std::vector<int32_t> m_odbcOnlyList;
    std::vector<int32_t> m_dsiOnlyList;
};

} // namespace ODBC
} // namespace Kelvra

#endif
