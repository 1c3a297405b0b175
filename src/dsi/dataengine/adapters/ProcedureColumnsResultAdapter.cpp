#include "dsi/dataengine/adapters/ProcedureColumnsResultAdapter.h"

#include <iterator>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Kelvra {
namespace DSI {

namespace {

const uint16_t procedureColumnsIsNullableColumnNum = 8;
const uint16_t procedureColumnsDataTypeColumnNum = 9;
const uint16_t procedureColumnsUnsignedColumnNum = 16;

// Index in the OLE DB column list, name, type, sign, nullability, rule, and the
// column read along with it.
const ProcedureColumnsResultAdapter::ConvertedColumn kProcedureColumnsColumns[] = {
    {7, "ORDINAL_POSITION", SQL_INTEGER, true, 1, ConvertingResultAdapter::CELL_INTEGER, 7},
    {procedureColumnsIsNullableColumnNum, "IS_NULLABLE", SQL_BIT, false, 0, ConvertingResultAdapter::CELL_YES_NO,
     procedureColumnsIsNullableColumnNum},
    {procedureColumnsDataTypeColumnNum, "DATA_TYPE", SQL_SMALLINT, true, 0, ConvertingResultAdapter::CELL_DBTYPE,
     procedureColumnsUnsignedColumnNum},
    {12, "CHARACTER_OCTET_LENGTH", SQL_INTEGER, true, 0, ConvertingResultAdapter::CELL_INTEGER, 12},
    {13, "NUMERIC_PRECISION", SQL_INTEGER, true, 0, ConvertingResultAdapter::CELL_INTEGER, 13}};

} // namespace

ProcedureColumnsResultAdapter::ProcedureColumnsResultAdapter()
    : ConvertingResultAdapter(kProcedureColumnsColumns, std::size(kProcedureColumnsColumns))
{
}

} // namespace DSI
} // namespace Kelvra
