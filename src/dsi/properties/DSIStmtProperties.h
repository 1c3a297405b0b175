#ifndef KELVRA_DSI_DSISTMTPROPERTIES_H
#define KELVRA_DSI_DSISTMTPROPERTIES_H

#include "dsi/properties/DSIStmtPropertyKey.h"

#include <map>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The process-wide translation of statement attributes to statement property
/// keys, the limit keys of each limited key, and the list of the statement's keys.
class DSIStmtProperties
{
public:
    static const DSIStmtProperties& GetInstance();

    /// True, with `key` set, when the attribute is mapped; `key` is left alone otherwise.
    bool MapStmtAttrKeyToDSIStmtPropKey(int attribute, DSIStmtPropertyKey& key) const;
    /// True, with the pair set, when the key has limits; the pair is left alone otherwise.
    bool MapDSIStmtPropKeyToDSIStmtPropLimitations(DSIStmtPropertyKey key,
                                                   DSIStmtPropertyLimitKeys& limitKeys) const;

    const std::vector<DSIStmtPropertyKey>& GetPropertyList() const { return m_propertyKeys; }

private:
    DSIStmtProperties();

    void InitializeMap();
    void InitializePropertyKeyList();

    std::map<int, DSIStmtPropertyKey> m_attrMap;
    std::map<DSIStmtPropertyKey, DSIStmtPropertyLimitKeys> m_limitMap;
    std::vector<DSIStmtPropertyKey> m_propertyKeys;

    static const DSIStmtProperties s_instance;
};

} // namespace DSI
} // namespace Kelvra

#endif
