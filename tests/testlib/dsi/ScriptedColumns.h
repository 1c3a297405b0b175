#ifndef KELVRA_TESTLIB_DSI_SCRIPTEDCOLUMNS_H
#define KELVRA_TESTLIB_DSI_SCRIPTEDCOLUMNS_H

#include "dsi/results/DSIResultSetColumns.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kelvra {
namespace Support {
class SqlTypeMetadataFactory;
} // namespace Support

namespace Testing {

/// One result column of a test: its SQL type with the type's defaults, the
/// sizes a test gives it, and its names and flags.
struct ScriptedColumn
{
    int16_t sqlType = 0;
    std::string name;
    /// Characters of a character type, bytes of a binary type; 0 keeps the default.
    uint32_t length = 0;
    /// -1 keeps the type's default.
    int16_t precision = -1;
    int16_t scale = -1;
    bool isUnsigned = false;
    bool unnamed = false;
    int32_t nullable = 1;
    int32_t searchable = 3;
    int32_t updatable = 2;
    bool autoUnique = false;
    bool caseSensitive = false;
    std::string label;
    std::string tableName;
    std::string schemaName;
    std::string catalogName;

    ScriptedColumn(int16_t type, std::string columnName) : sqlType(type), name(std::move(columnName)) {}
    ScriptedColumn& Length(uint32_t value) { length = value; return *this; }
    ScriptedColumn& Precision(int16_t value) { precision = value; return *this; }
    ScriptedColumn& Scale(int16_t value) { scale = value; return *this; }
    ScriptedColumn& Unsigned() { isUnsigned = true; return *this; }
    ScriptedColumn& Unnamed() { unnamed = true; return *this; }
    ScriptedColumn& Nullable(int32_t value) { nullable = value; return *this; }
    ScriptedColumn& Label(std::string value) { label = std::move(value); return *this; }
    ScriptedColumn& Table(std::string table, std::string schema = "", std::string catalog = "")
    {
        tableName = std::move(table);
        schemaName = std::move(schema);
        catalogName = std::move(catalog);
        return *this;
    }
};

/// The columns of a scripted result, as the data store describes them to the
/// ODBC layer (an owning DSIResultSetColumns).
class ScriptedColumns
{
public:
    /// The process-wide metadata factory unless one is given.
    explicit ScriptedColumns(Support::SqlTypeMetadataFactory* factory = nullptr);

    ScriptedColumns& Add(const ScriptedColumn& column);
    DSI::DSIResultSetColumns* Get() const { return m_columns.get(); }
    /// Hands the list over.
    DSI::DSIResultSetColumns* Release() { return m_columns.release(); }

private:
    Support::SqlTypeMetadataFactory* m_factory;
    std::unique_ptr<DSI::DSIResultSetColumns> m_columns;
};

} // namespace Testing
} // namespace Kelvra

#endif
