#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATACOPYSTRATEGY_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATACOPYSTRATEGY_H

#include "odbc/cursor/OutputDataMultipartStrategy.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// Text already in the application's encoding, copied byte for byte with an
/// N-byte terminator (N bytes per code unit: 1, 2 or 4). The buffer is used in
/// whole code units. A piece of the source that does not fit is carried over to
/// the next call rather than asked for again.
template <int N>
class OutputDataCopyStrategy : public OutputDataMultipartStrategy
{
public:
    OutputDataCopyStrategy(OutputDataMultipartConverter& converter, int16_t cType);

    bool Convert(int64_t* length, int64_t* indicator) override;

protected:
    void ChildReInitialize() override;

private:
    /// Copies what fits of the carried-over bytes; returns the bytes copied.
    int64_t DeliverCarryOver(uint8_t* target, int64_t room);
    /// The length of the whole value from the current position: what was
    /// delivered, what is carried over and the rest of the source.
    int64_t LengthToEnd(int64_t delivered, int64_t* indicator);
    void SetLengthAndIndicatorPointers(int64_t* length, int64_t* indicator, int64_t written, bool exact);

    uint32_t m_carryOver;
    bool m_sourceHasMore;
};

} // namespace ODBC
} // namespace Kelvra

#endif
