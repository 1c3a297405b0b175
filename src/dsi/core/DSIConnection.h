#ifndef KELVRA_DSI_DSICONNECTION_H
#define KELVRA_DSI_DSICONNECTION_H

#include "dsi/core/IConnection.h"
#include "dsi/properties/PropertyMap.h"
#include "support/text/EncodingType.h"
#include "support/threads/CriticalSection.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The framework's connection: everything but connecting, disconnecting,
/// statements, settings checks, prompting and the driver's own reset.
///
/// Statements fetch on other threads without the ODBC connection's lock and
/// read properties and services meanwhile, so the property map, the locale,
/// the metadata filter factory and the bulk converter factory are guarded by
/// the connection's own (recursive) lock. Lock order: the ODBC connection's
/// lock, then this one.
class DSIConnection : public IConnection
{
public:
    /// With `setDefaults` the framework's default of every property is stored.
    DSIConnection(IEnvironment* environment, bool setDefaults);
    virtual ~DSIConnection();

    DSIConnection(const DSIConnection&) = delete;
    DSIConnection& operator=(const DSIConnection&) = delete;

    Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;
    Support::IWarningListener* GetWarningListener() override;
    void RegisterWarningListener(Support::IWarningListener* listener) override;

    /// Refused: "FuncNotSupported" (a driver with transactions overrides all three).
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;

    void ClonePropertyMap(std::map<DSIConnPropertyKey, Support::AttributeData*>& out) override;
    Support::AttributeData* GetCustomProperty(int key) override;
    Support::AttributeType GetCustomPropertyType(int key) override;
    bool IsCustomProperty(int key) override;
    void SetCustomProperty(int key, Support::AttributeData* value) override;
    Support::AttributeData* GetProperty(DSIConnPropertyKey key) override;
    /// DSI_CONN_CURRENT_CATALOG must pass IsValidCatalog, except while resetting.
    void SetProperty(DSIConnPropertyKey key, Support::AttributeData* value) override;

    /// "DSN" of the current connection settings; empty when none.
    Support::kelvra_wstring GetDataSourceName() override;
    /// "LOCALE" of the current connection settings when it is a language tag,
    /// else the driver's "DriverLocale" when that is one, else "en-US".
    const std::string& GetLocale() override;
    Support::ILogger* GetLog() override;
    IEnvironment* GetParentEnvironment() override;

    IMetadataFilterFactory* GetMetadataFilterFactory() override;
    IMetadataFilterFactory* CreateMetadataFilterFactory() override;

    ISqlToCBulkConverterFactory* GetSqlToCBulkConverterFactory() override;
    Support::SqlConverterFactory* GetSqlConverterFactory() override;
    Support::SqlDataFactory* GetSqlDataFactory() override;
    Support::SqlDataTypeUtilities* GetSqlDataTypeUtilities() override;
    Support::SqlTypeMetadataFactory* GetSqlTypeMetadataFactory() override;
    Support::SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() override;
    Support::SqlCTypeMetadataFactory* GetSqlCTypeMetadataFactory() override;
    void RenewAppCharEncoding() override;
    Support::TypeConversionInfo* GetTypeConversionInfo() override;
    Support::SqlCDataPool* GetSqlCDataPool() override;

    /// "UID" and "PWD" in any case.
    bool IsSensitiveAttribute(const Support::kelvra_wstring& name) override;
    void RegisterTransactionStateListener(ITransactionStateListener* listener) override;
    /// Application-settable attributes go back to their defaults; what the
    /// driver reports about its data source (every other property) stays as the
    /// driver set it. Then the driver's DoReset.
    void Reset() override;
    void ToNativeSQL(const Support::kelvra_wstring& in, Support::kelvra_wstring& out) override;
    void OnCancel() override;
    void ClearCancel() override;
    std::map<unsigned int, ConnectionSettingInfo>& GetConnectionSettingInfo() override;
    void SetAppDialogInfo(bool dialogAllowed, void* parentWindow) override;
    bool IsValidCatalog(const Support::kelvra_wstring& catalog) override;
    bool IsDialogAllowed() override;
    void* GetParentWindowHandle() override;

    /// The value; a missing key raises "DSIReqSettingNotFound" (28000).
    static const Support::Variant& GetRequiredSetting(const Support::kelvra_wstring& key,
                                                      const DSIConnSettingRequestMap& settings);
    static bool GetOptionalSetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                   const Support::Variant** out);
    static const Support::Variant& GetOptionalSettingOrDefault(const Support::kelvra_wstring& key,
                                                               const DSIConnSettingRequestMap& settings,
                                                               const Support::Variant& fallback);
    /// A setting that is missing, or empty when empty values do not count, is
    /// put into `response` as required (or optional), with the allowed values
    /// (or "?" for any).
    static void VerifyRequiredSetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                      DSIConnSettingResponseMap& response, bool emptyCountsAsGiven);
    static void VerifyOptionalSetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                      DSIConnSettingResponseMap& response, bool emptyCountsAsGiven);
    static void VerifyRequiredSetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                      const std::vector<Support::Variant>& values,
                                      DSIConnSettingResponseMap& response, bool emptyCountsAsGiven);
    static void VerifyOptionalSetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                                      const std::vector<Support::Variant>& values,
                                      DSIConnSettingResponseMap& response, bool emptyCountsAsGiven);

protected:
    /// Stores the framework's default of every property.
    void SetDefaultPropertyValues();
    /// The settings of the current connection; a driver stores them when it
    /// connects and clears them when it disconnects, so that the data-source
    /// name and the locale always belong to the current connection.
    void SetConnectionSettings(const DSIConnSettingRequestMap& settings);
    void ClearConnectionSettings();
    const DSIConnSettingRequestMap& GetConnectionSettings() const { return m_connectionSettings; }

private:
    static void VerifySetting(const Support::kelvra_wstring& key, const DSIConnSettingRequestMap& settings,
                              const std::vector<Support::Variant>& values, DSIConnSettingResponseMap& response,
                              bool emptyCountsAsGiven, Support::ConnectionSettingStatus status);

    DSIConnSettingRequestMap m_connectionSettings;
    PropertyMap<DSIConnPropertyKey> m_properties;
    IEnvironment* m_environment;
    ITransactionStateListener* m_transactionListener;
    std::string m_driverLocale;
    std::string m_locale;
    /// The application's 8-bit encoding, decided when the connection is made:
    /// the configured one, else that of the locale in force then (the
    /// application's SQL_C_CHAR data and the default of property 173).
    Support::EncodingType m_appCharEncoding;
    std::map<unsigned int, ConnectionSettingInfo> m_settingInfo;
    std::unique_ptr<ISqlToCBulkConverterFactory> m_bulkConverterFactory;
    bool m_dialogAllowed;
    void* m_parentWindow;
    Support::IWarningListener* m_warningListener;
    bool m_isResetting;
    Support::CriticalSection m_lock;

    std::unique_ptr<Support::SqlConverterFactory> m_converterFactory;
    std::unique_ptr<Support::SqlDataFactory> m_dataFactory;
    std::unique_ptr<Support::SqlDataTypeUtilities> m_dataTypeUtilities;
    std::unique_ptr<Support::SqlTypeMetadataFactory> m_typeMetadataFactory;
    std::unique_ptr<Support::SqlCDataTypeUtilities> m_cDataTypeUtilities;
    std::unique_ptr<Support::SqlCTypeMetadataFactory> m_cTypeMetadataFactory;
    std::unique_ptr<Support::TypeConversionInfo> m_typeConversionInfo;
    std::unique_ptr<Support::SqlCDataPool> m_cDataPool;
    IMetadataFilterFactory* m_metadataFilterFactory;
};

} // namespace DSI
} // namespace Kelvra

#endif
