#ifndef KELVRA_DSI_DSIRESULTSETCOLUMN_H
#define KELVRA_DSI_DSIRESULTSETCOLUMN_H

#include "dsi/results/DSIColumn.h"

namespace Kelvra {
namespace DSI {

/// The column class of a driver's result sets.
class DSIResultSetColumn : public DSIColumn
{
public:
    DSIResultSetColumn(Kelvra::Support::SqlTypeMetadata* metadata, DSIColumnMetadata* columnMetadata)
        : DSIColumn(metadata, columnMetadata)
    {
    }
    DSIResultSetColumn(Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata>& metadata,
                       Kelvra::Support::AutoPtr<DSIColumnMetadata>& columnMetadata)
        : DSIColumn(metadata, columnMetadata)
    {
    }
};

} // namespace DSI
} // namespace Kelvra

#endif
