#ifndef KELVRA_DSI_DSISTATEMENT_H
#define KELVRA_DSI_DSISTATEMENT_H

#include "dsi/core/IStatement.h"
#include "dsi/properties/PropertyMap.h"

#include <map>

namespace Kelvra {
namespace DSI {

/// The framework's statement: everything but CreateDataEngine. No lock: the
/// ODBC statement's API lock serialises every call that reaches it.
class DSIStatement : public IStatement
{
public:
    /// With `setDefaults` the defaults and the limits are stored.
    DSIStatement(IConnection* parent, bool setDefaults);
    virtual ~DSIStatement();

    DSIStatement(const DSIStatement&) = delete;
    DSIStatement& operator=(const DSIStatement&) = delete;

    Support::SharedPtr<Support::IMessageSource> GetMessageSource() override;
    Support::IWarningListener* GetWarningListener() override;
    void RegisterWarningListener(Support::IWarningListener* listener) override;

    void ClonePropertyMap(std::map<DSIStmtPropertyKey, Support::AttributeData*>& out) override;
    Support::AttributeData* GetCustomProperty(int key) override;
    Support::AttributeType GetCustomPropertyType(int key) override;
    Support::ILogger* GetLog() override;
    /// For a limited key: a copy of the maximum when the value is above it, of
    /// the minimum when below; null when the value is fixed or within limits.
    Support::AttributeData* GetNewSimilarValue(DSIStmtPropertyKey key, Support::AttributeData* value) override;
    IConnection* GetParentConnection() override;
    Support::AttributeData* GetProperty(DSIStmtPropertyKey key) override;
    bool IsCustomProperty(int key) override;
    /// DSI_STMT_RETRIEVE_DATA and DSI_STMT_NOSCAN take 0 and 1; a limited key a value within its limits
    /// (exactly the maximum when maximum and minimum are equal); any other key
    /// raises "DSIStmtPropLimitNotFound".
    bool IsValueSupported(DSIStmtPropertyKey key, Support::AttributeData* value) override;
    void NotifyCursorNameChange(const Support::kelvra_wstring& cursorName) override;
    void SetCustomProperty(int key, Support::AttributeData* value) override;
    void SetProperty(DSIStmtPropertyKey key, Support::AttributeData* value) override;
    void OnCancel() override;
    void ClearCancel() override;

protected:
    void SetDefaultPropertyValuesAndLimitations();

private:
    /// True, with `value` set, when the key is stored and holds a number.
    bool ReadLimit(DSIStmtPropertyKey key, uint64_t& value) const;

    PropertyMap<DSIStmtPropertyKey> m_properties;
    Support::IWarningListener* m_warningListener;
    IConnection* m_parentConnection;
};

} // namespace DSI
} // namespace Kelvra

#endif
