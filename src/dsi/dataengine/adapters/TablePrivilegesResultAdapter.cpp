#include "dsi/dataengine/adapters/TablePrivilegesResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const TablePrivilegesResultAdapter::ConvertedColumn kTablePrivilegesColumns[] = {
    {6, "IS_GRANTABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO, 6}};

} // namespace

TablePrivilegesResultAdapter::TablePrivilegesResultAdapter()
    : ConvertingResultAdapter(kTablePrivilegesColumns, std::size(kTablePrivilegesColumns))
{
}

} // namespace DSI
} // namespace Kelvra
