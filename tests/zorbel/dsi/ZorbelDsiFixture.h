#ifndef ZORBEL_TESTS_DSI_ZORBELDSIFIXTURE_H
#define ZORBEL_TESTS_DSI_ZORBELDSIFIXTURE_H

#include "dsi/core/IEnvironment.h"
#include "support/settings/KelvraSettingReader.h"
#include "testlib/RecordingLogger.h"
#include "testlib/ScopedDriverServices.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/dsi/ZConnection.h"
#include "zorbel/dsi/ZDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ZorbelTest {

/// The service driver with a recording log (trace level) in place of its file.
class RecordingZDriver : public ZorbelODBC::ZDriver
{
public:
    RecordingZDriver() : m_log(new Kelvra::Testing::RecordingLogger(Kelvra::Support::LOG_TRACE))
    {
        SetDriverLog(m_log);
    }
    Kelvra::Testing::RecordingLogger* m_log; // owned by the driver
};

/// A driver, an environment and a connection, with the driver's configuration
/// file pointing at the emulator (its CA, short time-outs) and the message
/// files of the source tree.
class ZorbelDsiFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static Kelvra::Testing::TempDirectory directory;
        const Kelvra::Testing::ServiceEmulator& emulator = Kelvra::Testing::ServiceEmulator::Instance();
        const std::string ini = directory.Write(
            "zorbel.odbc.ini", "[Driver]\nCAFile=" + emulator.CaFile() + "\nConnectTimeout=30\nLowSpeedTimeout=5\n"
                               "DefaultEndpoint=" + emulator.HttpUrl() + "\n");
        setenv("KELVRAINI", ini.c_str(), 1);
        Kelvra::Support::KelvraSettingReader::InitializeInstance(Kelvra::Support::kelvra_wstring("kelvra.ini"),
                                                                 Kelvra::Support::kelvra_wstring("KELVRAINI"),
                                                                 Kelvra::Support::kelvra_wstring("Driver"));
    }

    ZorbelDsiFixture() :
        m_services(nullptr, std::string(KELVRA_SOURCE_DIR) + "/resources/messages/", nullptr),
        m_environment(m_driver.CreateEnvironment()),
        m_connection(static_cast<ZorbelODBC::ZConnection*>(m_environment->CreateConnection()))
    {
        m_services.SetMessageSource(m_driver.GetMessageSource().Get());
    }

    Kelvra::Testing::RecordingLogger& Log() { return *m_driver.m_log; }

    /// A setting map from (key, value) pairs.
    static Kelvra::DSI::DSIConnSettingRequestMap
    Settings(const std::vector<std::pair<std::string, std::string> >& pairs)
    {
        Kelvra::DSI::DSIConnSettingRequestMap settings;
        for (const auto& pair : pairs)
        {
            settings[Kelvra::Support::kelvra_wstring(pair.first)] = Kelvra::Support::Variant(pair.second);
        }
        return settings;
    }

    std::string Text(Kelvra::DSI::DSIConnPropertyKey key)
    {
        return m_connection->GetProperty(key)->GetWStringValue()->GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
    }

    Kelvra::Testing::ScopedDriverServices m_services;
    RecordingZDriver m_driver;
    std::unique_ptr<Kelvra::DSI::IEnvironment> m_environment;
    std::unique_ptr<ZorbelODBC::ZConnection> m_connection;
};

} // namespace ZorbelTest

#endif
