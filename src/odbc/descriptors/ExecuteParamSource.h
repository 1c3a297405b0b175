#ifndef KELVRA_ODBC_DESCRIPTORS_EXECUTEPARAMSOURCE_H
#define KELVRA_ODBC_DESCRIPTORS_EXECUTEPARAMSOURCE_H

#include "odbc/descriptors/DataParamSource.h"

namespace Kelvra {
namespace ODBC {

/// One parameter in one execution, on its input side (the value the data store
/// reads) or its output side (the room it writes an output value into). The
/// parameter sets rewrite the input side's value and flags for every set.
class ExecuteParamSource : public DataParamSource
{
public:
    /// The value starts NULL. The record's binding-changed flag is cleared,
    /// except by the input side of an input/output parameter (its output side,
    /// made next, clears it).
    ExecuteParamSource(ImplParamDescriptorRecord* record, bool inputSide);

    bool IsPushedValue() override;
    /// Input side only; a pushed value's data is gone (NoDataInputParamException).
    const void* GetInputData(uint32_t& length) override;
    Support::SqlData* GetInputSqlData() override;
    /// Output side only: marks the output as requested.
    Support::SqlData* GetSqlDataForOutput() override;
    const Support::AttributeData* GetCustomField(int16_t field) override;
    /// Refused during an execution.
    void SetCustomField(int16_t field, Support::AutoPtr<Support::AttributeData> value) override;

    bool IsInputSide() const { return m_inputSide; }
    void SetPushed(bool pushed) { m_pushed = pushed; }
    bool WasSqlDataForOutputRequested() const { return m_outputRequested; }

private:
    void RefuseOnOutputSide();

    const bool m_inputSide;
    bool m_pushed;
    bool m_outputRequested;
};

} // namespace ODBC
} // namespace Kelvra

#endif
