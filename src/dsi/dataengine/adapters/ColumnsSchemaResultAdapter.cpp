#include "dsi/dataengine/adapters/ColumnsSchemaResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

const uint16_t columnsIsNullableColumnNum = 10;
const uint16_t columnsDataTypeColumnNum = 11;
const uint16_t isUnsignedColumnNum = 28;

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ColumnsSchemaResultAdapter::ConvertedColumn kColumnsSchemaColumns[] = {
    {6, "ORDINAL_POSITION", SQL_INTEGER, true, 1, ConvertingResultAdapter::CELL_INTEGER, 6},
    {columnsIsNullableColumnNum, "IS_NULLABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO,
     columnsIsNullableColumnNum},
    {columnsDataTypeColumnNum, "DATA_TYPE", SQL_SMALLINT, true, 0, ConvertingResultAdapter::CELL_DBTYPE,
     isUnsignedColumnNum},
    {14, "CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, 1, ConvertingResultAdapter::CELL_INTEGER, 14},
    {15, "NUMERIC_PRECISION", SQL_SMALLINT, true, 1, ConvertingResultAdapter::CELL_INTEGER, 15}};

} // namespace

ColumnsSchemaResultAdapter::ColumnsSchemaResultAdapter()
    : ConvertingResultAdapter(kColumnsSchemaColumns, std::size(kColumnsSchemaColumns))
{
}

} // namespace DSI
} // namespace Kelvra
