#ifndef ZORBEL_METADATA_METADATAOUTPUT_H
#define ZORBEL_METADATA_METADATAOUTPUT_H

#include "dsi/metadata/DSIMetadataSource.h"

#include <cstdint>
#include <string>

namespace Kelvra {
namespace Support {
class SqlData;
}
} // namespace Kelvra

namespace ZorbelODBC {

/// How the catalog sources hand out one cell: names as wide text, numbers in
/// the width of the output column's own type, and nulls.
class MetadataOutput
{
public:
    /// The UTF-8 name as wide text, from the byte offset, at most maxSize
    /// bytes; true when more remains.
    static bool Text(const std::string& text, Kelvra::Support::SqlData* data, int64_t offset, int64_t maxSize);
    /// The number in the column's width (16, 32 or 64 bits).
    static bool Number(int64_t value, Kelvra::Support::SqlData* data);
    static bool Null(Kelvra::Support::SqlData* data);
    /// The restriction of the tag as 8-bit text; false when the call gave none.
    static bool Restriction(const Kelvra::DSI::DSIMetadataRestrictions& restrictions,
                            Kelvra::DSI::DSIOutputMetadataColumnTag tag, std::string& text);
    /// The text without its backslashes (the escapes of "_" and "%" in a
    /// search pattern; a doubled one goes entirely).
    static std::string RemoveBackslashes(const std::string& text);
    /// Raises "InvalidColumnNum" with the tag's number.
    [[noreturn]] static void RaiseBadTag(Kelvra::DSI::DSIOutputMetadataColumnTag tag);
};

} // namespace ZorbelODBC

#endif
