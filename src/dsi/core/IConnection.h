#ifndef KELVRA_DSI_ICONNECTION_H
#define KELVRA_DSI_ICONNECTION_H

#include "dsi/core/IWarningSource.h"
#include "dsi/properties/DSIConnPropertyKey.h"
#include "support/interfaces/ILogger.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/AttributeData.h"
#include "support/settings/ConnectionSetting.h"
#include "support/settings/Variant.h"

#include <map>
#include <string>

namespace Kelvra {
namespace Support {
class SqlCDataPool;
class SqlCDataTypeUtilities;
class SqlCTypeMetadataFactory;
class SqlConverterFactory;
class SqlDataFactory;
class SqlDataTypeUtilities;
class SqlTypeMetadataFactory;
class TypeConversionInfo;
} // namespace Support

namespace DSI {

class IEnvironment;
class IMetadataFilterFactory;
class ISqlToCBulkConverterFactory;
class IStatement;
class ITransactionStateListener;

/// Connection settings by key, keys compared ignoring case.
typedef std::map<Support::kelvra_wstring, Support::Variant, Support::kelvra_wstring::CaseInsensitiveComparator>
    DSIConnSettingRequestMap;
/// The settings a driver still wants, by key; the map's owner deletes the values.
typedef std::map<Support::kelvra_wstring, Support::ConnectionSetting*,
                 Support::kelvra_wstring::CaseInsensitiveComparator>
    DSIConnSettingResponseMap;

/// Which settings a prompt dialog asks for.
enum PromptType
{
    PROMPT_ALL = 0,
    PROMPT_REQUIRED = 1
};

/// What a driver tells about one of its connection settings (nothing in the
/// framework fills or reads it).
struct ConnectionSettingInfo
{
    Support::kelvra_wstring m_name;
    Support::kelvra_wstring m_description;
};

/// The data-store side of one ODBC connection: its numbered properties
/// (connection attributes and SQLGetInfo answers), its type and conversion
/// services, statement creation and the connect/disconnect life of a driver.
class IConnection : public IWarningSource
{
public:
    virtual ~IConnection() {}

    virtual void BeginTransaction() = 0;
    /// Empties `out` (deleting its values) and fills it with clones.
    virtual void ClonePropertyMap(std::map<DSIConnPropertyKey, Support::AttributeData*>& out) = 0;
    virtual void Commit() = 0;
    virtual void Connect(const DSIConnSettingRequestMap& settings) = 0;
    /// Owned by the caller.
    virtual IStatement* CreateStatement() = 0;
    virtual void Disconnect() = 0;
    virtual Support::AttributeData* GetCustomProperty(int key) = 0;
    virtual Support::AttributeType GetCustomPropertyType(int key) = 0;
    virtual Support::kelvra_wstring GetDataSourceName() = 0;
    virtual const std::string& GetLocale() = 0;
    virtual Support::ILogger* GetLog() = 0;
    virtual IMetadataFilterFactory* GetMetadataFilterFactory() = 0;
    /// A substitute for a refused value, owned by the caller; null for none.
    virtual Support::AttributeData* GetNewSimilarValue(DSIConnPropertyKey key, Support::AttributeData& value)
    {
        (void)key;
        (void)value;
        return nullptr;
    }
    virtual IEnvironment* GetParentEnvironment() = 0;
    /// Still owned by the connection; valid until the key is set again or the
    /// connection is reset. An absent key raises "DSIConnPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIConnPropertyKey key) = 0;
    /// Never null: the factory made through the registered maker on the first call
    /// (one even when threads ask together), owned by the connection; while no maker
    /// is registered, a shared factory without converters.
    virtual ISqlToCBulkConverterFactory* GetSqlToCBulkConverterFactory() = 0;
    virtual Support::SqlConverterFactory* GetSqlConverterFactory() = 0;
    virtual Support::SqlDataFactory* GetSqlDataFactory() = 0;
    virtual Support::SqlDataTypeUtilities* GetSqlDataTypeUtilities() = 0;
    virtual Support::SqlTypeMetadataFactory* GetSqlTypeMetadataFactory() = 0;
    virtual Support::SqlCDataTypeUtilities* GetSqlCDataTypeUtilities() = 0;
    virtual Support::SqlCTypeMetadataFactory* GetSqlCTypeMetadataFactory() = 0;
    virtual Support::TypeConversionInfo* GetTypeConversionInfo() = 0;
    virtual Support::SqlCDataPool* GetSqlCDataPool() = 0;
    virtual bool IsCustomProperty(int key) = 0;
    /// True for every setting key whose value is a secret: such values are
    /// never written to a trace or log.
    virtual bool IsSensitiveAttribute(const Support::kelvra_wstring& name) = 0;
    /// Access mode and autocommit take only 0 and 1; every other key any value.
    virtual bool IsValueSupported(DSIConnPropertyKey key, const Support::AttributeData& value);
    /// Shows the driver's dialog for the wanted settings and writes the answers
    /// into `settings`; false when the user cancelled.
    virtual bool PromptDialog(DSIConnSettingResponseMap& response, DSIConnSettingRequestMap& settings,
                              void* parentWindow, PromptType promptType) = 0;
    virtual void RegisterTransactionStateListener(ITransactionStateListener* listener) = 0;
    /// Before each connect: decides the application's 8-bit encoding again,
    /// the configured one or that of the locale in force now, for the property
    /// DSI_CONN_APP_CHAR_ENCODING and the connection's SQL_C_CHAR data, unless
    /// the driver set the property to an encoding of its own.
    virtual void RenewAppCharEncoding() = 0;
    virtual void Reset() = 0;
    virtual void Rollback() = 0;
    /// Takes ownership of the value, also when the call fails.
    virtual void SetCustomProperty(int key, Support::AttributeData* value) = 0;
    /// Takes ownership of the value, also when the call fails.
    virtual void SetProperty(DSIConnPropertyKey key, Support::AttributeData* value) = 0;
    virtual void ToNativeSQL(const Support::kelvra_wstring& in, Support::kelvra_wstring& out) = 0;
    /// Checks the settings and reports, in `response`, the ones still wanted.
    virtual void UpdateConnectionSettings(const DSIConnSettingRequestMap& settings,
                                          DSIConnSettingResponseMap& response) = 0;
    virtual void OnCancel() = 0;
    virtual void ClearCancel() = 0;
    virtual std::map<unsigned int, ConnectionSettingInfo>& GetConnectionSettingInfo() = 0;
    virtual void SetAppDialogInfo(bool dialogAllowed, void* parentWindow) = 0;
    /// Owned by the caller.
    virtual IMetadataFilterFactory* CreateMetadataFilterFactory() = 0;
    /// The driver's own part of a reset.
    virtual void DoReset() = 0;
    virtual bool IsValidCatalog(const Support::kelvra_wstring& catalog) = 0;
    virtual bool IsDialogAllowed() = 0;
    virtual void* GetParentWindowHandle() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
