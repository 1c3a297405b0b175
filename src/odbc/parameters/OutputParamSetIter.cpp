#include "odbc/parameters/OutputParamSetIter.h"

#include "dsi/core/IConnection.h"
#include "odbc/connection/Connection.h"
#include "odbc/cursor/OutputDataFixedWidthConverter.h"
#include "odbc/cursor/OutputDataMultipartConverter.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/descriptors/ExecuteParamSource.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/DiagManager.h"
#include "odbc/parameters/ParamValueConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

OutputParamSetIter::OutputParamSetIter(DiagManager* diagnostics, ILogger* log, AppDescriptor* apd,
                                       ImplParamDescriptor* ipd, ParameterSetStatusSet& statusSet,
                                       uint16_t paramCount) :
    m_apd(apd),
    m_parameterSet(ipd, paramCount),
    m_diagnostics(diagnostics),
    m_log(log),
    m_statusSet(statusSet),
    m_chunkCursor(statusSet),
    m_converters(paramCount + 1),
    m_isMultipart(paramCount + 1, 0),
    m_setPending(false)
{
}

OutputParamSetIter::~OutputParamSetIter()
{
}

bool OutputParamSetIter::Next()
{
    if (m_setPending)
    {
        m_setPending = false;
        try
        {
            PushOutput(m_chunkCursor.GetApplicationRow());
        }
        catch (ErrorException&)
        {
            m_statusSet.SetStatus(m_parameterSet.GetParameterSetIndex(), DSI::PARAM_SET_ERROR);
            throw;
        }
    }
    if (!m_chunkCursor.Next())
    {
        return false;
    }
    m_parameterSet.Next();
    m_setPending = true;
    return true;
}

void OutputParamSetIter::PushOutput(uint64_t row)
{
    for (size_t position = 0; position < m_parameterSet.GetSourceCount(); ++position)
    {
        PushOne(m_parameterSet.GetSource(position), row);
    }
}

void OutputParamSetIter::PushOne(ExecuteParamSource& source, uint64_t row)
{
    const uint16_t number = source.GetParameterNumber();
    AppDescriptorRecord* record = m_apd->GetRecord(number);
    if (record == nullptr)
    {
        throw ErrorException(DIAG_COUNT_FIELD_INCORRECT, ODBC_ERROR, kelvra_wstring("DescRecNotSeq"), -1, -1);
    }
    m_apd->PositionRecord(*record, row);
    const int64_t offset = record->GetRowOffset();
    SQLLEN* indicator = ParamValueConverter::AtOffset(record->GetIndicatorPtr(), offset);
    SQLLEN* length = ParamValueConverter::AtOffset(record->GetOctetLengthPtr(), offset);
    if (record->GetDataPtr() == nullptr)
    {
        if (indicator != nullptr && ParamValueConverter::ReadLength(indicator) == SQL_NULL_DATA)
        {
            return;
        }
        throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"),
                             static_cast<int64_t>(row), number);
    }
    if (indicator == nullptr && source.GetIpdRecord()->GetParameterType() == SQL_PARAM_INPUT_OUTPUT &&
        !source.WasSqlDataForOutputRequested())
    {
        return;
    }

    SqlData* value = source.GetSqlData();
    int16_t cType = record->GetConciseType();
    if (cType == SQL_C_DEFAULT)
    {
        const TypeConversionInfo& info = TypeConversionInfo::s_instance;
        cType = TypeConversionInfo::GetSqlTypeForTDWType(
            info.GetCDefaultType(info.GetTDWTypeForSqlCode(value->GetMetadata()->GetSqlType())));
    }
    DSI::IConnection& connection = *m_apd->GetParentConnection().GetDSIConnection();
    std::unique_ptr<OutputDataConverter>& slot = m_converters[number];
    const bool reused = slot != nullptr;
    if (!reused)
    {
        if (OutputDataMultipartConverter::RequiresMultipartConverter(connection, value->GetMetadata()->GetSqlType(),
                                                                     cType))
        {
            slot = OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(connection, m_diagnostics,
                                                                                         number, value);
            m_isMultipart[number] = 1;
        }
        else
        {
            std::unique_ptr<OutputDataFixedWidthConverter> fixedWidth =
                OutputDataFixedWidthConverter::MakeNewOutputParameterFixedWidthConverter(connection, m_diagnostics,
                                                                                        number, value);
            fixedWidth->SetTarget(&record->GetData());
            slot = std::move(fixedWidth);
        }
    }
    else
    {
        slot->GetAdaptor().ResetSqlData(value);
    }
    slot->SetRow(row);

    if (m_isMultipart[number] == 0)
    {
        static_cast<OutputDataFixedWidthConverter&>(*slot).ConvertFixedWidthType(length, indicator,
                                                                               static_cast<int64_t>(row));
        return;
    }
    OutputDataMultipartConverter& multipart = static_cast<OutputDataMultipartConverter&>(*slot);
    multipart.StartNewValue();
    if (multipart.GetStrategy() == nullptr || multipart.GetStrategy()->GetCType() != cType)
    {
        multipart.InitializeStrategy(cType);
    }
    multipart.GetStrategy()->SetTarget(&record->GetData());
    if (multipart.GetStrategy()->Convert(length, indicator))
    {
        const DiagManager::CellCoordinate cell = {static_cast<int64_t>(row), number};
        m_diagnostics->PostTruncationWarnings(&cell, 1);
    }
}

} // namespace ODBC
} // namespace Kelvra
