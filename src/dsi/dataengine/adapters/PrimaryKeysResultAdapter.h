#ifndef KELVRA_DSI_PRIMARYKEYSRESULTADAPTER_H
#define KELVRA_DSI_PRIMARYKEYSRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of primary keys (kind 8): an unsigned ordinal.
class PrimaryKeysResultAdapter : public ConvertingResultAdapter
{
public:
    PrimaryKeysResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
