#include "odbc/exports/AttributeKinds.h"

#include "odbc/attributes/Attributes.h"
#include "odbc/attributes/StatementAttributesInfo.h"
#include "odbc/connection/Connection.h"
#include "odbc/connection/ConnectionAttributes.h"
#include "odbc/connection/ConnectionAttributesInfo.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void ThrowUnknownAttribute(int32_t attribute)
{
    throw ErrorException(DIAG_INVALID_ATTR_OPT_IDENT, ODBC_ERROR, OdbcErrInvalidAttrIdent,
                         std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt32ToWString(attribute)), -1, -1);
}

} // namespace

AttributeType AttributeKinds::OfConnectionAttribute(Connection& connection, int32_t attribute)
{
    if (ConnectionAttributesInfo::s_instance.IsConnectionAttribute(attribute))
    {
        return ConnectionAttributesInfo::s_instance.GetAttributeType(attribute);
    }
    // A statement attribute set on the connection, as ODBC 2 applications do
    // (and driver managers for SQLSetConnectOption): the connection decides
    // what it takes, for both forms alike.
    if (StatementAttributesInfo::s_instance.IsStatementAttribute(attribute))
    {
        return StatementAttributesInfo::s_instance.GetAttributeType(attribute);
    }
    ConnectionAttributes* attributes = connection.GetAttributes();
    if (attributes != nullptr && attributes->IsCustomAttribute(attribute))
    {
        return attributes->GetCustomAttributeType(attribute);
    }
    ThrowUnknownAttribute(attribute);
}

AttributeType AttributeKinds::OfStatementAttribute(Statement& statement, int32_t attribute)
{
    if (StatementAttributesInfo::s_instance.IsStatementAttribute(attribute))
    {
        return StatementAttributesInfo::s_instance.GetAttributeType(attribute);
    }
    StatementAttributes& attributes = statement.GetAttributes();
    if (attributes.IsCustomAttribute(attribute))
    {
        return attributes.GetCustomAttributeType(attribute);
    }
    ThrowUnknownAttribute(attribute);
}

} // namespace ODBC
} // namespace Kelvra
