#ifndef KELVRA_DSI_PROCEDURECOLUMNSRESULTADAPTER_H
#define KELVRA_DSI_PROCEDURECOLUMNSRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of procedure columns (kind 12): OLE DB type codes instead of SQL types,
/// a bit for nullability and unsigned positions and lengths.
class ProcedureColumnsResultAdapter : public ConvertingResultAdapter
{
public:
    ProcedureColumnsResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
