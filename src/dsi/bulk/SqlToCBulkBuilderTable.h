#ifndef KELVRA_DSI_SQLTOCBULKBUILDERTABLE_H
#define KELVRA_DSI_SQLTOCBULKBUILDERTABLE_H

#include "support/conversions/bulk/ISqlToCBulkConverter.h"
#include "support/platform/AutoPtr.h"
#include "support/types/TDWType.h"

namespace Kelvra {
namespace Support {
class SqlCTypeMetadata;
class SqlTypeMetadata;
} // namespace Support

namespace DSI {

class IConnection;

/// A cell of the bulk converter table: makes a new converter of its pair, owned by the
/// caller, from the column's and the bound buffer's metadata (copying what the pair
/// needs; the connection is handed along for builders that want it). A null cell is a
/// pair without a bulk converter.
typedef Support::AutoPtr<Support::ISqlToCBulkConverter> (*SqlToCBulkBuilder)(
    IConnection& connection, const Support::SqlTypeMetadata& sqlMetadata, const Support::SqlCTypeMetadata& cMetadata);

namespace Impl {

/// The bulk converter table: [SQL type number][C type number], every type number a
/// row and a column.
typedef SqlToCBulkBuilder SqlToCBulkBuilderTable[Support::TDW_TYPE_COUNT][Support::TDW_TYPE_COUNT];

} // namespace Impl
} // namespace DSI
} // namespace Kelvra

#endif
