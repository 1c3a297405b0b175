#ifndef KELVRA_DSI_PARAMETERS_IPARAMETERSOURCE_H
#define KELVRA_DSI_PARAMETERS_IPARAMETERSOURCE_H

#include "dsi/parameters/IParameterMetadata.h"
#include "support/platform/AutoPtr.h"
#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class SqlData;
} // namespace Support

namespace DSI {

/// One parameter as a driver sees it: its description and, during an execution
/// or a piece of data sent at execution, its value. Which operations answer
/// depends on the moment the source was made for (describing, executing,
/// receiving a piece); the others raise a CallbackException-derived refusal.
/// Sources are owned by the ODBC layer.
class IParameterSource : public IParameterMetadata
{
public:
    /// Whether the application changed the parameter's description since the
    /// driver last saw it (read when the source was made).
    virtual bool HasBindingChanged() = 0;
    virtual void SetUnsigned(bool isUnsigned) = 0;

    /// Room for an output value (output side of an execution only); still owned
    /// by the source.
    virtual Support::SqlData* GetSqlDataForOutput() = 0;
    /// Whether the value of this parameter set was sent piece by piece.
    virtual bool IsPushedValue() = 0;
    virtual bool IsNull() = 0;
    /// The application asked for the parameter's default value.
    virtual bool IsInputDefaultValue() = 0;
    /// The converted input value's bytes and their number, or null (length left
    /// alone) for a NULL value.
    virtual const void* GetInputData(uint32_t& length) = 0;
    /// The converted input value; still owned by the source.
    virtual Support::SqlData* GetInputSqlData() = 0;
    /// A driver-defined field of the parameter, or null; still owned by the parameter.
    virtual const Support::AttributeData* GetCustomField(int16_t field) = 0;
    /// Takes the value over.
    virtual void SetCustomField(int16_t field, Support::AutoPtr<Support::AttributeData> value) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
