#ifndef ZORBEL_DSI_ZCONNECTION_H
#define ZORBEL_DSI_ZCONNECTION_H

#include "dsi/core/DSIConnection.h"
#include "zorbel/dialect/InterfaceType.h"

#include <memory>

namespace zorbel {
class CatalogMetadata;
class Interface;
struct InterfaceSettings;
} // namespace zorbel

namespace ZorbelODBC {

struct ProxySettings;

/// The service driver's connection: reads and checks the connection settings,
/// chooses the engine, creates the engine interface that talks to the service
/// and describes the engine's SQL dialect through the SQLGetInfo properties.
///
/// The ODBC layer calls Connect, Disconnect, UpdateConnectionSettings and
/// ToNativeSQL one at a time under the connection's lock. The driver's log is
/// shared by every connection; a connection never changes its level.
class ZConnection : public Kelvra::DSI::DSIConnection
{
public:
    /// The keyword list a Hive connection reports (SQL_KEYWORDS).
    static const wchar_t* HiveKeywords();

    explicit ZConnection(Kelvra::DSI::IEnvironment* environment);
    ~ZConnection() override;

    /// Reads the settings in a fixed order (a missing or invalid one is a
    /// configuration error, HY000, naming the key), logs them without secrets,
    /// builds and opens the engine interface, which reaches the service,
    /// within SQL_ATTR_LOGIN_TIMEOUT (else SQL_ATTR_CONNECTION_TIMEOUT), and
    /// makes the engine's catalog metadata. Nothing of a failed connect stays
    /// behind.
    void Connect(const Kelvra::DSI::DSIConnSettingRequestMap& settings) override;
    Kelvra::DSI::IStatement* CreateStatement() override;
    /// A ZMetadataFilterFactory: identifier arguments read as the connected
    /// engine reads quoted names.
    Kelvra::DSI::IMetadataFilterFactory* CreateMetadataFilterFactory() override;
    /// Deletes the engine interface; the connection may connect again.
    void Disconnect() override;
    Kelvra::Support::ILogger* GetLog() override;
    /// The driver shows no dialog: false.
    bool PromptDialog(Kelvra::DSI::DSIConnSettingResponseMap& response, Kelvra::DSI::DSIConnSettingRequestMap& settings,
                      void* parentWindow, Kelvra::DSI::PromptType promptType) override;
    /// The text in the engine's dialect, or as written when it cannot be
    /// translated (see NativeSqlTranslation).
    void ToNativeSQL(const Kelvra::Support::kelvra_wstring& in, Kelvra::Support::kelvra_wstring& out) override;
    /// Reports "APITOKEN", "DSI" and "CLUSTER_LABEL" as required and "ENDPOINT"
    /// as optional, each present even when empty.
    void UpdateConnectionSettings(const Kelvra::DSI::DSIConnSettingRequestMap& settings,
                                  Kelvra::DSI::DSIConnSettingResponseMap& response) override;
    void DoReset() override;

    /// The conversion and collation answers of the Hive family (Hive, Spark)
    /// or of the Presto family (Presto, the SQL command engine).
    void SetConversionBitmasks(bool hiveFamily);
    /// The function, interval, date-time literal and LIKE-escape masks that
    /// SQLGetInfo reports: what the engine family is sent with its ODBC meaning.
    void SetFunctionBitmasks(bool hiveFamily);

    /// Null while unconnected.
    zorbel::Interface* GetInterface() const { return m_interface.get(); }
    /// The connection's cached catalog metadata; null while unconnected.
    zorbel::CatalogMetadata* GetCatalogMetadata() const { return m_catalogMetadata.get(); }
    InterfaceType GetInterfaceType() const { return m_interfaceType; }
    /// The "CATALOG" setting; null while unconnected.
    const Kelvra::Support::kelvra_wstring* GetCatalogName() const { return m_catalogName.get(); }

private:
    void SetConnectionPropertyValues();
    void ReadSettings(const Kelvra::DSI::DSIConnSettingRequestMap& settings, zorbel::InterfaceSettings& out,
                      std::string& dsi);
    void LogSettings(const Kelvra::DSI::DSIConnSettingRequestMap& settings);
    /// A warning on the connection (01000, SQL_SUCCESS_WITH_INFO) and a log
    /// line, both naming PROXY_TYPE, the value and the names it may take: a
    /// value outside them means an HTTP proxy, which against a SOCKS proxy
    /// fails with nothing said about why.
    void WarnOfUnknownProxyType(const std::string& type);
    void CreateInterface(const Kelvra::DSI::DSIConnSettingRequestMap& settings, const std::string& dsi,
                         zorbel::InterfaceSettings& interfaceSettings);
    void SetEngineProperties(InterfaceType type);

    Kelvra::Support::ILogger* m_logger;
    // Declared before the interface, which points at it, so that it outlives it.
    std::unique_ptr<ProxySettings> m_proxySettings;
    std::unique_ptr<zorbel::Interface> m_interface;
    /// Declared after the interface, which it refers to, so that it goes first.
    std::unique_ptr<zorbel::CatalogMetadata> m_catalogMetadata;
    std::unique_ptr<Kelvra::Support::kelvra_wstring> m_catalogName;
    InterfaceType m_interfaceType;
};

} // namespace ZorbelODBC

#endif
