#ifndef KELVRA_DSI_DSIENVPROPERTIES_H
#define KELVRA_DSI_DSIENVPROPERTIES_H

#include "dsi/properties/DSIEnvPropertyKey.h"

#include <map>

namespace Kelvra {
namespace DSI {

/// The process-wide translation of environment attributes and the environment's
/// SQLGetInfo information types to environment property keys.
class DSIEnvProperties
{
public:
    static const DSIEnvProperties& GetInstance();

    /// True, with `key` set, when the attribute is mapped; `key` is left alone otherwise.
    bool MapEnvAttrKeyToDSIEnvPropKey(int attribute, DSIEnvPropertyKey& key) const;
    /// The same over the information types.
    bool MapEnvInfoKeyToDSIEnvPropKey(int infoType, DSIEnvPropertyKey& key) const;

private:
    DSIEnvProperties();

    std::map<int, DSIEnvPropertyKey> m_attrMap;
    std::map<int, DSIEnvPropertyKey> m_infoMap;

    static const DSIEnvProperties s_instance;
};

} // namespace DSI
} // namespace Kelvra

#endif
