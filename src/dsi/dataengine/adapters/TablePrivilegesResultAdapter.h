#ifndef KELVRA_DSI_TABLEPRIVILEGESRESULTADAPTER_H
#define KELVRA_DSI_TABLEPRIVILEGESRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of table privileges (kind 4): whether a privilege may be granted on, as a
/// bit instead of "YES"/"NO".
class TablePrivilegesResultAdapter : public ConvertingResultAdapter
{
public:
    TablePrivilegesResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
