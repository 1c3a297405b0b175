#include "odbc/cursor/OutputDataSourceAdaptor.h"

#include "support/types/SqlData.h"

namespace Kelvra {
namespace ODBC {

OutputDataSourceAdaptor::OutputDataSourceAdaptor(Support::SqlData* data, uint16_t column) :
    m_sqlData(data),
    m_metadata(data == nullptr ? nullptr : data->GetMetadata()),
    m_column(column),
    m_hasMoreData(true)
{
}

OutputDataSourceAdaptor::~OutputDataSourceAdaptor()
{
}

} // namespace ODBC
} // namespace Kelvra
