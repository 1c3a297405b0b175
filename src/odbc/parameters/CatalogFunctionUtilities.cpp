#include "odbc/parameters/CatalogFunctionUtilities.h"

#include "dsi/properties/DSIPropertyUtilities.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

#include <unicode/utf16.h>

#include <algorithm>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void Raise(DiagState state, const char* key)
{
    throw ErrorException(state, ODBC_ERROR, kelvra_wstring(key), -1, -1);
}

[[noreturn]] void RaiseInvalidId()
{
    throw ODBCInternalException(kelvra_wstring("InvalidCatalogFuncID"));
}

const Variant& Argument(const std::vector<Variant>& arguments, size_t position)
{
    static const Variant none;
    return position < arguments.size() ? arguments[position] : none;
}

const kelvra_wstring& Name(const std::vector<Variant>& arguments, size_t position)
{
    return Argument(arguments, position).GetWStringValue();
}

bool IsInfoText(Connection& connection, uint16_t infoType, const char* text)
{
    const AttributeData* value = connection.GetInfo(infoType);
    return value != nullptr && value->GetType() == ATTR_WSTRING && *value->GetWStringValue() == kelvra_wstring(text);
}

uint32_t InfoNumber(Connection& connection, uint16_t infoType)
{
    const AttributeData* value = connection.GetInfo(infoType);
    if (value == nullptr)
    {
        return 0;
    }
    try
    {
        return value->GetUInt32Value();
    }
    catch (const ErrorException&)
    {
        return static_cast<uint32_t>(value->GetIntNativeValue());
    }
}

kelvra_wstring SearchPatternEscape(Connection& connection)
{
    const AttributeData* value = connection.GetInfo(SQL_SEARCH_PATTERN_ESCAPE);
    return value != nullptr && value->GetType() == ATTR_WSTRING ? *value->GetWStringValue() : kelvra_wstring("");
}

void CheckInvalidUseOfNullPointerForCatalogName(Statement* statement, const kelvra_wstring& name,
                                                bool identifierFlag)
{
    if (identifierFlag && name.IsNull() && IsInfoText(statement->GetConnection(), SQL_CATALOG_NAME, "Y"))
    {
        Raise(DIAG_INVALID_NULL_PTR, "InvalidNullCatalogName");
    }
}

void CheckInvalidUseOfNullPointerForSchemaName(Statement* statement, const kelvra_wstring& name, bool identifierFlag)
{
    if (identifierFlag && name.IsNull() &&
        DSI::DSIPropertyUtilities::HasSchemaSupport(statement->GetConnection().GetDSIConnection()))
    {
        Raise(DIAG_INVALID_NULL_PTR, "InvalidNullSchemaName");
    }
}

void CheckRequired(const kelvra_wstring& name, const char* key)
{
    if (name.IsNull())
    {
        Raise(DIAG_INVALID_NULL_PTR, key);
    }
}

void CheckLength(Statement* statement, int32_t length, uint16_t maximumInfo, const char* key)
{
    const uint32_t maximum = InfoNumber(statement->GetConnection(), maximumInfo);
    if (maximum != 0 && length > 0 && static_cast<uint32_t>(length) > maximum)
    {
        Raise(DIAG_INVALID_STR_OR_BUFFER_LENGTH, key);
    }
}

// SQLGetInfo's name lengths count characters: a surrogate pair is one.
int32_t LengthOf(const kelvra_wstring& name)
{
    return name.IsNull() ? 0 : name.GetLengthInCodePoints();
}

bool IsLowSurrogateAfterHigh(const UChar* units, int32_t i)
{
    return i > 0 && U16_IS_TRAIL(units[i]) && U16_IS_LEAD(units[i - 1]);
}

void CheckInvalidCatalogNameLength(Statement* statement, const kelvra_wstring& name)
{
    CheckLength(statement, LengthOf(name), SQL_MAX_CATALOG_NAME_LEN, "CatalogNameTooLong");
}

void CheckInvalidSchemaNameLength(Statement* statement, const kelvra_wstring& name)
{
    CheckLength(statement, LengthOf(name), SQL_MAX_SCHEMA_NAME_LEN, "SchemaNameTooLong");
}

void CheckInvalidTableNameLength(Statement* statement, const kelvra_wstring& name, CatalogFunctionId id,
                                 bool identifierFlag)
{
    Connection& connection = statement->GetConnection();
    const bool pattern = (id == CATALOG_TABLES || id == CATALOG_TABLE_PRIVILEGES || id == CATALOG_COLUMNS) &&
                         !identifierFlag && InfoNumber(connection, SQL_MAX_TABLE_NAME_LEN) != 0 && !name.IsNull();
    const int32_t length =
        pattern ? CatalogFunctionUtilities::GetActualLength(name, SearchPatternEscape(connection)) : LengthOf(name);
    CheckLength(statement, length, SQL_MAX_TABLE_NAME_LEN, "TableNameTooLong");
}

void CheckInvalidProcedureNameLength(Statement* statement, const kelvra_wstring& name)
{
    CheckLength(statement, LengthOf(name), SQL_MAX_PROCEDURE_NAME_LEN, "ProcNameTooLong");
}

void CheckInvalidColumnNameLength(Statement* statement, const kelvra_wstring& name)
{
    CheckLength(statement, LengthOf(name), SQL_MAX_COLUMN_NAME_LEN, "ColumnNameTooLong");
}

/// Null catalog on argument `catalog`, with the flag null schema on the next.
void CheckCatalogAndSchemaNulls(Statement* statement, const std::vector<Variant>& arguments, size_t catalog,
                                bool identifierFlag)
{
    CheckInvalidUseOfNullPointerForCatalogName(statement, Name(arguments, catalog), identifierFlag);
    CheckInvalidUseOfNullPointerForSchemaName(statement, Name(arguments, catalog + 1), identifierFlag);
}

void CheckCatalogAndSchemaLengths(Statement* statement, const std::vector<Variant>& arguments, size_t catalog)
{
    CheckInvalidCatalogNameLength(statement, Name(arguments, catalog));
    CheckInvalidSchemaNameLength(statement, Name(arguments, catalog + 1));
}

bool AsksForNone(const kelvra_wstring& name)
{
    return name.IsNull() || name.GetLength() == 0 || name == kelvra_wstring("%");
}

void CheckCatalogSpecifiedButNotSupported(Statement* statement, const kelvra_wstring& name)
{
    if (!AsksForNone(name) && IsInfoText(statement->GetConnection(), SQL_CATALOG_NAME, "N"))
    {
        Raise(DIAG_OPTL_FEAT_NOT_IMPLD, "CatalogNameNotSupported");
    }
}

void CheckSchemaSpecifiedButNotSupported(Statement* statement, const kelvra_wstring& name)
{
    if (!AsksForNone(name) && InfoNumber(statement->GetConnection(), SQL_SCHEMA_USAGE) == 0)
    {
        Raise(DIAG_OPTL_FEAT_NOT_IMPLD, "SchemaNotSupported");
    }
}

SQLULEN StatementAttribute(Statement* statement, int32_t attribute)
{
    SQLULEN value = 0;
    statement->GetAttributes().GetAttribute(attribute, &value, sizeof value, nullptr);
    return value;
}

void CheckBookmarksNotSupportedForCursorType(Statement* statement)
{
    if (StatementAttribute(statement, SQL_ATTR_USE_BOOKMARKS) == SQL_UB_VARIABLE &&
        StatementAttribute(statement, SQL_ATTR_CURSOR_TYPE) == SQL_CURSOR_FORWARD_ONLY)
    {
        Raise(DIAG_OPTL_FEAT_NOT_IMPLD, "BookmarkNotSupportedForCursorType");
    }
}

} // namespace

int32_t CatalogFunctionUtilities::GetActualLength(const kelvra_wstring& pattern, const kelvra_wstring& escape)
{
    if (escape.IsNull() || escape.GetLength() != 1)
    {
        Raise(DIAG_INVALID_ESC_CHAR, "InvalidArgumentValue");
    }
    const UChar escapeUnit = escape.GetConstBuffer()[0];
    const UChar* units = pattern.GetConstBuffer();
    const int32_t count = pattern.IsNull() ? 0 : pattern.GetLength();
    int32_t length = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const UChar unit = units[i];
        if (IsLowSurrogateAfterHigh(units, i))
        {
            continue;
        }
        if (unit == escapeUnit)
        {
            if (i + 1 < count && (units[i + 1] == escapeUnit || units[i + 1] == u'%' || units[i + 1] == u'_'))
            {
                ++i;
            }
            ++length;
        }
        else if (unit != u'%')
        {
            ++length;
        }
    }
    return length;
}

void CatalogFunctionUtilities::ValidateParametersForCatalogFunction(Statement* statement, CatalogFunctionId id,
                                                                    const std::vector<Variant>& arguments,
                                                                    bool identifierFlag)
{
    switch (id)
    {
    case CATALOG_TABLES:
    case CATALOG_TABLES_CATALOGS:
    case CATALOG_TABLES_SCHEMAS:
    case CATALOG_TABLES_TABLE_TYPES:
    case CATALOG_TABLE_PRIVILEGES:
    case CATALOG_COLUMNS:
    case CATALOG_COLUMN_PRIVILEGES:
    case CATALOG_PRIMARY_KEYS:
    case CATALOG_STATISTICS:
    {
        CheckCatalogAndSchemaNulls(statement, arguments, 0, identifierFlag);
        const bool alwaysRequired =
            id == CATALOG_COLUMN_PRIVILEGES || id == CATALOG_PRIMARY_KEYS || id == CATALOG_STATISTICS;
        if (identifierFlag || alwaysRequired)
        {
            CheckRequired(Name(arguments, 2), "InvalidNullTableName");
        }
        const bool hasColumn = id == CATALOG_COLUMNS || id == CATALOG_COLUMN_PRIVILEGES;
        if (hasColumn && identifierFlag)
        {
            CheckRequired(Name(arguments, 3), "InvalidNullColumnName");
        }
        CheckCatalogAndSchemaLengths(statement, arguments, 0);
        CheckInvalidTableNameLength(statement, Name(arguments, 2), id, identifierFlag);
        if (hasColumn)
        {
            CheckInvalidColumnNameLength(statement, Name(arguments, 3));
        }
        return;
    }
    case CATALOG_FOREIGN_KEYS:
        CheckInvalidUseOfNullPointerForCatalogName(statement, Name(arguments, 0), identifierFlag);
        if (identifierFlag)
        {
            CheckInvalidUseOfNullPointerForSchemaName(statement, Name(arguments, 1), identifierFlag);
            CheckRequired(Name(arguments, 2), "InvalidNullTableName");
            CheckRequired(Name(arguments, 5), "InvalidNullTableName");
        }
        else if (Name(arguments, 2).IsNull() && Name(arguments, 5).IsNull())
        {
            Raise(DIAG_INVALID_NULL_PTR, "InvalidNullTableName");
        }
        CheckCatalogAndSchemaLengths(statement, arguments, 0);
        CheckInvalidTableNameLength(statement, Name(arguments, 2), id, identifierFlag);
        CheckCatalogAndSchemaNulls(statement, arguments, 3, identifierFlag);
        CheckCatalogAndSchemaLengths(statement, arguments, 3);
        CheckInvalidTableNameLength(statement, Name(arguments, 5), id, identifierFlag);
        return;
    case CATALOG_SPECIAL_COLUMNS:
        CheckCatalogAndSchemaNulls(statement, arguments, 1, identifierFlag);
        CheckRequired(Name(arguments, 3), "InvalidNullTableName");
        CheckCatalogAndSchemaLengths(statement, arguments, 1);
        CheckInvalidTableNameLength(statement, Name(arguments, 3), id, identifierFlag);
        return;
    case CATALOG_PROCEDURES:
    case CATALOG_PROCEDURE_COLUMNS:
        CheckCatalogAndSchemaNulls(statement, arguments, 0, identifierFlag);
        if (identifierFlag)
        {
            CheckRequired(Name(arguments, 2), "InvalidNullProcName");
            if (id == CATALOG_PROCEDURE_COLUMNS)
            {
                CheckRequired(Name(arguments, 3), "InvalidNullColumnName");
            }
        }
        CheckCatalogAndSchemaLengths(statement, arguments, 0);
        CheckInvalidProcedureNameLength(statement, Name(arguments, 2));
        if (id == CATALOG_PROCEDURE_COLUMNS)
        {
            CheckInvalidColumnNameLength(statement, Name(arguments, 3));
        }
        return;
    case CATALOG_TYPE_INFO:
        return;
    default:
        RaiseInvalidId();
    }
}

void CatalogFunctionUtilities::CheckOptionalFeaturesSupportedForCatalogFunction(Statement* statement,
                                                                                CatalogFunctionId id,
                                                                                const std::vector<Variant>& arguments)
{
    switch (id)
    {
    case CATALOG_FOREIGN_KEYS:
        CheckCatalogSpecifiedButNotSupported(statement, Name(arguments, 0));
        CheckSchemaSpecifiedButNotSupported(statement, Name(arguments, 1));
        CheckCatalogSpecifiedButNotSupported(statement, Name(arguments, 3));
        CheckSchemaSpecifiedButNotSupported(statement, Name(arguments, 4));
        break;
    case CATALOG_SPECIAL_COLUMNS:
        CheckCatalogSpecifiedButNotSupported(statement, Name(arguments, 1));
        CheckSchemaSpecifiedButNotSupported(statement, Name(arguments, 2));
        break;
    case CATALOG_TYPE_INFO:
        break;
    default:
        if (id < CATALOG_TABLES || id > CATALOG_TYPE_INFO)
        {
            RaiseInvalidId();
        }
        CheckCatalogSpecifiedButNotSupported(statement, Name(arguments, 0));
        CheckSchemaSpecifiedButNotSupported(statement, Name(arguments, 1));
        break;
    }
    CheckBookmarksNotSupportedForCursorType(statement);
}

kelvra_wstring CatalogFunctionUtilities::GetCurrentCatalog(Statement* statement, bool escapeSearchPatterns)
{
    Connection& connection = statement->GetConnection();
    const AttributeData* value = connection.GetAttributes()->GetAttribute(SQL_ATTR_CURRENT_CATALOG);
    if (value == nullptr || value->GetType() != ATTR_WSTRING || value->GetWStringValue()->IsNull() ||
        value->GetWStringValue()->GetLength() == 0)
    {
        return kelvra_wstring();
    }
    const kelvra_wstring& catalog = *value->GetWStringValue();
    if (!escapeSearchPatterns)
    {
        return catalog;
    }
    const kelvra_wstring escape = SearchPatternEscape(connection);
    if (escape.IsNull() || escape.GetLength() == 0)
    {
        return catalog;
    }
    // One pass that escapes the escape, "%" and "_" alike: the escapes it adds
    // are never escaped again.
    const UChar* units = catalog.GetConstBuffer();
    const std::u16string escapeUnits(escape.GetConstBuffer(), escape.GetConstBuffer() + escape.GetLength());
    std::u16string escaped;
    const int32_t count = catalog.GetLength();
    const int32_t escapeLength = static_cast<int32_t>(escapeUnits.size());
    for (int32_t i = 0; i < count; ++i)
    {
        if (count - i >= escapeLength && std::equal(escapeUnits.begin(), escapeUnits.end(), units + i))
        {
            escaped += escapeUnits + escapeUnits;
            i += escapeLength - 1;
        }
        else if (units[i] == u'%' || units[i] == u'_')
        {
            escaped += escapeUnits;
            escaped += static_cast<char16_t>(units[i]);
        }
        else
        {
            escaped += static_cast<char16_t>(units[i]);
        }
    }
    kelvra_wstring result("");
    UChar* buffer = result.GetWritableBuffer(static_cast<int>(escaped.size() * 2));
    std::copy(escaped.begin(), escaped.end(), buffer);
    result.ReleaseWritableBuffer(static_cast<int>(escaped.size() * 2));
    return result;
}

} // namespace ODBC
} // namespace Kelvra
