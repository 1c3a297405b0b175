#ifndef ZORBEL_TESTS_STORAGE_ORACLE_ORACLESTORES_H
#define ZORBEL_TESTS_STORAGE_ORACLE_ORACLESTORES_H

#include "testlib/RecordingLogger.h"
#include "testlib/zorbel/CaughtError.h"
#include "testlib/zorbel/ServiceEmulator.h"
#include "testlib/zorbel/StreamedRanges.h"
#include "zorbel/storage/ResultFileSource.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace OracleTest {

/// A JSON string literal (quotes included) of the text.
inline std::string Json(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return buffer.GetString();
}

/// A JSON object of name -> text members.
inline std::string JsonObject(const std::map<std::string, std::string>& members)
{
    std::string text = "{";
    for (const auto& member : members)
    {
        text += (text.size() > 1 ? ", " : "") + Json(member.first) + ": " + Json(member.second);
    }
    return text + "}";
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline Kelvra::Testing::ServiceEmulator& Emulator()
{
    return Kelvra::Testing::ServiceEmulator::Instance();
}

inline std::string BmcHost()
{
    return "127.0.0.1:" + std::to_string(Emulator().BmcPort());
}

inline std::string OpcHost()
{
    return "127.0.0.1:" + std::to_string(Emulator().OpcPort());
}

/// The PEM text of the key the BMC store trusts.
inline std::string TrustedKey()
{
    return ReadFile(Emulator().OracleKeyFile());
}

/// Puts objects into a BMC bucket; returns the fingerprint of the trusted key.
inline std::string PutBmcObjects(const std::string& namespaceName, const std::string& bucket,
                                 const std::map<std::string, std::string>& objects, int pageSize = 1000)
{
    const rapidjson::Document reply = Emulator().ControlJson(
        "POST", "oracle/bmc/objects",
        "{\"namespace\": " + Json(namespaceName) + ", \"bucket\": " + Json(bucket) +
            ", \"page_size\": " + std::to_string(pageSize) + ", \"objects\": " + JsonObject(objects) + "}");
    return reply["fingerprint"].GetString();
}

inline void PutOpcObjects(const std::string& account, const std::string& container,
                          const std::map<std::string, std::string>& objects, int pageSize = 10000)
{
    Emulator().Control("POST", "oracle/opc/objects",
                       "{\"account\": " + Json(account) + ", \"container\": " + Json(container) +
                           ", \"page_size\": " + std::to_string(pageSize) + ", \"objects\": " + JsonObject(objects) +
                           "}");
}

/// The requests a store received for one bucket ("bmc") or container ("opc").
inline rapidjson::Document StoreRequests(const std::string& store, const std::string& owner,
                                         const std::string& name)
{
    const bool bmc = store == "bmc";
    return Emulator().ControlJson("GET", "oracle/" + store + "/requests?" + (bmc ? "namespace=" : "account=") +
                                             owner + (bmc ? "&bucket=" : "&container=") + name);
}

/// Scripts a fault on a store's requests for one bucket or container.
inline void StoreFault(const std::string& store, const std::string& owner, const std::string& name,
                       const std::string& members)
{
    const bool bmc = store == "bmc";
    Emulator().Control("POST", "oracle/" + store + "/faults",
                       std::string("{") + (bmc ? "\"namespace\": " : "\"account\": ") + Json(owner) +
                           (bmc ? ", \"bucket\": " : ", \"container\": ") + Json(name) + ", " + members + "}");
}

/// A thousand bytes of digits, for ranges to be read from.
/// The object the range tests read.
inline std::string Thousand()
{
    return Kelvra::Testing::ThousandDigits();
}

/// Streams ranges of the object `name` (holding Thousand()) from the store:
/// whole, cut by the object's end, stopped by the sink after one piece and
/// read on from the next byte; cut mid-body once (`cutMidBody` scripts it)
/// and read on whole; then, with the range ignored once (`ignoreRange`
/// scripts it), refused with nothing handed over.
inline void ExpectStreamedRanges(zorbel::ResultFileSource& store, const std::string& name,
                                 const std::function<void()>& ignoreRange, const std::function<void()>& cutMidBody)
{
    Kelvra::Testing::ExpectStreamedRangeTable(
        [&](long long offset, long long end, const zorbel::ResultFileSource::RangeSink& sink) {
            return store.StreamRange(name, offset, end, sink, nullptr);
        });
    const std::string thousand = Thousand();
    std::string text;
    const zorbel::ResultFileSource::RangeSink collect = [&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    };

    // A transfer cut mid-body goes on from the next byte: every byte once.
    cutMidBody();
    text.clear();
    EXPECT_EQ(800, store.StreamRange(name, 100, 899, collect, nullptr));
    EXPECT_EQ(thousand.substr(100, 800), text);

    ignoreRange();
    text.clear();
    const Kelvra::Testing::CaughtError error =
        Kelvra::Testing::CatchError([&] { store.StreamRange(name, 100, 899, collect, nullptr); });
    EXPECT_EQ("ZStoreRangeIgnored", error.m_key);
    EXPECT_EQ("the store ignored the range and sent the whole object", error.Parameter(1));
    EXPECT_EQ("", text);
}

/// True when no logged line holds the text.
inline bool LogLacks(const Kelvra::Testing::RecordingLogger& log, const std::string& text)
{
    for (const std::string& line : log.m_lines)
    {
        if (line.find(text) != std::string::npos)
        {
            return false;
        }
    }
    return true;
}

} // namespace OracleTest

#endif
