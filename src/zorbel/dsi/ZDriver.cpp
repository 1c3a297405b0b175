#include "zorbel/dsi/ZDriver.h"

#include "dsi/logging/DSIFileLogger.h"
#include "dsi/messages/DSIMessageSource.h"
#include "support/settings/AttributeData.h"
#include "support/settings/KelvraSettingReader.h"
#include "support/text/EncodingType.h"
#include "zorbel/ZErrors.h"
#include "zorbel/dsi/ZEnvironment.h"

#include <unistd.h>

namespace ZorbelODBC {

using Kelvra::Support::AttributeData;
using Kelvra::Support::kelvra_wstring;

#define ZORBEL_TEXT(x) #x
#define ZORBEL_VERSION_TEXT(major, minor, patch) ZORBEL_TEXT(major) "." ZORBEL_TEXT(minor) "." ZORBEL_TEXT(patch)

const char* const ZDriver::VERSION =
    ZORBEL_VERSION_TEXT(ZORBEL_VERSION_MAJOR, ZORBEL_VERSION_MINOR, ZORBEL_VERSION_PATCH);

ZDriver::ZDriver()
{
    // "UseLogPrefix" names the file after the user and the process, as it does
    // the framework's default log, so that processes sharing a LogPath keep
    // their lines apart.
    SetDriverLog(new Kelvra::DSI::DSIFileLogger(GetDriverLogPrefix().GetAsAnsiString(Kelvra::Support::ENC_UTF_8) +
                                                "zorbel_driver.log"));
    GetDriverLog()->LogInfo("ZorbelODBC", "ZDriver", "LogVersions", "Zorbel Driver Version : %s", VERSION);
    if (Kelvra::DSI::DSIMessageSource* source =
            dynamic_cast<Kelvra::DSI::DSIMessageSource*>(GetMessageSource().Get()))
    {
        source->SetVendorName(kelvra_wstring("Zorbel"));
        source->RegisterMessages("ZMessages", zorbel::ZORBEL_MESSAGE_COMPONENT);
    }
    SetDriverPropertyValues();
}

ZDriver::~ZDriver()
{
}

Kelvra::DSI::IEnvironment* ZDriver::CreateEnvironment()
{
    return new ZEnvironment(this);
}

ZDriver* ZDriver::Create(uint64_t& instanceId)
{
    instanceId = static_cast<uint64_t>(getpid());
    Kelvra::Support::KelvraSettingReader::SetConfigurationBranding(kelvra_wstring("zorbel.odbc.ini"));
    return new ZDriver();
}

void ZDriver::SetDriverPropertyValues()
{
    using namespace Kelvra::DSI;
    SetProperty(DSI_DRIVER_DRIVER_NAME, AttributeData::MakeNewWStringAttributeData(kelvra_wstring(L"ZorbelODBC")));
    // SQL_DRIVER_VER ("02.01.0001") tells the same version as the log.
    SetDefaultDriverVersion(ZORBEL_VERSION_MAJOR, ZORBEL_VERSION_MINOR, 0, ZORBEL_VERSION_PATCH);
    SetProperty(DSI_DRIVER_DB_CHAR_ENCODING, AttributeData::MakeNewInt16AttributeData(Kelvra::Support::ENC_UTF_8));
    SetProperty(DSI_DRIVER_TRANSLATE_SQL_TO_NATIVE, AttributeData::MakeNewInt32AttributeData(1));
    // On: the framework's filtered result applies every catalog search pattern,
    // so SQLTables and SQLColumns return only the rows that match.
    SetProperty(DSI_DRIVER_FILTER_CATALOG_ROWS, AttributeData::MakeNewUInt32AttributeData(1));
    SetProperty(DSI_DRIVER_DB_WCHAR_ENCODING, AttributeData::MakeNewInt16AttributeData(Kelvra::Support::ENC_UTF_16LE));
    // The service's numbers come as text with up to 17 significant digits, which
    // the fast conversion misrounds by an ulp or two: use the correctly rounded one.
    SetProperty(DSI_DRIVER_USE_STDLIB_STRTOD, AttributeData::MakeNewUInt32AttributeData(1));
    // Only queries are described at SQLPrepare: what any other prepared
    // statement makes (rows, or none) is known after its execution, and the
    // statement's state follows that.
    SetProperty(DSI_DRIVER_NEXT_STATE_FROM_RESULT, AttributeData::MakeNewUInt32AttributeData(1));
}

} // namespace ZorbelODBC
