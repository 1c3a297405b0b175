#ifndef KELVRA_ODBC_DESCRIPTORS_AUTOPOPULATEPARAMSOURCE_H
#define KELVRA_ODBC_DESCRIPTORS_AUTOPOPULATEPARAMSOURCE_H

#include "odbc/descriptors/ImplParamSource.h"

namespace Kelvra {
namespace ODBC {

/// The source a query executor describes a parameter through, while it
/// populates or updates the implementation parameter descriptor: its setters
/// write the record; it has no value, so every value operation is refused
/// (BadStateException). A failed record write is raised as a CallbackException
/// with the failure's message.
class AutoPopulateParamSource : public ImplParamSource
{
public:
    /// Clears the record's binding-changed flag (the source keeps the old value).
    explicit AutoPopulateParamSource(ImplParamDescriptorRecord* record);

    void SetCaseSensitive(bool caseSensitive) override;
    void SetIntervalPrecision(int32_t precision) override;
    /// Also sizes the octet length: the length for binary types, the length in
    /// code units of the metadata's encoding for character types.
    void SetLength(uint32_t length) override;
    void SetName(const Support::kelvra_wstring& name) override;
    /// A return value is recorded as an output parameter.
    void SetParameterType(DSI::DSIParameterType type) override;
    void SetPrecision(int16_t precision) override;
    void SetScale(int16_t scale) override;
    void SetEncoding(Support::EncodingType encoding) override;
    /// Anything but "no nulls" and "nullable" is recorded as unknown.
    void SetNullable(DSI::DSINullable nullable) override;
    void SetSQLType(int16_t sqlType) override;
    void SetUnnamed(bool unnamed) override;
    void SetUnsigned(bool isUnsigned) override;
    void SetCustomField(int16_t field, Support::AutoPtr<Support::AttributeData> value) override;

    Support::SqlData* GetSqlDataForOutput() override;
    bool IsPushedValue() override;
    bool IsNull() override;
    bool IsInputDefaultValue() override;
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;
    const Support::AttributeData* GetCustomField(int16_t field) override;

private:
    template <typename Write>
    void WriteRecord(Write write);
};

} // namespace ODBC
} // namespace Kelvra

#endif
