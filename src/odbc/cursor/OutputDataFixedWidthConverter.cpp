#include "odbc/cursor/OutputDataFixedWidthConverter.h"

#include "dsi/core/IConnection.h"
#include "odbc/cursor/FixedWidthCellConverter.h"
#include "odbc/cursor/OutputParamAdaptor.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"

namespace Kelvra {
namespace ODBC {

OutputDataFixedWidthConverter::OutputDataFixedWidthConverter(DSI::IConnection& connection,
                                                             std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                                                             DiagManager* diagMgr) :
    OutputDataConverter(connection, std::move(adaptor), diagMgr),
    m_target(nullptr),
    m_cType(0)
{
}

OutputDataFixedWidthConverter::~OutputDataFixedWidthConverter()
{
}

std::unique_ptr<OutputDataFixedWidthConverter> OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(
    DSI::IConnection& connection, DiagManager* diagMgr, uint16_t parameter, Support::SqlData* sqlData)
{
    std::unique_ptr<OutputDataSourceAdaptor> adaptor(new OutputParamAdaptor(sqlData, parameter));
    return std::unique_ptr<OutputDataFixedWidthConverter>(
        new OutputDataFixedWidthConverter(connection, std::move(adaptor), diagMgr));
}

void OutputDataFixedWidthConverter::SetTarget(Support::SqlCData* target)
{
    m_sqlToCConverter.reset(m_connection.GetSqlConverterFactory()
                                ->CreateNewSqlToCConverter(*m_adaptor->GetSqlData(), *target, m_diagMgr)
                                .Detach());
    m_target = target;
    m_cType = target->GetMetadata()->GetSqlCType();
}

void OutputDataFixedWidthConverter::ConvertFixedWidthType(int64_t* length, int64_t* indicator, int64_t row)
{
    if (m_sqlToCConverter == nullptr)
    {
        throw ODBCInternalException(Support::kelvra_wstring("InvalidSrcData"));
    }
    m_row = static_cast<uint64_t>(row);
    Support::SqlData* data = m_adaptor->GetData(0, -1);
    FixedWidthCellConverter::ConvertValue(*m_sqlToCConverter, *data, *m_target, m_diagMgr, length, indicator,
                                          m_column, row);
}

void OutputDataFixedWidthConverter::Clear()
{
    m_sqlToCConverter.reset();
}

} // namespace ODBC
} // namespace Kelvra
