/*
 * Builds result columns from plain test descriptions. Add creates type metadata through the
 * factory, overrides the sizes the test set, fills the descriptive metadata, joins both into a
 * column and appends it to the list, so columns stand in the order of the Add calls.
 */
#include "testlib/dsi/ScriptedColumns.h"

#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIResultSetColumn.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"

namespace Kelvra {
namespace Testing {

using namespace Kelvra::Support;

ScriptedColumns::ScriptedColumns(SqlTypeMetadataFactory* factory) :
    m_factory(factory != nullptr ? factory : &SqlTypeMetadataFactory::GetProcessWide()),
    m_columns(new DSI::DSIResultSetColumns(true))
{
}

ScriptedColumns& ScriptedColumns::Add(const ScriptedColumn& column)
{
    AutoPtr<SqlTypeMetadata> metadata(m_factory->CreateNewSqlTypeMetadata(column.sqlType, column.isUnsigned,
                                                                          TDW_BUFFER_OWNED));
    // Zero means not given, so the factory's default length stays.
    if (column.length != 0)
    {
        metadata->SetLengthOrIntervalPrecision(column.length);
    }
    if (column.precision >= 0)
    {
        metadata->SetPrecision(column.precision);
    }
    // Zero is a real scale and is applied; a negative value, such as the default -1, keeps the
    // type's own.
    if (column.scale >= 0)
    {
        metadata->SetScale(column.scale);
    }
    AutoPtr<DSI::DSIColumnMetadata> columnMetadata(new DSI::DSIColumnMetadata());
    columnMetadata->name = kelvra_wstring(column.name);
    columnMetadata->label = kelvra_wstring(column.label.empty() ? column.name : column.label);
    columnMetadata->tableName = kelvra_wstring(column.tableName);
    columnMetadata->schemaName = kelvra_wstring(column.schemaName);
    columnMetadata->catalogName = kelvra_wstring(column.catalogName);
    // Stays 0 when the test gave no length, even though the type metadata then keeps its default.
    columnMetadata->columnLength = column.length;
    columnMetadata->unnamed = column.unnamed;
    columnMetadata->nullable = column.nullable;
    columnMetadata->searchable = column.searchable;
    columnMetadata->updatable = column.updatable;
    columnMetadata->autoUnique = column.autoUnique;
    columnMetadata->caseSensitive = column.caseSensitive;
    AutoPtr<DSI::IColumn> made(new DSI::DSIResultSetColumn(metadata, columnMetadata));
    m_columns->AddColumn(made);
    return *this;
}

} // namespace Testing
} // namespace Kelvra
