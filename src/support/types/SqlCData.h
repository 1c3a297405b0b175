#ifndef KELVRA_SUPPORT_SQLCDATA_H
#define KELVRA_SUPPORT_SQLCDATA_H

#include "support/platform/AutoPtr.h"
#include "support/types/SqlCTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IWarningListener;
class SqlCTypeMetadataFactory;
class SqlData;

/// One application-side value: its C type metadata (owned), the application's
/// buffer (borrowed), an offset added to every access, the lengths and a NULL flag.
/// With the has-buffer flag clear a conversion into it only computes the length.
class SqlCData
{
public:
    /// All fields zero, has-buffer set, the metadata made by the factory (borrowed;
    /// it must outlive the value). If the factory raises nothing stays allocated.
    SqlCData(SqlCTypeMetadataFactory& factory, std::int16_t cType);
    ~SqlCData();

    /// Clears the buffer, the NULL flag, the converted length and the offset and sets
    /// has-buffer (the input length stays); then resets the metadata to the defaults of
    /// cType when it already has that C type, or replaces it with new metadata.
    void SetSqlCType(std::int16_t cType);

    /// The clearing of SetSqlCType without touching the metadata. Inline: the
    /// row-by-row reads clear their target on every call.
    void ClearFields()
    {
        m_buffer = nullptr;
        m_isNull = false;
        m_convertedLength = 0;
        m_offset = 0;
        m_hasBuffer = true;
    }

    /// Forgets the buffer pointer.
    void DetachBuffer() { m_buffer = nullptr; }

    /// Converts an SQL value into this one through the process-wide converter
    /// factory. Warnings go to the listener (dropped when it is null); errors are
    /// raised after that, leaving whatever the converter wrote.
    void Convert(SqlData& source, IWarningListener* listener);

    SqlCTypeMetadata* GetMetadata() const { return m_metadata.Get(); }
    SqlCTypeMetadataFactory& GetMetadataFactory() const { return *m_factory; }

    /// The application's buffer, without the offset.
    std::uint8_t* GetBuffer() const { return m_buffer; }
    void SetBuffer(void* buffer) { m_buffer = static_cast<std::uint8_t*>(buffer); }

    std::int64_t GetOffset() const { return m_offset; }
    void SetOffset(std::int64_t offset) { m_offset = offset; }

    /// The length of the application's value, read by C-to-SQL conversions.
    std::int64_t GetInputLength() const { return m_inputLength; }
    void SetInputLength(std::int64_t length) { m_inputLength = length; }

    /// What the last SQL-to-C conversion produced or needed.
    std::int64_t GetConvertedLength() const { return m_convertedLength; }
    void SetConvertedLength(std::int64_t length) { m_convertedLength = length; }

    bool IsNull() const { return m_isNull; }
    void SetNull(bool isNull) { m_isNull = isNull; }

    bool HasBuffer() const { return m_hasBuffer; }
    void SetHasBuffer(bool hasBuffer) { m_hasBuffer = hasBuffer; }

private:
    SqlCData(const SqlCData&) = delete;
    SqlCData& operator=(const SqlCData&) = delete;

    AutoPtr<SqlCTypeMetadata> m_metadata;
    std::uint8_t* m_buffer;
    std::int64_t m_inputLength;
    std::int64_t m_offset;
    std::int64_t m_convertedLength;
    bool m_isNull;
    bool m_hasBuffer;
    SqlCTypeMetadataFactory* m_factory;
};

} // namespace Support
} // namespace Kelvra

#endif
