#ifndef KELVRA_DSI_PROCEDURESRESULTADAPTER_H
#define KELVRA_DSI_PROCEDURESRESULTADAPTER_H

#include "dsi/dataengine/adapters/ConvertingResultAdapter.h"

namespace Kelvra {
namespace DSI {

/// The OLE DB form of procedures (kind 11): the procedure type counted from 1 (ODBC's 0
/// unknown, 1 procedure, 2 function become 1, 2, 3); the columns stay the
/// inner result's.
class ProceduresResultAdapter : public ConvertingResultAdapter
{
public:
    ProceduresResultAdapter();
};

} // namespace DSI
} // namespace Kelvra

#endif
