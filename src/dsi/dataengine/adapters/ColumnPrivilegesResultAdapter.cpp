#include "dsi/dataengine/adapters/ColumnPrivilegesResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ColumnPrivilegesResultAdapter::ConvertedColumn kColumns[] = {
    {9, "IS_GRANTABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO, 9}};

} // namespace

ColumnPrivilegesResultAdapter::ColumnPrivilegesResultAdapter()
    : ConvertingResultAdapter(kColumns, sizeof(kColumns) / sizeof(kColumns[0]))
{
}

} // namespace DSI
} // namespace Kelvra
