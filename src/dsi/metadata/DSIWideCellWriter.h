#ifndef KELVRA_DSI_DSIWIDECELLWRITER_H
#define KELVRA_DSI_DSIWIDECELLWRITER_H

#include "support/platform/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlData;
}

namespace DSI {

/// Writes text cells of catalog rows into value holders, piece by piece.
class DSIWideCellWriter
{
public:
    /// Writes the text, encoded in the holder's own encoding, from byte offset and at
    /// most maxSize bytes (-1 all) into data; true when more of the cell remains. The
    /// null string makes the cell null. An offset past the end writes nothing.
    static bool Write(const Kelvra::Support::kelvra_wstring& text, Kelvra::Support::SqlData* data, int64_t offset,
                      int64_t maxSize);
};

} // namespace DSI
} // namespace Kelvra

#endif
