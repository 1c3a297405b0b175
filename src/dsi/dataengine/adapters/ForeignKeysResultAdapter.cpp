#include "dsi/dataengine/adapters/ForeignKeysResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

const uint16_t updateRuleColumnNum = 13;
const uint16_t deleteRuleColumnNum = 14;

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ForeignKeysResultAdapter::ConvertedColumn kForeignKeysColumns[] = {
    {12, "ORDINAL", SQL_INTEGER, true, 0, ConvertingResultAdapter::CELL_INTEGER, 12},
    {updateRuleColumnNum, "UPDATE_RULE", SQL_WVARCHAR, false, 1, ConvertingResultAdapter::CELL_RULE_NAME,
     updateRuleColumnNum},
    {deleteRuleColumnNum, "DELETE_RULE", SQL_WVARCHAR, false, 1, ConvertingResultAdapter::CELL_RULE_NAME,
     deleteRuleColumnNum}};

} // namespace

ForeignKeysResultAdapter::ForeignKeysResultAdapter()
    : ConvertingResultAdapter(kForeignKeysColumns, std::size(kForeignKeysColumns))
{
}

} // namespace DSI
} // namespace Kelvra
