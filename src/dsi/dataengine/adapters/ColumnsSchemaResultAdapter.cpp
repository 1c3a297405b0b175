#include "dsi/dataengine/adapters/ColumnsSchemaResultAdapter.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

const uint16_t isNullableColumnNum = 10;
const uint16_t dataTypeColumnNum = 11;
const uint16_t isUnsignedColumnNum = 28;

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ColumnsSchemaResultAdapter::ConvertedColumn kColumns[] = {
    {6, "ORDINAL_POSITION", SQL_INTEGER, true, 1, ConvertingResultAdapter::CELL_INTEGER, 6},
    {isNullableColumnNum, "IS_NULLABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO,
     isNullableColumnNum},
    {dataTypeColumnNum, "DATA_TYPE", SQL_SMALLINT, true, 0, ConvertingResultAdapter::CELL_DBTYPE,
     isUnsignedColumnNum},
    {14, "CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, 1, ConvertingResultAdapter::CELL_INTEGER, 14},
    {15, "NUMERIC_PRECISION", SQL_SMALLINT, true, 1, ConvertingResultAdapter::CELL_INTEGER, 15}};

} // namespace

ColumnsSchemaResultAdapter::ColumnsSchemaResultAdapter()
    : ConvertingResultAdapter(kColumns, sizeof(kColumns) / sizeof(kColumns[0]))
{
}

} // namespace DSI
} // namespace Kelvra
