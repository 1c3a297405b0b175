#include "odbc/descriptors/ExecuteParamSource.h"

#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/NoDataInputParamException.h"
#include "dsi/exceptions/ReadFromOutputParamException.h"
#include "dsi/exceptions/WriteToDefaultParamException.h"
#include "dsi/exceptions/WriteToInputParamException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

ExecuteParamSource::ExecuteParamSource(ImplParamDescriptorRecord* record, bool inputSide) :
    DataParamSource(record), m_inputSide(inputSide), m_pushed(false), m_outputRequested(false)
{
    m_sqlData->SetNull(true);
    if (!(inputSide && record->GetParameterType() == SQL_PARAM_INPUT_OUTPUT))
    {
        record->SetBindingChanged(false);
    }
}

bool ExecuteParamSource::IsPushedValue()
{
    return m_pushed;
}

void ExecuteParamSource::RefuseOnOutputSide()
{
    if (!m_inputSide)
    {
        throw DSI::ReadFromOutputParamException(ODBC_ERROR, kelvra_wstring("CannotReadFromOutputParam"));
    }
    if (m_pushed)
    {
        throw DSI::NoDataInputParamException(ODBC_ERROR, kelvra_wstring("CannotReadFromPushedParam"));
    }
}

const void* ExecuteParamSource::GetInputData(uint32_t& length)
{
    RefuseOnOutputSide();
    return GetValueBytes(length);
}

SqlData* ExecuteParamSource::GetInputSqlData()
{
    RefuseOnOutputSide();
    return m_sqlData.Get();
}

SqlData* ExecuteParamSource::GetSqlDataForOutput()
{
    if (m_inputSide)
    {
        if (m_isDefault)
        {
            throw DSI::WriteToDefaultParamException(ODBC_ERROR, kelvra_wstring("WriteToDefaultParam"));
        }
        throw DSI::WriteToInputParamException(ODBC_ERROR, kelvra_wstring("WriteToInputParam"));
    }
    m_outputRequested = true;
    return m_sqlData.Get();
}

const AttributeData* ExecuteParamSource::GetCustomField(int16_t field)
{
    return m_record->GetCustomField(field);
}

void ExecuteParamSource::SetCustomField(int16_t, AutoPtr<AttributeData>)
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("CannotSetParmSrcAttrDuringExecution"));
}

} // namespace ODBC
} // namespace Kelvra
