#ifndef KELVRA_ODBC_CURSOR_OUTPUTDATAMULTIPARTSTRATEGY_H
#define KELVRA_ODBC_CURSOR_OUTPUTDATAMULTIPARTSTRATEGY_H

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlCData;
class SqlData;
} // namespace Support

namespace ODBC {

class OutputDataMultipartConverter;
class OutputDataSourceAdaptor;

/// Moves one character or binary value into the application's buffer, over as
/// many calls as the buffer needs, continuing each call where the last stopped.
/// The target is written at its buffer plus its offset, never beyond its octet
/// length.
class OutputDataMultipartStrategy
{
public:
    virtual ~OutputDataMultipartStrategy();

    /// Writes the next part of the value, the indicator (0, or SQL_NULL_DATA) and
    /// the length: the part's length when it is the last, else SQL_NO_TOTAL, or
    /// in bound mode the length of the rest of the value. Either pointer may be
    /// null, or both the same. Returns true when data remains for a later call.
    virtual bool Convert(int64_t* length, int64_t* indicator) = 0;

    /// Prepares for a new value: nothing taken, data remaining.
    void Reset();

    void SetTarget(Support::SqlCData* target) { m_target = target; }
    Support::SqlCData* GetTarget() const { return m_target; }
    int16_t GetCType() const { return m_cType; }
    bool HasDataRemaining() const { return m_dataRemaining; }
    bool IsBoundMode() const { return m_boundMode; }
    void SetBoundMode(bool boundMode) { m_boundMode = boundMode; }

protected:
    OutputDataMultipartStrategy(OutputDataMultipartConverter& converter, int16_t cType, bool needsReinitialise);

    /// Called by Reset when the strategy asked for it; nothing by default.
    virtual void ChildReInitialize();

    /// The application's buffer at the target's offset; null when there is none.
    uint8_t* GetTargetBuffer() const;
    /// The target's octet length (0 without a buffer).
    int64_t GetTargetCapacity() const;
    /// The next piece of the source from the current offset (maxSize -1: the
    /// rest). A NULL value at offset 0 is stored through the indicator and
    /// answers null; a NULL later is "InvalidSrcData".
    Support::SqlData* FetchSource(int64_t maxSize, int64_t* indicator);
    /// Indicator 0 first, then the length (they may be the same variable).
    static void WriteLengthAndIndicator(int64_t* length, int64_t* indicator, int64_t value);

    OutputDataMultipartConverter& m_converter;
    OutputDataSourceAdaptor& m_adaptor;
    Support::SqlCData* m_target;
    int16_t m_cType;
    int64_t m_offset;
    bool m_dataRemaining;
    bool m_needsReinitialise;
    bool m_boundMode;

private:
    OutputDataMultipartStrategy(const OutputDataMultipartStrategy&) = delete;
    OutputDataMultipartStrategy& operator=(const OutputDataMultipartStrategy&) = delete;
};

} // namespace ODBC
} // namespace Kelvra

#endif
