#ifndef KELVRA_DSI_FOREIGNKEYSRESULTADAPTER_H
#define KELVRA_DSI_FOREIGNKEYSRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of foreign keys (kind 7): the update and delete rules by name (NULL for
/// a rule OLE DB has no name for) and an unsigned ordinal.
class ForeignKeysResultAdapter : public ConvertingResultAdapter
{
public:
    ForeignKeysResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
