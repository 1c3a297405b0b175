#include "odbc/exports/CatalogArguments.h"

#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/environment/Environment.h"
#include "odbc/environment/EnvironmentAttributes.h"
#include "odbc/parameters/CatalogFunctionUtilities.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "odbc/utilities/MalformedTextException.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/settings/AttributeData.h"
#include "support/text/EncodingInfo.h"
#include "support/text/StrictTextDecoder.h"

#include <sqlext.h>

#include <functional>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

kelvra_wstring Empty()
{
    return kelvra_wstring(' ', 0);
}

// A value its keeper may not have: absent and unreadable read as null.
const AttributeData* ReadQuietly(const std::function<AttributeData*()>& read)
{
    try
    {
        return read();
    }
    catch (const ErrorException&)
    {
        return nullptr;
    }
}

kelvra_wstring TextOf(const AttributeData* value)
{
    if (value == nullptr || value->GetType() != ATTR_WSTRING || value->GetWStringValue() == nullptr)
    {
        return kelvra_wstring();
    }
    return *value->GetWStringValue();
}

// A name read whole, or refused naming its argument: cut at a NUL or with
// U+FFFD in it, it would look another object up.
kelvra_wstring ReadName(const std::function<kelvra_wstring()>& read, const char* argument)
{
    kelvra_wstring name;
    try
    {
        name = read();
    }
    catch (const MalformedTextException& fault)
    {
        const std::vector<kelvra_wstring> where{
            kelvra_wstring(argument), kelvra_wstring(EncodingInfo::GetEncodingName(fault.GetEncoding())),
            NumberConverter::ConvertUIntNativeToWString(fault.GetFaultCharacter() + 1)};
        throw ErrorException(DIAG_INVALID_CHAR_VAL_FOR_CAST, ODBC_ERROR, kelvra_wstring("CatalogArgNotText"), where, -1,
                             -1);
    }
    const long long nul = StrictTextDecoder::FindNul(name);
    if (nul >= 0)
    {
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("CatalogArgNul"),
                             std::vector<kelvra_wstring>{kelvra_wstring(argument),
                                                         NumberConverter::ConvertInt64ToWString(nul + 1)},
                             -1, -1);
    }
    return name.IsNull() ? Empty() : name;
}

} // namespace

kelvra_wstring CatalogArguments::AnsiName(const void* text, SQLSMALLINT length, EncodingType encoding,
                                          const char* argument)
{
    if (text == nullptr)
    {
        return kelvra_wstring();
    }
    return ReadName([&]() { return KelvraWStringHelper::ReadSQLCHARText(text, length, encoding); }, argument);
}

kelvra_wstring CatalogArguments::WideName(const void* text, SQLSMALLINT length, const char* argument)
{
    if (text == nullptr)
    {
        return kelvra_wstring();
    }
    return ReadName([&]() { return KelvraWStringHelper::ReadSQLWCHARText(text, length); }, argument);
}

void CatalogArguments::AddName(const kelvra_wstring& name, std::vector<Variant>& arguments)
{
    arguments.push_back(Variant(name));
}

bool CatalogArguments::EscapesForTables(Statement& statement)
{
    Environment& environment = statement.GetParentConnection().GetParentEnvironment();
    const AttributeData* version =
        ReadQuietly([&environment]() { return environment.GetAttributes()->GetAttribute(SQL_ATTR_ODBC_VERSION); });
    return version == nullptr || version->GetInt32Value() != SQL_OV_ODBC2;
}

kelvra_wstring CatalogArguments::GetCurrentCatalog(Statement& statement, bool escape)
{
    // A connection whose attributes cannot be read has no current catalog to
    // stand in for the argument.
    try
    {
        return CatalogFunctionUtilities::GetCurrentCatalog(&statement, escape);
    }
    catch (const ErrorException&)
    {
        return kelvra_wstring();
    }
}

void CatalogArguments::AddCatalogParameter(Statement& statement, const kelvra_wstring& catalog, bool escape,
                                           std::vector<Variant>& arguments)
{
    if (!catalog.IsNull())
    {
        arguments.push_back(Variant(catalog));
        return;
    }
    const kelvra_wstring supported = TextOf(statement.GetParentConnection().GetInfo(SQL_CATALOG_NAME));
    const AttributeData* metadataId =
        ReadQuietly([&statement]() { return statement.GetAttributes().GetAttribute(SQL_ATTR_METADATA_ID); });
    const bool namesAreIdentifiers = metadataId != nullptr && metadataId->GetUIntNativeValue() == SQL_TRUE;
    if (!supported.IsNull() && supported == kelvra_wstring("Y") && !namesAreIdentifiers)
    {
        arguments.push_back(Variant(GetCurrentCatalog(statement, escape)));
        return;
    }
    arguments.push_back(Variant(catalog));
}

} // namespace ODBC
} // namespace Kelvra
