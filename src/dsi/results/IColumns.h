#ifndef KELVRA_DSI_ICOLUMNS_H
#define KELVRA_DSI_ICOLUMNS_H

#include <cstdint>

namespace Kelvra {
namespace Support {
class ILogger;
}

namespace DSI {

class IColumn;

/// The ordered columns of a result.
class IColumns
{
public:
    virtual ~IColumns() {}

    /// The column at the 0-based index; an index at or past the count is refused
    /// with "InvalidColumnNum".
    virtual IColumn* GetColumn(uint16_t index) const = 0;
    virtual uint16_t GetColumnCount() const = 0;
    virtual void LogColumns(Kelvra::Support::ILogger* logger) const = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
