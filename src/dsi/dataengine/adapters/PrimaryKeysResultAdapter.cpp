#include "dsi/dataengine/adapters/PrimaryKeysResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const PrimaryKeysResultAdapter::ConvertedColumn kPrimaryKeysColumns[] = {
    {6, "ORDINAL", SQL_INTEGER, true, 0, ConvertingResultAdapter::CELL_INTEGER, 6}};

} // namespace

PrimaryKeysResultAdapter::PrimaryKeysResultAdapter()
    : ConvertingResultAdapter(kPrimaryKeysColumns, std::size(kPrimaryKeysColumns))
{
}

} // namespace DSI
} // namespace Kelvra
