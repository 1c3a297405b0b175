#ifndef KELVRA_DSI_DSIRESULTSETCOLUMNS_H
#define KELVRA_DSI_DSIRESULTSETCOLUMNS_H

#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// An ordered list of columns with lookup by index and by exact name. When it owns
/// its columns it deletes them on destruction and on RemoveAllColumns.
class DSIResultSetColumns : public IColumns
{
public:
    explicit DSIResultSetColumns(bool ownsColumns);
    ~DSIResultSetColumns() override;

    DSIResultSetColumns(const DSIResultSetColumns&) = delete;
    DSIResultSetColumns& operator=(const DSIResultSetColumns&) = delete;

    IColumn* GetColumn(uint16_t index) const override;
    uint16_t GetColumnCount() const override;
    void LogColumns(Kelvra::Support::ILogger* logger) const override;

    /// The first column, in column order, whose name equals name exactly (case
    /// significant); "InvalidColumnName" when there is none.
    virtual IColumn* GetColumn(const std::string& name) const;
    virtual IColumn* GetColumn(const Kelvra::Support::kelvra_wstring& name) const;
    virtual uint16_t GetColumnIndex(const std::string& name) const;
    virtual uint16_t GetColumnIndex(const Kelvra::Support::kelvra_wstring& name) const;

    /// Appends; if the list cannot grow, an owned column is deleted before the
    /// failure propagates.
    void AddColumn(IColumn* column);
    /// Appends; the holder gives the column up only once it is in the list.
    void AddColumn(Kelvra::Support::AutoPtr<IColumn>& column);
    /// Inserts before index, or appends when index is at or past the count.
    void InsertColumn(IColumn* column, uint16_t index);

    /// Takes the column out without deleting it; the caller owns it.
    IColumn* RemoveColumn(const std::string& name);
    IColumn* RemoveColumn(const Kelvra::Support::kelvra_wstring& name);
    IColumn* RemoveColumn(uint16_t index);
    void RemoveAllColumns();

private:
    void DeleteOnFailure(IColumn* column) const;

    std::vector<IColumn*> m_columns;
    bool m_ownsColumns;
};

} // namespace DSI
} // namespace Kelvra

#endif
