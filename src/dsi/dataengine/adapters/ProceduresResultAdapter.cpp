#include "dsi/dataengine/adapters/ProceduresResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ProceduresResultAdapter::ConvertedColumn kProceduresColumns[] = {
    {3, nullptr, SQL_SMALLINT, false, 1, ConvertingResultAdapter::CELL_PLUS_ONE, 3}};

} // namespace

ProceduresResultAdapter::ProceduresResultAdapter()
    : ConvertingResultAdapter(kProceduresColumns, std::size(kProceduresColumns))
{
}

} // namespace DSI
} // namespace Kelvra
