#include "odbc/statement/StatementUtilities.h"

#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "dsi/core/IEnvironment.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "odbc/connection/Connection.h"
#include "odbc/driver/Driver.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

bool Is(const std::vector<Variant>& arguments, size_t index, const char* text)
{
    if (index >= arguments.size())
    {
        return false;
    }
    const kelvra_wstring& value = arguments[index].GetWStringValue();
    return !value.IsNull() && value == kelvra_wstring(text);
}

} // namespace

CatalogFunctionId StatementUtilities::CheckForSQLTablesSpecialCases(CatalogFunctionId id,
                                                                    const std::vector<Variant>& arguments,
                                                                    bool metadataId)
{
    if (id != CATALOG_TABLES || metadataId)
    {
        return id;
    }
    if (Is(arguments, 0, "%") && Is(arguments, 1, "") && Is(arguments, 2, ""))
    {
        return CATALOG_TABLES_CATALOGS;
    }
    if (Is(arguments, 0, "") && Is(arguments, 1, "%") && Is(arguments, 2, ""))
    {
        return CATALOG_TABLES_SCHEMAS;
    }
    if (Is(arguments, 0, "") && Is(arguments, 1, "") && Is(arguments, 2, "") && Is(arguments, 3, "%"))
    {
        return CATALOG_TABLES_TABLE_TYPES;
    }
    return id;
}

bool StatementUtilities::ColumnSizeReturnsBinaryPrecisionForApproxNum(DSI::IConnection& connection)
{
    DSI::IDriver* driver = connection.GetParentEnvironment()->GetParentDriver();
    const AttributeData* value = driver->GetProperty(DSI::DSI_DRIVER_APPROX_NUMERIC_BINARY_PRECISION);
    uint64_t number = 1;
    if (value != nullptr && !DSI::DSIAttributeValues::TryGetUnsigned(*value, number))
    {
        number = 1;
    }
    return number == 1;
}

int64_t StatementUtilities::GetDriverNumber(Statement& statement, DSI::DSIDriverPropertyKey key, int64_t fallback)
{
    DSI::IDriver* driver = statement.GetConnection().GetParentEnvironment().GetDriver().GetDSIDriver();
    if (driver == nullptr)
    {
        return fallback;
    }
    try
    {
        int64_t value = fallback;
        const AttributeData* property = driver->GetProperty(key);
        return property != nullptr && DSI::DSIAttributeValues::TryGetSigned(*property, value) ? value : fallback;
    }
    catch (const ErrorException&)
    {
        return fallback;
    }
}

} // namespace ODBC
} // namespace Kelvra
