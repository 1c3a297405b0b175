#include "odbc/attributes/DSIStatementValue.h"

#include "dsi/core/IStatement.h"
#include "odbc/attributes/StatementAttributesInfo.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

AttributeData* DSIStatementValue::FindSubstitute(DSI::IStatement& statement, int32_t attribute,
                                                 DSI::DSIStmtPropertyKey key, AttributeData* value)
{
    if (statement.IsValueSupported(key, value))
    {
        return nullptr;
    }
    AttributeData* similar = StatementAttributesInfo::s_instance.IsModifiableAttribute(attribute)
                                 ? statement.GetNewSimilarValue(key, value)
                                 : nullptr;
    if (similar == nullptr)
    {
        throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
    }
    return similar;
}

} // namespace ODBC
} // namespace Kelvra
