/*
 * Supplies one piece of parameter data while it is being pushed. The value can be read unless the
 * piece stands for the default, and driver-defined fields can be read from the record, but asking
 * for an output value or setting such a field throws BadStateException.
 */
#include "odbc/descriptors/PushParamSource.h"

#include "dsi/exceptions/BadStateException.h"
#include "dsi/exceptions/NoDataInputParamException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

PushParamSource::PushParamSource(ImplParamDescriptorRecord* record) : DataParamSource(record)
{
    // Must follow the base construction, which copies the flag: this source still reports the
    // change, while sources built later do not.
    record->SetBindingChanged(false);
}

bool PushParamSource::IsPushedValue()
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("PushValueStatusUnknown"));
}

const void* PushParamSource::GetInputData(uint32_t& length)
{
    if (m_isDefault)
    {
        throw DSI::NoDataInputParamException(ODBC_ERROR, kelvra_wstring("CannotReadFromDefaultParam"));
    }
    return GetValueBytes(length);
}

SqlData* PushParamSource::GetInputSqlData()
{
    if (m_isDefault)
    {
        throw DSI::NoDataInputParamException(ODBC_ERROR, kelvra_wstring("CannotReadFromDefaultParam"));
    }
    // The value stays owned by this source.
    return m_sqlData.Get();
}

SqlData* PushParamSource::GetSqlDataForOutput()
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("CannotSetParmSrcAttrDuringPushData"));
}

const AttributeData* PushParamSource::GetCustomField(int16_t field)
{
    return m_record->GetCustomField(field);
}

void PushParamSource::SetCustomField(int16_t, AutoPtr<AttributeData>)
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("CannotSetParmSrcAttrDuringExecution"));
}

} // namespace ODBC
} // namespace Kelvra
