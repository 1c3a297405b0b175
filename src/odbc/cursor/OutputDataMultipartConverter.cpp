#include "odbc/cursor/OutputDataMultipartConverter.h"

#include "dsi/core/DSIDriverSingleton.h"
#include "dsi/core/IConnection.h"
#include "dsi/core/IDriver.h"
#include "odbc/cursor/OutputDataAnsiBinaryStrategy.h"
#include "odbc/cursor/OutputDataCopyStrategy.h"
#include "odbc/cursor/OutputDataWStreamStrategy.h"
#include "odbc/cursor/OutputParamAdaptor.h"
#include "odbc/cursor/ResultSetAdaptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/settings/AttributeData.h"
#include "support/text/EncodingInfo.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadata.h"

#include <sqlext.h>

#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using Support::EncodingType;

namespace {

// A DSI driver property, or null when there is no driver or no such property.
const Support::AttributeData* DriverProperty(DSI::DSIDriverPropertyKey key)
{
    DSI::IDriver* driver = DSI::DSIDriverSingleton::GetDSIDriver();
    if (driver == nullptr)
    {
        return nullptr;
    }
    try
    {
        return driver->GetProperty(key);
    }
    catch (const Support::ErrorException&)
    {
        return nullptr;
    }
}

bool IsTextType(const Support::SqlTypeMetadata& metadata)
{
    return metadata.IsCharacterType() || metadata.IsWideCharacterType();
}

EncodingType AnsiEncodingOf(DSI::IConnection& connection)
{
    const Support::AttributeData* encoding = connection.GetProperty(DSI::DSI_CONN_APP_CHAR_ENCODING);
    return static_cast<EncodingType>(encoding->GetInt16Value());
}

} // namespace

OutputDataMultipartConverter::OutputDataMultipartConverter(DSI::IConnection& connection,
                                                           std::unique_ptr<OutputDataSourceAdaptor> adaptor,
                                                           DiagManager* diagMgr, bool boundMode) :
    OutputDataConverter(connection, std::move(adaptor), diagMgr),
    m_boundMode(boundMode)
{
}

OutputDataMultipartConverter::~OutputDataMultipartConverter()
{
}

std::unique_ptr<OutputDataMultipartConverter> OutputDataMultipartConverter::MakeNewResultSetMultipartConverter(
    DSI::IConnection& connection, DiagManager* diagMgr, uint16_t column, DSI::IResult* result, bool boundMode)
{
    std::unique_ptr<OutputDataSourceAdaptor> adaptor(
        new ResultSetAdaptor(connection, result, static_cast<uint16_t>(column - 1)));
    return std::unique_ptr<OutputDataMultipartConverter>(
        new OutputDataMultipartConverter(connection, std::move(adaptor), diagMgr, boundMode));
}

std::unique_ptr<OutputDataMultipartConverter> OutputDataMultipartConverter::MakeNewOutputParameterMultipartConverter(
    DSI::IConnection& connection, DiagManager* diagMgr, uint16_t parameter, Support::SqlData* sqlData)
{
    std::unique_ptr<OutputDataSourceAdaptor> adaptor(new OutputParamAdaptor(sqlData, parameter));
    return std::unique_ptr<OutputDataMultipartConverter>(
        new OutputDataMultipartConverter(connection, std::move(adaptor), diagMgr, true));
}

bool OutputDataMultipartConverter::RequiresMultipartConverter(DSI::IConnection& connection, int16_t sqlType,
                                                              int16_t cType)
{
    return connection.GetSqlDataTypeUtilities()->IsCharacterOrBinaryType(sqlType) &&
           connection.GetSqlCDataTypeUtilities()->IsCharacterOrBinaryType(cType);
}

EncodingType OutputDataMultipartConverter::GetAnsiEncoding() const
{
    return AnsiEncodingOf(m_connection);
}

bool OutputDataMultipartConverter::CopiesCharText(DSI::IConnection& connection,
                                                  const Support::SqlTypeMetadata& source)
{
    return !source.IsBinaryType() && IsTextType(source) && source.GetEncoding() == AnsiEncodingOf(connection);
}

bool OutputDataMultipartConverter::CanCopy(int16_t cType) const
{
    const Support::SqlTypeMetadata& source = *m_adaptor->GetMetadata();
    if (!IsTextType(source))
    {
        return false;
    }
    if (cType == SQL_C_WCHAR)
    {
        return source.GetEncoding() == Support::kelvra_wstring::s_driverManagerEncoding;
    }
    return cType == SQL_C_CHAR && CopiesCharText(m_connection, source);
}

std::unique_ptr<OutputDataMultipartStrategy> OutputDataMultipartConverter::CreateNewOutputDataCopyStrategy(
    int16_t cType)
{
    const int unit =
        cType == SQL_C_WCHAR ? Support::EncodingInfo::GetNumBytesInCodeUnit(Support::kelvra_wstring::s_driverManagerEncoding)
                             : 1;
    switch (unit)
    {
    case 1:
        return std::unique_ptr<OutputDataMultipartStrategy>(new OutputDataCopyStrategy<1>(*this, cType));
    case 2:
        return std::unique_ptr<OutputDataMultipartStrategy>(new OutputDataCopyStrategy<2>(*this, cType));
    case 4:
        return std::unique_ptr<OutputDataMultipartStrategy>(new OutputDataCopyStrategy<4>(*this, cType));
    default:
        throw ODBCInternalException(Support::kelvra_wstring("UnsupportedCodeUnitSize"),
                                    std::vector<Support::kelvra_wstring>{Support::kelvra_wstring(std::to_string(unit))});
    }
}

void OutputDataMultipartConverter::InitializeStrategy(int16_t cType)
{
    const Support::SqlTypeMetadata& source = *m_adaptor->GetMetadata();
    std::unique_ptr<OutputDataMultipartStrategy> strategy;
    if (cType == SQL_C_BINARY)
    {
        const Support::AttributeData* reencode = DriverProperty(DSI::DSI_DRIVER_CHAR_TO_BINARY_IN_DB_ENCODING);
        const Support::AttributeData* declared =
            IsTextType(source) ? DriverProperty(source.IsWideCharacterType() ? DSI::DSI_DRIVER_DB_WCHAR_ENCODING
                                                                             : DSI::DSI_DRIVER_DB_CHAR_ENCODING)
                               : nullptr;
        if (reencode != nullptr && reencode->GetUInt32Value() == 1 && declared != nullptr &&
            source.GetEncoding() != static_cast<EncodingType>(declared->GetInt16Value()))
        {
            strategy.reset(new OutputDataWStreamStrategy(*this, cType, source.GetEncoding(),
                                                         static_cast<EncodingType>(declared->GetInt16Value()), false));
        }
        else
        {
            strategy.reset(new OutputDataAnsiBinaryStrategy(*this, cType));
        }
    }
    else if (source.IsBinaryType())
    {
        strategy.reset(new OutputDataAnsiBinaryStrategy(*this, cType));
    }
    else if (CanCopy(cType))
    {
        strategy = CreateNewOutputDataCopyStrategy(cType);
    }
    else
    {
        const EncodingType target =
            cType == SQL_C_CHAR ? GetAnsiEncoding() : Support::kelvra_wstring::s_driverManagerEncoding;
        strategy.reset(new OutputDataWStreamStrategy(*this, cType, source.GetEncoding(), target,
                                                     cType == SQL_C_CHAR || cType == SQL_C_WCHAR));
    }
    m_strategy = std::move(strategy);
}

void OutputDataMultipartConverter::StartNewValue()
{
    m_adaptor->SetHasMoreData(true);
    if (m_strategy != nullptr)
    {
        m_strategy->Reset();
    }
}

void OutputDataMultipartConverter::SetBoundMode(bool boundMode)
{
    m_boundMode = boundMode;
    if (m_strategy != nullptr)
    {
        m_strategy->SetBoundMode(boundMode);
    }
}

void OutputDataMultipartConverter::Clear()
{
    m_strategy.reset();
}

} // namespace ODBC
} // namespace Kelvra
