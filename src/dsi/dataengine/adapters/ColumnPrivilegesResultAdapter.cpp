#include "dsi/dataengine/adapters/ColumnPrivilegesResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ColumnPrivilegesResultAdapter::ConvertedColumn kColumnPrivilegesColumns[] = {
    {9, "IS_GRANTABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO, 9}};

} // namespace

ColumnPrivilegesResultAdapter::ColumnPrivilegesResultAdapter()
    : ConvertingResultAdapter(kColumnPrivilegesColumns, std::size(kColumnPrivilegesColumns))
{
}

} // namespace DSI
} // namespace Kelvra
