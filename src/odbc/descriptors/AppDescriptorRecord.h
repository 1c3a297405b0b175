#ifndef KELVRA_ODBC_DESCRIPTORS_APPDESCRIPTORRECORD_H
#define KELVRA_ODBC_DESCRIPTORS_APPDESCRIPTORRECORD_H

#include "odbc/descriptors/DescriptorRecord.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlCData.h"

#include <sql.h>

#include <cstdint>

namespace Kelvra {
namespace Support {
class IWarningListener;
} // namespace Support

namespace ODBC {

/// One record of an application descriptor: an application buffer as a C type
/// with its sizes (held in a C value holder borrowed from the connection's pool
/// for the record's life) and the three pointers of a binding.
///
/// Setting a size, precision, scale, code or type unbinds the record (the data
/// pointer is forgotten) until SQL_DESC_DATA_PTR is set again, which runs the
/// consistency check first.
class AppDescriptorRecord : public DescriptorRecord
{
public:
    /// A record of type SQL_C_DEFAULT.
    explicit AppDescriptorRecord(DSI::IConnection& connection);
    ~AppDescriptorRecord() override;

    bool IsLegalGeneralType(int16_t type) const override;
    /// InvalidCTypeException "IllegalDescConciseType" for a type the kind does not take.
    void SetConciseType(int16_t conciseType) override;

    /// Integers arrive through a pointer to the number, pointers as the value.
    void SetField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength);
    /// Nothing is written when value is null; stringLength gets the width.
    void GetField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength,
                  int32_t* stringLength, bool lengthsInCharacters) const;
    /// A driver-defined field of the record's custom C type.
    void SetCustomField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength);
    void GetCustomField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength,
                        int32_t* stringLength, bool lengthsInCharacters) const;
    /// Whether the record's C type defines the driver-defined field.
    bool HasCustomField(int16_t field) const;

    /// The fields an application record answers (besides 16386, the encoding).
    static bool IsSupportedField(int16_t field);
    static bool IsSupportedSDKField(int16_t field);

    int16_t GetConciseType() const { return m_data->GetMetadata()->GetSqlCType(); }
    Support::SqlCData& GetData() const { return *m_data; }
    Support::SqlCTypeMetadata& GetMetadata() const { return *m_data->GetMetadata(); }
    void* GetDataPtr() const { return m_data->GetBuffer(); }
    SQLLEN* GetIndicatorPtr() const { return m_indicatorPtr; }
    SQLLEN* GetOctetLengthPtr() const { return m_octetLengthPtr; }

    /// The offset added to the indicator and octet length pointers for the row
    /// currently addressed; the data offset is kept by the value holder.
    int64_t GetRowOffset() const { return m_rowOffset; }
    void SetRowOffset(int64_t offset) { m_rowOffset = offset; }
    int64_t GetLengthStride() const { return m_lengthStride; }
    void SetLengthStride(int64_t stride) { m_lengthStride = stride; }
    int64_t GetDataStride() const { return m_dataStride; }
    void SetDataStride(int64_t stride) { m_dataStride = stride; }
    /// The bytes between two rows' values in a column-wise bound array: the C
    /// type's fixed size, else the octet length.
    int64_t GetElementSize() const;

protected:
    void CheckPrecisionAndScale() const override;

private:
    bool IsInterval() const;
    void Unbind() { m_data->DetachBuffer(); }

    Support::AutoPtr<Support::SqlCData> m_data;
    SQLLEN* m_indicatorPtr;
    SQLLEN* m_octetLengthPtr;
    int64_t m_rowOffset;
    int64_t m_lengthStride;
    int64_t m_dataStride;
};

} // namespace ODBC
} // namespace Kelvra

#endif
