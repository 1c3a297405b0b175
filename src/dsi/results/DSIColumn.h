#ifndef KELVRA_DSI_DSICOLUMN_H
#define KELVRA_DSI_DSICOLUMN_H

#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/IColumn.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlTypeMetadata.h"

namespace Kelvra {
namespace DSI {

/// A column made of an owned SQL type description and owned column metadata.
class DSIColumn : public IColumn
{
public:
    /// Takes ownership of both; metadata without a collation is refused with
    /// InvalidArgumentException (and both objects are deleted).
    DSIColumn(Kelvra::Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata);
    /// Takes both out of their holders (they are left empty) once the column is built.
    DSIColumn(Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata>& metadata,
              Kelvra::Support::AutoPtr<DSIColumnMetadata>& columnMetadata);
    ~DSIColumn() override;

    DSIColumn(const DSIColumn&) = delete;
    DSIColumn& operator=(const DSIColumn&) = delete;

    uint32_t GetColumnSize() const override;
    int32_t GetSearchable() const override;
    void GetLabel(Kelvra::Support::kelvra_wstring& out) const override;
    void GetName(Kelvra::Support::kelvra_wstring& out) const override;
    void GetTableName(Kelvra::Support::kelvra_wstring& out) const override;
    void GetCatalogName(Kelvra::Support::kelvra_wstring& out) const override;
    void GetSchemaName(Kelvra::Support::kelvra_wstring& out) const override;
    Kelvra::Support::SqlTypeMetadata* GetMetadata() const override;
    DSIColumnMetadata* GetColumnMetadata() const override;
    int32_t GetUpdatable() const override;
    void LogColumn(Kelvra::Support::ILogger* logger) const override;
    bool IsAutoUnique() const override;
    bool IsCaseSensitive() const override;
    int32_t IsNullable() const override;
    bool IsUnnamed() const override;
    bool IsSortable() const override;
    int32_t GetCollatingCoercibility() const override;
    Kelvra::Support::SharedPtr<ICollation> GetCollation() const override;
    Kelvra::Support::AutoPtr<Kelvra::Support::IHasher> CreateHasher(uint32_t seed) const override;

protected:
    /// Refuses column metadata without a collation (InvalidArgumentException).
    [[noreturn]] static void ThrowNoCollation(int line);

    Kelvra::Support::SqlTypeMetadata* m_metadata;
    DSIColumnMetadata* m_columnMetadata;

private:
    bool HasCollation() const;
};

} // namespace DSI
} // namespace Kelvra

#endif
