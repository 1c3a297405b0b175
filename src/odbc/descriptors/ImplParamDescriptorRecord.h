#ifndef KELVRA_ODBC_DESCRIPTORS_IMPLPARAMDESCRIPTORRECORD_H
#define KELVRA_ODBC_DESCRIPTORS_IMPLPARAMDESCRIPTORRECORD_H

#include "odbc/descriptors/DescriptorRecord.h"
#include "support/platform/AutoPtr.h"
#include "support/settings/AttributeData.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class IWarningListener;
} // namespace Support

namespace ODBC {

/// One parameter marker as the data store sees it: its SQL type and sizes (held
/// in owned SQL type metadata), direction, nullability, case sensitivity and
/// name. A record nobody typed reports SQL_DESC_TYPE 99 and concise type 0.
/// Every field write marks the binding as changed, which the parameter sources
/// read and clear.
class ImplParamDescriptorRecord : public DescriptorRecord
{
public:
    ImplParamDescriptorRecord(DSI::IConnection& connection, uint16_t recordNumber);
    ~ImplParamDescriptorRecord() override;

    bool IsLegalGeneralType(int16_t type) const override;
    /// InvalidSQLTypeException "IllegalDescConciseType" for a type the kind does
    /// not take. A type of the same verbose type and code keeps the sizes;
    /// another resets them to the new type's defaults.
    void SetConciseType(int16_t conciseType) override;

    /// Integers arrive through a pointer to the number, text as SQLWCHAR bytes
    /// (bufferLength bytes, or SQL_NTS).
    void SetField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength);
    /// Nothing is written when value is null; stringLength gets the width, or the
    /// text's length in the unit lengthsInCharacters chooses.
    void GetField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength,
                  int32_t* stringLength, bool lengthsInCharacters) const;
    /// The fields the record reads.
    static bool IsReadableField(int16_t field);

    int16_t GetConciseType() const { return m_metadata->GetSqlType(); }
    Support::SqlTypeMetadata& GetMetadata() const { return *m_metadata; }
    int16_t GetParameterType() const { return m_parameterType; }
    void SetParameterType(int16_t type);
    int16_t GetNullable() const { return m_nullable; }
    void SetNullable(int16_t nullable);
    int32_t GetCaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(int32_t caseSensitive);
    int16_t GetUnnamed() const { return m_unnamed; }
    void SetUnnamed(int16_t unnamed);
    const Support::kelvra_wstring& GetName() const { return m_name; }
    void SetName(const Support::kelvra_wstring& name);
    uint16_t GetRecordNumber() const { return m_recordNumber; }
    bool HasBindingChanged() const { return m_bindingChanged; }
    void SetBindingChanged(bool changed) { m_bindingChanged = changed; }
    /// A driver-defined field of the metadata, or null.
    const Support::AttributeData* GetCustomField(int16_t field) const;
    void SetCustomField(int16_t field, Support::AutoPtr<Support::AttributeData> value);
    /// Whether the record's SQL type defines the driver-defined field.
    bool HasCustomField(int16_t field) const;

protected:
    void CheckPrecisionAndScale() const override;

private:
    void DoSetField(Support::IWarningListener* listener, int16_t field, void* value, int32_t bufferLength);
    bool IsDatetimeOrInterval() const;

    Support::AutoPtr<Support::SqlTypeMetadata> m_metadata;
    int16_t m_parameterType;
    int16_t m_nullable;
    int32_t m_caseSensitive;
    Support::kelvra_wstring m_name;
    int16_t m_unnamed;
    uint16_t m_recordNumber;
    bool m_bindingChanged;
};

} // namespace ODBC
} // namespace Kelvra

#endif
