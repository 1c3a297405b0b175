/*
 * Copies a byte range of an encoded text into a value holder, so that a caller can fetch a long
 * cell in pieces by raising the offset until the result is false.
 */
#include "dsi/metadata/DSIWideCellWriter.h"

#include "support/platform/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstring>
#include <string>

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

bool DSIWideCellWriter::Write(const kelvra_wstring& text, SqlData* data, int64_t offset, int64_t maxSize)
{
    if (text.IsNull())
    {
        data->SetNull(true);
        return false;
    }
    EncodingType encoding = data->GetMetadata()->GetEncoding();
    if (static_cast<int>(encoding) < 0)
    {
        encoding = ENC_UTF_16LE;
    }
    const std::string bytes = text.GetAsAnsiString(encoding);
    const uint64_t total = bytes.size();
    const uint64_t start = offset < 0 ? 0 : static_cast<uint64_t>(offset);
    // The comparison comes first because the subtraction is unsigned and would wrap for an offset
    // past the end.
    uint64_t count = start < total ? total - start : 0;
    if (maxSize >= 0 && static_cast<uint64_t>(maxSize) < count)
    {
        count = static_cast<uint64_t>(maxSize);
    }
    data->SetNull(false);
    data->SetLength(static_cast<uint32_t>(count));
    if (count > 0)
    {
        std::memcpy(data->GetBuffer(), bytes.data() + start, count);
    }
    // Offsets count encoded bytes, not characters: ABC in UTF-16LE has 6, so offset 2 with maxSize
    // 2 copies B and returns true, as 4 is below 6.
    return start + count < total;
}

} // namespace DSI
} // namespace Kelvra
