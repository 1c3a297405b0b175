#include "odbc/cursor/OutputParamAdaptor.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/types/SqlData.h"

namespace Kelvra {
namespace ODBC {

OutputParamAdaptor::OutputParamAdaptor(Support::SqlData* data, uint16_t parameter) :
    OutputDataSourceAdaptor(data, parameter)
{
}

Support::SqlData* OutputParamAdaptor::GetData(int64_t, int64_t)
{
    if (!m_hasMoreData)
    {
        throw ODBCInternalException(Support::kelvra_wstring("NoMoreDataToGet"));
    }
    m_hasMoreData = false;
    return m_sqlData;
}

void OutputParamAdaptor::ResetSqlData(Support::SqlData* data)
{
    m_sqlData = data;
    m_metadata = data == nullptr ? nullptr : data->GetMetadata();
    m_hasMoreData = true;
}

} // namespace ODBC
} // namespace Kelvra
