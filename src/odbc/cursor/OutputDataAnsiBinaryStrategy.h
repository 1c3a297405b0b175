#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATAANSIBINARYSTRATEGY_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATAANSIBINARYSTRATEGY_H

#include "odbc/cursor/OutputDataMultipartStrategy.h"

#include <memory>

namespace Kelvra {
namespace Support {
class ISqlToCConverter;
} // namespace Support

namespace ODBC {

class DiagManager;

/// Binary values into character, wide-character or binary buffers (as hex text
/// for the character ones), and character values into SQL_C_BINARY, through the
/// single-value converter of the pair. Each call takes only as many source bytes
/// as the buffer can show. Hex text comes in whole bytes, two digits each, except
/// in a buffer with room for one digit only: it gets a byte's first digit, and the
/// second opens the next call's piece.
class OutputDataAnsiBinaryStrategy : public OutputDataMultipartStrategy
{
public:
    OutputDataAnsiBinaryStrategy(OutputDataMultipartConverter& converter, int16_t cType);
    ~OutputDataAnsiBinaryStrategy() override;

    bool Convert(int64_t* length, int64_t* indicator) override;

protected:
    void ChildReInitialize() override;

private:
    /// Source bytes that fit a buffer of the capacity.
    int64_t GetChunkSize(int64_t capacity) const;
    /// Converts one piece into the buffer from byte `produced` on, in the room
    /// left there; returns the bytes written (terminator excluded).
    int64_t ConvertPiece(Support::SqlData& source, int64_t capacity, int64_t produced);
    /// Bytes per hex digit in the target (0 when the target takes no hex text).
    int64_t GetDigitSize() const;
    /// Writes `count` hex digits and a terminator at the start of the target,
    /// in the target's text; the target has room for them.
    void WriteDigits(const char* digits, int count);

    std::unique_ptr<Support::ISqlToCConverter> m_sqlToCConverter;
    int64_t m_converterOctetLength;
    DiagManager* m_diagMgr;
    int64_t m_lastOutputLength;
    std::unique_ptr<Support::SqlCData> m_cData;
    /// The second digit of the last byte taken, still to be delivered (0: none).
    char m_heldDigit;
};

} // namespace ODBC
} // namespace Kelvra

#endif
