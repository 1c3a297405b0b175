#ifndef KELVRA_ODBC_DESCRIPTORS_IMPLPARAMSOURCE_H
#define KELVRA_ODBC_DESCRIPTORS_IMPLPARAMSOURCE_H

#include "dsi/parameters/IParameterSource.h"

namespace Kelvra {
namespace ODBC {

class ImplParamDescriptorRecord;

/// A parameter as the data store sees it, over one record of the
/// implementation parameter descriptor. Every description getter reads the
/// record live, so a change made through one source is seen by all; a field
/// value outside ODBC's range is refused with a CallbackException. The
/// setters and value operations are the subclasses', one per moment of the
/// parameter's life (describing, executing, receiving a piece of data).
class ImplParamSource : public DSI::IParameterSource
{
public:
    /// Keeps the record's binding-changed flag as it is now.
    explicit ImplParamSource(ImplParamDescriptorRecord* record);
    ~ImplParamSource() override;

    ImplParamSource(const ImplParamSource&) = delete;
    ImplParamSource& operator=(const ImplParamSource&) = delete;

    int32_t GetIntervalPrecision() override;
    uint32_t GetLength() override;
    Support::kelvra_wstring GetName() override;
    int32_t GetNumPrecRadix() override;
    /// Input, input/output or output; "InvalidParameterType" for anything else.
    DSI::DSIParameterType GetParameterType() override;
    int16_t GetPrecision() override;
    int16_t GetScale() override;
    Support::EncodingType GetEncoding() override;
    int16_t GetSqlType() override;
    /// "DescFieldNotRecg" for a value outside ODBC's three.
    DSI::DSINullable IsNullable() override;
    bool IsUnsigned() override;
    uint16_t GetParameterNumber() override;
    bool IsCaseSensitive() override;
    bool IsUnnamed() override;
    Support::SqlTypeMetadata* GetMetadata() override;
    /// The length in bytes: wide characters take the code unit size of the
    /// metadata's encoding; other types answer the metadata's octet length.
    uint32_t GetOctetLength() override;
    int16_t GetDataSourceType() override;
    bool HasBindingChanged() override;

    ImplParamDescriptorRecord* GetIpdRecord() const { return m_record; }

protected:
    ImplParamDescriptorRecord* m_record;
    bool m_bindingChanged;
};

} // namespace ODBC
} // namespace Kelvra

#endif
