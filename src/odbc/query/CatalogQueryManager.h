#ifndef KELVRA_ODBC_QUERY_CATALOGQUERYMANAGER_H
#define KELVRA_ODBC_QUERY_CATALOGQUERYMANAGER_H

#include "odbc/query/QueryManager.h"

#include <memory>

namespace Kelvra {
namespace ODBC {

/// The query manager of one catalog function's result, which it owns. It has
/// no executor, no parameters and nothing to cancel.
class CatalogQueryManager : public QueryManager
{
public:
    /// Takes the result over.
    CatalogQueryManager(std::unique_ptr<DSI::IResult> result, Statement& statement);
    /// Closes the cursor before the result goes.
    ~CatalogQueryManager() override;

    /// An internal error: a catalog result has no executor.
    QueryExecutor* GetQueryExecutor() override;
    DSI::IResult* GetCurrentResult() override { return m_result.get(); }

protected:
    void DoCancelOperation(bool) override {}

private:
    std::unique_ptr<DSI::IResult> m_result;
};

} // namespace ODBC
} // namespace Kelvra

#endif
