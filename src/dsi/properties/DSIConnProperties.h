#ifndef KELVRA_DSI_DSICONNPROPERTIES_H
#define KELVRA_DSI_DSICONNPROPERTIES_H

#include "dsi/properties/DSIConnPropertyKey.h"

#include <cstddef>
#include <map>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The process-wide translation from ODBC connection attributes and SQLGetInfo
/// information types to connection property keys, and the list of the keys an
/// ODBC connection copies and reports. Built at load time, read-only after.
class DSIConnProperties
{
public:
    static const DSIConnProperties& GetInstance();

    /// True, with `key` set, when the attribute maps to a property; `key` is
    /// left alone otherwise.
    bool MapConnAttrKeyToDSIConnPropKey(int attribute, DSIConnPropertyKey& key) const;
    /// The same over the information types.
    bool MapConnInfoKeyToDSIConnPropKey(int infoType, DSIConnPropertyKey& key) const;

    /// DSI_CONN_ACCESSIBLE_PROCEDURES to DSI_CONN_RESERVED_166 and DSI_CONN_DRIVER_NAME
    /// to DSI_CONN_TRANSLATE_OPTION, in ascending order.
    const std::vector<DSIConnPropertyKey>& GetPropertyList() const { return m_propertyKeys; }

    std::size_t GetAttrMapSize() const { return m_attrMap.size(); }
    std::size_t GetInfoMapSize() const { return m_infoMap.size(); }

private:
    DSIConnProperties();

    void InitializeAttrMap();
    void InitializeInfoMap();
    void InitializePropertyKeyList();

    std::map<int, DSIConnPropertyKey> m_attrMap;
    std::map<int, DSIConnPropertyKey> m_infoMap;
    std::vector<DSIConnPropertyKey> m_propertyKeys;

    static const DSIConnProperties s_instance;
};

} // namespace DSI
} // namespace Kelvra

#endif
