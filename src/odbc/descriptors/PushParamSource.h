#ifndef KELVRA_ODBC_DESCRIPTORS_PUSHPARAMSOURCE_H
#define KELVRA_ODBC_DESCRIPTORS_PUSHPARAMSOURCE_H

#include "odbc/descriptors/DataParamSource.h"

namespace Kelvra {
namespace ODBC {

/// One piece of a parameter's data sent at execution time (SQLPutData): the
/// query executor fills its value with the converted piece and pushes it to
/// the data store.
class PushParamSource : public DataParamSource
{
public:
    /// Clears the record's binding-changed flag.
    explicit PushParamSource(ImplParamDescriptorRecord* record);

    bool IsPushedValue() override;
    /// A default-valued piece has no data (NoDataInputParamException).
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;
    Support::SqlData* GetSqlDataForOutput() override;
    const Support::AttributeData* GetCustomField(int16_t field) override;
    void SetCustomField(int16_t field, Support::AutoPtr<Support::AttributeData> value) override;
};

} // namespace ODBC
} // namespace Kelvra

#endif
