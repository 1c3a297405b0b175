#include "odbc/cursor/OutputDataConverter.h"

#include "odbc/diagnostics/DataWarningOrError.h"

#include <sql.h>

namespace Kelvra {
namespace ODBC {

OutputDataConverter::OutputDataConverter(DSI::IConnection& connection, std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                                         DiagManager* diagMgr) :
    m_connection(connection),
    m_adaptor(std::move(adaptor)),
    m_diagMgr(diagMgr),
    m_row(0),
    m_column(m_adaptor->GetColumn())
{
}

OutputDataConverter::~OutputDataConverter()
{
}

void OutputDataConverter::SetTargetNull(int64_t* indicator)
{
    if (indicator == nullptr)
    {
        throw DataWarningOrError(true, Support::DIAG_INDICATOR_VAR_REQUIRED, Support::kelvra_wstring("NullIndPtrNotSupplied"),
                                 static_cast<long long>(m_row), m_column);
    }
    *indicator = SQL_NULL_DATA;
}

} // namespace ODBC
} // namespace Kelvra
