#ifndef KELVRA_SUPPORT_CONNECTIONSETTING_H
#define KELVRA_SUPPORT_CONNECTIONSETTING_H

#include "support/text/kelvra_wstring.h"
#include "support/settings/Variant.h"

#include <vector>

namespace Kelvra {
namespace Support {

enum ConnectionSettingStatus
{
    SETTING_OPTIONAL = 0,
    SETTING_REQUIRED = 1,
    SETTING_PROCESSED = 2
};

/// A connection key the driver still wants: its status, label, the values it
/// may take and whether an empty value will do. A processed setting holds at
/// most one value.
class ConnectionSetting
{
public:
    ConnectionSetting();
    explicit ConnectionSetting(ConnectionSettingStatus status);
    ConnectionSetting(const ConnectionSetting& other);
    /// Copies label, status and values; the allow-empty flag stays as it was.
    ConnectionSetting& operator=(const ConnectionSetting& other);

    bool IsOptional() const { return m_status == SETTING_OPTIONAL; }
    bool IsRequired() const { return m_status == SETTING_REQUIRED; }
    bool IsProcessed() const { return m_status == SETTING_PROCESSED; }
    ConnectionSettingStatus GetStatus() const { return m_status; }
    void SetStatus(ConnectionSettingStatus status) { m_status = status; }

    void GetLabel(kelvra_wstring& out) const { out = m_label; }
    void SetLabel(const kelvra_wstring& label) { m_label = label; }

    const std::vector<Variant>& GetValues() const { return m_values; }
    /// Ignored when empty, when a value is null, or when a processed setting
    /// would get other than exactly one value.
    void SetValues(std::vector<Variant>& values);
    /// Ignores a null value, and any value once a processed setting has one.
    void InsertValue(const Variant& value);

    void SetAllowEmpty(bool allowEmpty) { m_allowEmpty = allowEmpty; }
    bool AllowsEmpty() const { return m_allowEmpty; }

private:
    kelvra_wstring m_label;
    std::vector<Variant> m_values;
    ConnectionSettingStatus m_status;
    bool m_allowEmpty;
};

} // namespace Support
} // namespace Kelvra

#endif
