#ifndef ZORBEL_TESTS_METADATA_METADATATESTBASE_H
#define ZORBEL_TESTS_METADATA_METADATATESTBASE_H

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "zorbel/metadata/HiveMetadata.h"
#include "zorbel/metadata/PrestoMetadata.h"
#include "zorbel/rest/HiveInterface.h"
#include "zorbel/rest/PrestoInterface.h"

#include "FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ZorbelTest {

/// An engine interface on the emulator (inline results) for one account and
/// its catalog metadata, with the caches on a fake clock, and the requests it
/// made.
class MetadataTestBase : public ::testing::Test
{
protected:
    /// `spec`: further members of the emulator account (e.g. its schemas).
    explicit MetadataTestBase(const std::string& spec = "") : m_account(spec) {}

    zorbel::InterfaceSettings Settings()
    {
        zorbel::InterfaceSettings settings;
        settings.endpoint = Kelvra::Testing::ServiceEmulator::Instance().HttpUrl();
        settings.apiToken = m_account.Token();
        settings.useS3 = false;
        settings.maxCharLength = 300;
        return settings;
    }

    template <typename Engine, typename Metadata>
    zorbel::CatalogMetadata& Make(const zorbel::InterfaceSettings& settings)
    {
        m_metadata.reset();
        m_interface.reset(new Engine(settings, &m_log));
        m_interface->Open();
        m_interface->SetClock(&m_clock);
        m_interface->SetOdbc3(true);
        m_metadata.reset(new Metadata(*m_interface));
        m_metadata->SetClock(&m_clock);
        return *m_metadata;
    }

    zorbel::CatalogMetadata& Hive(const std::string& schemaName = "")
    {
        zorbel::InterfaceSettings settings = Settings();
        settings.schemaName = schemaName;
        return Make<zorbel::HiveInterface, zorbel::HiveMetadata>(settings);
    }

    zorbel::CatalogMetadata& Presto(const std::string& catalog = "", const std::string& schemaName = "")
    {
        zorbel::InterfaceSettings settings = Settings();
        settings.catalog = catalog;
        settings.schemaName = schemaName;
        return Make<zorbel::PrestoInterface, zorbel::PrestoMetadata>(settings);
    }

    /// The paths of the metadata requests so far (percent-encoding as sent).
    std::vector<std::string> MetadataPaths()
    {
        std::vector<std::string> paths;
        const rapidjson::Document requests = m_account.Requests();
        for (const rapidjson::Value& request : requests.GetArray())
        {
            const std::string path = request["path"].GetString();
            if (path.compare(0, 14, "/api/v1.2/hive") == 0)
            {
                paths.push_back(path);
            }
        }
        return paths;
    }

    /// The texts of the commands submitted so far.
    std::vector<std::string> CommandTexts()
    {
        std::vector<std::string> texts;
        const rapidjson::Document commands = m_account.Commands();
        for (const rapidjson::Value& command : commands.GetArray())
        {
            texts.push_back(command["text"].GetString());
        }
        return texts;
    }

    Kelvra::Testing::EmulatorAccount m_account;
    Kelvra::Testing::RecordingLogger m_log;
    FakeClock m_clock;
    std::unique_ptr<zorbel::Interface> m_interface;
    std::unique_ptr<zorbel::CatalogMetadata> m_metadata;
};

} // namespace ZorbelTest

#endif
