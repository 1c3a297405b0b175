#ifndef KELVRA_DSI_ISTATEMENT_H
#define KELVRA_DSI_ISTATEMENT_H

#include "dsi/core/IWarningSource.h"
#include "dsi/properties/DSIStmtPropertyKey.h"
#include "support/interfaces/ILogger.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/AttributeData.h"

#include <map>

namespace Kelvra {
namespace DSI {

class IConnection;
class IDataEngine;

/// The data-store side of one ODBC statement handle: its numbered properties
/// with the limits that decide which values it takes, and its data engine.
class IStatement : public IWarningSource
{
public:
    virtual ~IStatement() {}

    /// Empties `out` (deleting its values) and fills it with clones.
    virtual void ClonePropertyMap(std::map<DSIStmtPropertyKey, Support::AttributeData*>& out) = 0;
    /// Owned by the caller.
    virtual IDataEngine* CreateDataEngine() = 0;
    virtual Support::AttributeData* GetCustomProperty(int key) = 0;
    virtual Support::AttributeType GetCustomPropertyType(int key) = 0;
    virtual Support::ILogger* GetLog() = 0;
    /// A substitute for a refused value, owned by the caller; null for none.
    /// `value` stays the caller's.
    virtual Support::AttributeData* GetNewSimilarValue(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;
    virtual IConnection* GetParentConnection() = 0;
    /// Still owned by the statement; an absent key raises "DSIStmtPropNotFound".
    virtual Support::AttributeData* GetProperty(DSIStmtPropertyKey key) = 0;
    virtual bool IsCustomProperty(int key) = 0;
    virtual bool IsValueSupported(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;
    virtual void NotifyCursorNameChange(const Support::kelvra_wstring& cursorName) = 0;
    /// Takes ownership of the value, also when the call fails.
    virtual void SetCustomProperty(int key, Support::AttributeData* value) = 0;
    /// Takes ownership of the value; does not check it (ask IsValueSupported first).
    virtual void SetProperty(DSIStmtPropertyKey key, Support::AttributeData* value) = 0;
    virtual void OnCancel() = 0;
    virtual void ClearCancel() = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
