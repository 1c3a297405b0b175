#ifndef KELVRA_DSI_ICOLUMN_H
#define KELVRA_DSI_ICOLUMN_H

#include "dsi/collation/ICollation.h"
#include "dsi/collation/IHasher.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/SharedPtr.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class ILogger;
class SqlTypeMetadata;
} // namespace Support

namespace DSI {

class DSIColumnMetadata;

/// One column of a result, as the ODBC layer describes it to the application.
/// Nullability, updatability and searchability use the ODBC numbering.
class IColumn
{
public:
    virtual ~IColumn() {}

    virtual uint32_t GetColumnSize() const = 0;
    /// 0 none, 1 LIKE only, 2 all except LIKE, 3 searchable.
    virtual int32_t GetSearchable() const = 0;
    virtual void GetLabel(Kelvra::Support::kelvra_wstring& out) const = 0;
    virtual void GetName(Kelvra::Support::kelvra_wstring& out) const = 0;
    virtual void GetTableName(Kelvra::Support::kelvra_wstring& out) const = 0;
    virtual void GetCatalogName(Kelvra::Support::kelvra_wstring& out) const = 0;
    virtual void GetSchemaName(Kelvra::Support::kelvra_wstring& out) const = 0;
    /// Kept by the column.
    virtual Kelvra::Support::SqlTypeMetadata* GetMetadata() const = 0;
    /// Kept by the column.
    virtual DSIColumnMetadata* GetColumnMetadata() const = 0;
    /// 0 read-only, 1 writable, 2 unknown.
    virtual int32_t GetUpdatable() const = 0;
    virtual void LogColumn(Kelvra::Support::ILogger* logger) const = 0;
    virtual bool IsAutoUnique() const = 0;
    virtual bool IsCaseSensitive() const = 0;
    /// 0 no nulls, 1 nullable, 2 unknown.
    virtual int32_t IsNullable() const = 0;
    /// An unnamed column reports an empty name to the application.
    virtual bool IsUnnamed() const = 0;
    virtual bool IsSortable() const = 0;
    virtual int32_t GetCollatingCoercibility() const = 0;
    /// A new shared reference to the column's collation.
    virtual Kelvra::Support::SharedPtr<ICollation> GetCollation() const = 0;
    /// A new hasher for the column's values, owned by the caller; empty when the
    /// column's values are not hashed.
    virtual Kelvra::Support::AutoPtr<Kelvra::Support::IHasher> CreateHasher(uint32_t seed) const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
