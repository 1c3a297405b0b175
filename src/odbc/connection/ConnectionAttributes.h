#ifndef KELVRA_ODBC_CONNECTION_CONNECTIONATTRIBUTES_H
#define KELVRA_ODBC_CONNECTION_CONNECTIONATTRIBUTES_H

#include "odbc/attributes/Attributes.h"

namespace Kelvra {
namespace ODBC {

class Connection;
class EnvironmentAttributes;

/// The attribute store of one connection. Attributes that only the ODBC layer
/// understands (asynchronous execution, metadata id, asynchronous connection
/// functions) are kept here; standard attributes the data store understands
/// are DSI connection properties; statement attributes set on the connection
/// are kept here as defaults for its statements (which listen to this store);
/// any other number is the DSI connection's custom attribute when it knows it.
///
/// Every check comes before anything is stored or handed on, so a refused set
/// changes nothing. The whole of a get or set, the DSI calls and the telling
/// of listeners included, runs under the store's lock.
class ConnectionAttributes : public Attributes
{
public:
    ConnectionAttributes(Connection& connection, EnvironmentAttributes* environmentAttributes);

    void GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) override;
    void SetAttribute(int32_t attribute, void* value, int32_t length) override;
    void AttributeChanged(int32_t attribute, void* value, int32_t length) override;

    /// The value, still owned by its keeper.
    Support::AttributeData* GetAttribute(int32_t attribute);
    /// The value a new statement takes over from the connection, or null.
    Support::AttributeData* GetODBCAttribute(int32_t attribute);
    bool IsConnectionAttributeSet(int32_t attribute);
    bool IsCustomAttribute(int32_t attribute);
    Support::AttributeType GetCustomAttributeType(int32_t attribute);

    /// Asynchronous execution and metadata id take only 0 and 1.
    static bool IsValueSupported(int32_t attribute, const Support::AttributeData& value);

    /// The DSI connection's reset (which restores what the driver set), then
    /// the defaults here; the statement attributes set on the connection go.
    void Reset();
    void SetDefaults();

private:
    Support::AttributeData* GetAttributeData(int32_t attribute);
    [[noreturn]] static void ThrowInvalidIdentifier(int32_t attribute);
    [[noreturn]] static void ThrowInvalidIdentifier(const char* name);
    void CheckTranslateAttribute(int32_t attribute, void* value, int32_t length);

    Connection& m_connection;
    EnvironmentAttributes* m_environmentAttributes;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "ConnectionAttributes";
};

} // namespace ODBC
} // namespace Kelvra

#endif
