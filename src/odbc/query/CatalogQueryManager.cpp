#include "odbc/query/CatalogQueryManager.h"

#include "dsi/results/IResult.h"
#include "odbc/cursor/Cursor.h"
#include "odbc/diagnostics/ODBCInternalException.h"

namespace Kelvra {
namespace ODBC {

CatalogQueryManager::CatalogQueryManager(std::unique_ptr<DSI::IResult> result, Statement& statement) :
    QueryManager(statement), m_result(std::move(result))
{
}

CatalogQueryManager::~CatalogQueryManager()
{
    try
    {
        CloseCursor();
    }
    catch (...)
    {
        m_cursor.reset();
    }
    m_result.reset();
}

QueryExecutor* CatalogQueryManager::GetQueryExecutor()
{
    throw ODBCInternalException(Support::kelvra_wstring("NoQueryExecutor"));
}

} // namespace ODBC
} // namespace Kelvra
