#ifndef KELVRA_DSI_COLUMNPRIVILEGESRESULTADAPTER_H
#define KELVRA_DSI_COLUMNPRIVILEGESRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of column privileges (kind 6): whether a privilege may be granted on, as
/// a bit instead of "YES"/"NO".
class ColumnPrivilegesResultAdapter : public ConvertingResultAdapter
{
public:
    ColumnPrivilegesResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
