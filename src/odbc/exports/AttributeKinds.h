#ifndef KELVRA_ODBC_EXPORTS_ATTRIBUTEKINDS_H
#define KELVRA_ODBC_EXPORTS_ATTRIBUTEKINDS_H

#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

class Connection;
class Statement;

/// The value kind of a connection or statement attribute, as the ANSI
/// exports need it to know whether the value is text: the standard table's
/// kind (on a connection, the statement attributes' table too, since a
/// connection takes those as its statements' defaults), else the kind the
/// DSI object reports for an attribute of its own.
/// An attribute that neither knows is HY092 "InvalidAttrIdent", with the
/// number as its parameter.
class AttributeKinds
{
public:
    static Support::AttributeType OfConnectionAttribute(Connection& connection, int32_t attribute);
    static Support::AttributeType OfStatementAttribute(Statement& statement, int32_t attribute);
};

} // namespace ODBC
} // namespace Kelvra

#endif
