#ifndef KELVRA_DSI_DSIDRIVERPROPERTIES_H
#define KELVRA_DSI_DSIDRIVERPROPERTIES_H

#include "dsi/properties/DSIDriverPropertyKey.h"

#include <cstddef>
#include <map>

namespace Kelvra {
namespace DSI {

/// The process-wide table of the SQLGetInfo information types that the driver
/// answers, and the driver property of each. Built at load time.
class DSIDriverProperties
{
public:
    static const DSIDriverProperties& GetInstance();

    /// True, with `key` set, when the information type is the driver's;
    /// `key` is left alone otherwise.
    bool MapDriverInfoKeyToDSIDriverPropKey(int infoType, DSIDriverPropertyKey& key) const;

    std::size_t GetInfoMapSize() const { return m_infoMap.size(); }

private:
    DSIDriverProperties();

    std::map<int, DSIDriverPropertyKey> m_infoMap;

    static const DSIDriverProperties s_instance;
};

} // namespace DSI
} // namespace Kelvra

#endif
