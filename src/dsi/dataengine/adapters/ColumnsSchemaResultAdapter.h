#ifndef KELVRA_DSI_COLUMNSSCHEMARESULTADAPTER_H
#define KELVRA_DSI_COLUMNSSCHEMARESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of columns (kind 5): OLE DB type codes instead of SQL types, a bit for
/// nullability and unsigned positions and lengths.
class ColumnsSchemaResultAdapter : public ConvertingResultAdapter
{
public:
    ColumnsSchemaResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
