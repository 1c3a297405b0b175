#ifndef KELVRA_ODBC_DESCRIPTORS_DATAPARAMSOURCE_H
#define KELVRA_ODBC_DESCRIPTORS_DATAPARAMSOURCE_H

#include "odbc/descriptors/ImplParamSource.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlData.h"

namespace Kelvra {
namespace ODBC {

/// The base of the sources that carry a value (one parameter of one execution,
/// or one piece of data sent at execution): it owns one SQL value over the
/// record's metadata and refuses every description setter.
class DataParamSource : public ImplParamSource
{
public:
    explicit DataParamSource(ImplParamDescriptorRecord* record);
    ~DataParamSource() override;

    void SetCaseSensitive(bool caseSensitive) override;
    void SetIntervalPrecision(int32_t precision) override;
    void SetLength(uint32_t length) override;
    void SetName(const Support::kelvra_wstring& name) override;
    void SetParameterType(DSI::DSIParameterType type) override;
    void SetPrecision(int16_t precision) override;
    void SetScale(int16_t scale) override;
    void SetEncoding(Support::EncodingType encoding) override;
    void SetNullable(DSI::DSINullable nullable) override;
    void SetSQLType(int16_t sqlType) override;
    void SetUnnamed(bool unnamed) override;
    void SetUnsigned(bool isUnsigned) override;

    bool IsNull() override;
    bool IsInputDefaultValue() override;

    Support::SqlData* GetSqlData() const { return m_sqlData.Get(); }
    /// The application asked for the parameter's default value (SQL_DEFAULT_PARAM).
    void SetDefaultValue(bool isDefault) { m_isDefault = isDefault; }

protected:
    /// The value's bytes and length, or null (length left alone) for NULL.
    const void* GetValueBytes(uint32_t& length);

    Support::AutoPtr<Support::SqlData> m_sqlData;
    bool m_isDefault;
};

} // namespace ODBC
} // namespace Kelvra

#endif
