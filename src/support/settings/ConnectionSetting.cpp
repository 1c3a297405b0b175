/*
 * Holds the label, status and accepted values of one connection key. Values come in through
 * SetValues, which replaces the whole list or leaves it alone, and InsertValue, which appends one.
 */
#include "support/settings/ConnectionSetting.h"

namespace Kelvra {
namespace Support {

ConnectionSetting::ConnectionSetting() : m_status(SETTING_OPTIONAL), m_allowEmpty(true)
{
}

ConnectionSetting::ConnectionSetting(ConnectionSettingStatus status) : m_status(status), m_allowEmpty(true)
{
}

ConnectionSetting::ConnectionSetting(const ConnectionSetting& other)
    : m_label(other.m_label), m_values(other.m_values), m_status(other.m_status), m_allowEmpty(other.m_allowEmpty)
{
}

ConnectionSetting& ConnectionSetting::operator=(const ConnectionSetting& other)
{
    m_label = other.m_label;
    m_status = other.m_status;
    if (this != &other)
    {
        m_values = other.m_values;
    }
    return *this;
}

void ConnectionSetting::SetValues(std::vector<Variant>& values)
{
    if (values.empty())
    {
        return;
    }
    if (m_status == SETTING_PROCESSED && values.size() != 1)
    {
        return;
    }
    // The whole list is checked before any of it is stored, so one null among new values leaves
    // the old ones in place.
    for (const Variant& value : values)
    {
        if (value.GetValueType() == VARIANT_NULL)
        {
            return;
        }
    }
    if (&values != &m_values)
    {
        m_values = values;
    }
}

void ConnectionSetting::InsertValue(const Variant& value)
{
    if (value.GetValueType() == VARIANT_NULL)
    {
        return;
    }
    // Once processed, the first value stays: inserting "b" after "a" leaves "a".
    if (m_status == SETTING_PROCESSED && !m_values.empty())
    {
        return;
    }
    m_values.push_back(value);
}

} // namespace Support
} // namespace Kelvra
