#include "dsi/results/DSIResultSetColumns.h"

#include "dsi/results/DSIErrorThrower.h"
#include "support/interfaces/ILogger.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIResultSetColumns::DSIResultSetColumns(bool ownsColumns) : m_ownsColumns(ownsColumns)
{
    m_columns.reserve(10);
}

DSIResultSetColumns::~DSIResultSetColumns()
{
    RemoveAllColumns();
}

IColumn* DSIResultSetColumns::GetColumn(uint16_t index) const
{
    if (index >= m_columns.size())
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(index));
    }
    return m_columns[index];
}

uint16_t DSIResultSetColumns::GetColumnCount() const
{
    return static_cast<uint16_t>(m_columns.size());
}

void DSIResultSetColumns::LogColumns(ILogger* logger) const
{
    if (logger == nullptr)
    {
        return;
    }
    if (logger->GetLogLevel() > LOG_DEBUG)
    {
        logger->LogFunctionEntrance("Kelvra::DSI", "DSIResultSetColumns", "LogColumns");
    }
    for (IColumn* column : m_columns)
    {
        column->LogColumn(logger);
    }
}

IColumn* DSIResultSetColumns::GetColumn(const std::string& name) const
{
    return GetColumn(kelvra_wstring(name));
}

IColumn* DSIResultSetColumns::GetColumn(const kelvra_wstring& name) const
{
    return m_columns[GetColumnIndex(name)];
}

uint16_t DSIResultSetColumns::GetColumnIndex(const std::string& name) const
{
    return GetColumnIndex(kelvra_wstring(name));
}

uint16_t DSIResultSetColumns::GetColumnIndex(const kelvra_wstring& name) const
{
    kelvra_wstring columnName;
    for (size_t index = 0; index < m_columns.size(); ++index)
    {
        m_columns[index]->GetName(columnName);
        if (columnName == name)
        {
            return static_cast<uint16_t>(index);
        }
    }
    DSIErrorThrower::ThrowBadColumn("InvalidColumnName", name);
}

void DSIResultSetColumns::DeleteOnFailure(IColumn* column) const
{
    if (m_ownsColumns)
    {
        delete column;
    }
}

void DSIResultSetColumns::AddColumn(IColumn* column)
{
    try
    {
        m_columns.push_back(column);
    }
    catch (...)
    {
        DeleteOnFailure(column);
        throw;
    }
}

void DSIResultSetColumns::AddColumn(AutoPtr<IColumn>& column)
{
    m_columns.push_back(column.Get());
    column.Detach();
}

void DSIResultSetColumns::InsertColumn(IColumn* column, uint16_t index)
{
    try
    {
        if (index < m_columns.size())
        {
            m_columns.insert(m_columns.begin() + index, column);
        }
        else
        {
            m_columns.push_back(column);
        }
    }
    catch (...)
    {
        DeleteOnFailure(column);
        throw;
    }
}

IColumn* DSIResultSetColumns::RemoveColumn(const std::string& name)
{
    return RemoveColumn(kelvra_wstring(name));
}

IColumn* DSIResultSetColumns::RemoveColumn(const kelvra_wstring& name)
{
    return RemoveColumn(GetColumnIndex(name));
}

IColumn* DSIResultSetColumns::RemoveColumn(uint16_t index)
{
    IColumn* column = GetColumn(index);
    m_columns.erase(m_columns.begin() + index);
    return column;
}

void DSIResultSetColumns::RemoveAllColumns()
{
    if (m_ownsColumns)
    {
        for (IColumn* column : m_columns)
        {
            delete column;
        }
    }
    m_columns.clear();
}

} // namespace DSI
} // namespace Kelvra
