#ifndef KELVRA_DSI_DSIDIRECTION_H
#define KELVRA_DSI_DSIDIRECTION_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The directions a result's cursor can be asked to move (the fetch orientations
/// of ODBC); forward-only results support only the next row.
enum DSIDirection : int32_t
{
    DSI_DIR_NEXT_ROW = 2
};

} // namespace DSI
} // namespace Kelvra

#endif
