#include "odbc/descriptors/DataParamSource.h"

#include "dsi/core/IConnection.h"
#include "dsi/exceptions/BadStateException.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "support/types/SqlDataFactory.h"

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void RefuseSetter()
{
    throw DSI::BadStateException(ODBC_ERROR, kelvra_wstring("CannotSetParmSrcAttrDuringPushData"));
}

} // namespace

DataParamSource::DataParamSource(ImplParamDescriptorRecord* record) :
    ImplParamSource(record),
    m_sqlData(record->GetConnection().GetSqlDataFactory()->CreateNewSqlData(&record->GetMetadata())),
    m_isDefault(false)
{
}

DataParamSource::~DataParamSource()
{
}

void DataParamSource::SetCaseSensitive(bool)
{
    RefuseSetter();
}

void DataParamSource::SetIntervalPrecision(int32_t)
{
    RefuseSetter();
}

void DataParamSource::SetLength(uint32_t)
{
    RefuseSetter();
}

void DataParamSource::SetName(const kelvra_wstring&)
{
    RefuseSetter();
}

void DataParamSource::SetParameterType(DSI::DSIParameterType)
{
    RefuseSetter();
}

void DataParamSource::SetPrecision(int16_t)
{
    RefuseSetter();
}

void DataParamSource::SetScale(int16_t)
{
    RefuseSetter();
}

void DataParamSource::SetEncoding(EncodingType)
{
    RefuseSetter();
}

void DataParamSource::SetNullable(DSI::DSINullable)
{
    RefuseSetter();
}

void DataParamSource::SetSQLType(int16_t)
{
    RefuseSetter();
}

void DataParamSource::SetUnnamed(bool)
{
    RefuseSetter();
}

void DataParamSource::SetUnsigned(bool)
{
    RefuseSetter();
}

bool DataParamSource::IsNull()
{
    return m_sqlData->IsNull();
}

bool DataParamSource::IsInputDefaultValue()
{
    return m_isDefault;
}

const void* DataParamSource::GetValueBytes(uint32_t& length)
{
    if (m_sqlData->IsNull())
    {
        return nullptr;
    }
    length = m_sqlData->GetLength();
    return m_sqlData->GetBuffer();
}

} // namespace ODBC
} // namespace Kelvra
