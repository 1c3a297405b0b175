#include "odbc/cursor/ResultSetAdaptor.h"

#include "dsi/core/IConnection.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"

namespace Kelvra {
namespace ODBC {

ResultSetAdaptor::ResultSetAdaptor(DSI::IConnection& connection, DSI::IResult* result, uint16_t columnIndex) :
    OutputDataSourceAdaptor(MakeValue(connection, result, columnIndex), static_cast<uint16_t>(columnIndex + 1)),
    m_ownedData(m_sqlData),
    m_result(result),
    m_columnIndex(columnIndex)
{
}

ResultSetAdaptor::~ResultSetAdaptor()
{
}

Support::SqlData* ResultSetAdaptor::MakeValue(DSI::IConnection& connection, DSI::IResult* result,
                                              uint16_t columnIndex)
{
    Support::SqlTypeMetadata* metadata = result->GetSelectColumns()->GetColumn(columnIndex)->GetMetadata();
    return connection.GetSqlDataFactory()->CreateNewSqlData(metadata);
}

Support::SqlData* ResultSetAdaptor::GetData(int64_t offset, int64_t maxSize)
{
    m_sqlData->SetNull(false);
    m_hasMoreData = m_result->RetrieveData(m_columnIndex, m_sqlData, offset, maxSize);
    return m_sqlData;
}

void ResultSetAdaptor::ResetSqlData(Support::SqlData*)
{
    throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
}

} // namespace ODBC
} // namespace Kelvra
