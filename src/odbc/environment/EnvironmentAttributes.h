#ifndef KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTATTRIBUTES_H
#define KELVRA_ODBC_ENVIRONMENT_ENVIRONMENTATTRIBUTES_H

#include "odbc/attributes/Attributes.h"

#include <map>

namespace Kelvra {
namespace ODBC {

class Environment;

/// The attribute store of an environment. SQL_ATTR_ODBC_VERSION and
/// SQL_ATTR_OUTPUT_NTS live in the DSI environment's properties, connection
/// pooling and its match mode in the store; attribute 1065 tells which Unicode
/// form the driver's wide text uses (1 UTF-16, 2 UTF-8, 3 UTF-32), taken from
/// the driver manager's wide encoding when the environment is made.
///
/// Until SQL_ATTR_ODBC_VERSION is set every other attribute is refused with
/// HY010. A version other than 2, 3 or 3.80 is refused with HY024 before
/// anything is stored, so the DSI environment keeps its previous version.
class EnvironmentAttributes : public Attributes
{
public:
    /// The Unicode-type attribute, which unixODBC asks for.
    static constexpr int32_t ATTR_DRIVER_UNICODE_TYPE = 1065;

    explicit EnvironmentAttributes(Environment& environment);

    /// Still owned by its keeper (store or DSI environment).
    Support::AttributeData* GetAttribute(int32_t attribute);
    void GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) override;
    void SetAttribute(int32_t attribute, void* value, int32_t length) override;
    void AttributeChanged(int32_t attribute, void* value, int32_t length) override;

    /// The Unicode-type value of a wide encoding: 2 UTF-8, 1 UTF-16, 3 UTF-32, else 0.
    static uint32_t GetUnicodeTypeForEncoding(int encoding);

private:
    Support::AttributeData* GetAttributeData(int32_t attribute);
    void CheckFunctionSequenceError();

    Environment& m_environment;
    std::map<int32_t, Support::AttributeType> m_types;
    bool m_isVersionSet;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "EnvironmentAttributes";
};

} // namespace ODBC
} // namespace Kelvra

#endif
