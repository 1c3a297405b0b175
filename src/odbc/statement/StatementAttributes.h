#ifndef KELVRA_ODBC_STATEMENT_STATEMENTATTRIBUTES_H
#define KELVRA_ODBC_STATEMENT_STATEMENTATTRIBUTES_H

#include "odbc/attributes/Attributes.h"
#include "support/platform/AutoValueMap.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class Descriptor;
class ConnectionAttributes;
class Statement;

/// The attribute store of one statement (SQLSetStmtAttr, SQLGetStmtAttr).
/// Descriptor-header attributes live in the statement's descriptors,
/// descriptor-handle attributes choose them, the ODBC-only attributes are kept
/// here and every other one is a property of the DSI statement. A value the DSI
/// statement refuses may be replaced by a similar one it accepts (01S02); the
/// value it replaced comes back when the cursor is closed.
///
/// The store takes its defaults from the connection's attribute store and
/// hears of every later change there.
///
/// Locks: the store's lock is taken inside the statement's locks; it is held
/// while a descriptor header is written (descriptor locks come after it).
class StatementAttributes : public Attributes
{
public:
    /// connectionDefaults may be null: the ODBC defaults apply then.
    StatementAttributes(Statement& statement, ConnectionAttributes* connectionDefaults);
    ~StatementAttributes() override;

    /// SQLGetStmtAttr: the value into the caller's buffer by its type.
    void GetAttribute(int32_t attribute, void* value, int32_t bufferLength, int32_t* outLength) override;
    /// SQLSetStmtAttr: value is the ODBC argument (an integer travels in the pointer).
    void SetAttribute(int32_t attribute, void* value, int32_t length) override;
    /// The stored value of an ODBC-only, DSI or custom attribute, owned by the
    /// store or the DSI statement; NoDataException when an ODBC-only one has none.
    Support::AttributeData* GetAttribute(int32_t attribute);
    bool IsCustomAttribute(int32_t attribute);
    /// HY092 "InvalidAttrIdent" for a number the DSI statement does not define.
    Support::AttributeType GetCustomAttributeType(int32_t attribute);
    /// Puts back the DSI values that similar values replaced (when the cursor closes).
    void RevertToSavedSettings();
    /// A statement attribute changed on the connection: ODBC-only and DSI-only
    /// ones (but the asynchronous switch) apply to this statement too.
    void AttributeChanged(int32_t attribute, void* value, int32_t length) override;

    /// A new value holding the ODBC default; an internal error
    /// "ObtainDefaultStmtAttrValueFailed" for an attribute without one.
    static Support::AttributeData* GetNewODBCSpecDefaultValue(int32_t attribute);

private:
    void InitializeODBCDefaults();
    void InitializeDSIDefaults();
    /// The data source's SQL_ATTR_AUTO_IPD: null when it has none.
    const Support::AttributeData* GetAutoIpdProperty();
    /// The descriptor and header field an attribute is an alias of.
    Descriptor& GetHeaderDescriptor(int32_t attribute, int16_t& field);
    void SetDescriptorHandle(int32_t attribute, void* value);
    void SetDSIAttribute(int32_t attribute, Support::AutoPtr<Support::AttributeData> value);

    Statement& m_statement;
    ConnectionAttributes* m_connectionDefaults;
    /// The DSI values that similar ones replaced, by attribute.
    Support::AutoValueMap<int32_t, Support::AttributeData> m_savedSettings;

    // The name its log lines give the class (a member, so that no other file's
    // name of the same kind is in the way).
    static constexpr const char* CLASS_NAME = "StatementAttributes";
};

} // namespace ODBC
} // namespace Kelvra

#endif
