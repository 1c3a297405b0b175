#ifndef KELVRA_SUPPORT_SQLDATA_H
#define KELVRA_SUPPORT_SQLDATA_H

#include <cstdint>

namespace Kelvra {
namespace Support {

class IWarningListener;
class SqlCData;
class SqlTypeMetadata;

/// The holder of one driver-side (SQL) value: its metadata, its length, a NULL flag
/// and its bytes. Fixed-size types embed the value, variable-length types own a
/// growing buffer or borrow one; SqlDataFactory picks the holder for a type.
///
/// A holder belongs to one statement or call and is used by one thread at a time.
class SqlData
{
public:
    virtual ~SqlData();

    /// The address of the value's bytes.
    virtual std::uint8_t* GetBuffer() = 0;

    /// Makes room for length bytes and sets the length. Fixed-size holders keep their
    /// length: the base does nothing.
    virtual void SetLength(std::uint32_t length);

    /// Borrows a buffer of the given length. Only holders made for borrowed buffers
    /// support it; the base raises InvalidOperationException ("InvalidOperation").
    virtual void AttachBuffer(std::uint8_t* buffer, std::uint32_t length);

    /// Converts an application value into this holder through the process-wide
    /// converter factory. Warnings go to the listener (dropped when it is null);
    /// errors are raised after that, leaving whatever the converter wrote.
    void Convert(SqlCData& source, IWarningListener* listener);

    /// The metadata (borrowed; it outlives the holder).
    SqlTypeMetadata* GetMetadata() const { return m_metadata; }

    /// The number of meaningful bytes in the buffer.
    std::uint32_t GetLength() const { return m_length; }

    /// The byte length the last conversion into this holder produced.
    std::int64_t GetConvertedLength() const { return m_convertedLength; }
    void SetConvertedLength(std::int64_t length) { m_convertedLength = length; }

    bool IsNull() const { return m_isNull; }
    void SetNull(bool isNull) { m_isNull = isNull; }

protected:
    /// The metadata is borrowed; the length starts at 0 and the value is not NULL.
    explicit SqlData(SqlTypeMetadata* metadata);

    /// Stores the length without touching the buffer.
    void StoreLength(std::uint32_t length) { m_length = length; }

    /// Raises InvalidOperationException ("InvalidOperation") naming the operation
    /// and the place of the refusal.
    [[noreturn]] static void RaiseInvalidOperation(const char* operation, const char* file, int line);

private:
    SqlData(const SqlData&) = delete;
    SqlData& operator=(const SqlData&) = delete;

    SqlTypeMetadata* m_metadata;
    std::uint32_t m_length;
    std::int64_t m_convertedLength;
    bool m_isNull;
};

} // namespace Support
} // namespace Kelvra

#endif
