#ifndef KELVRA_ODBC_ATTRIBUTES_IATTRIBUTECHANGEDLISTENER_H
#define KELVRA_ODBC_ATTRIBUTES_IATTRIBUTECHANGEDLISTENER_H

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// Told by an attribute store of every successful set, with the arguments the
/// application passed (a statement store follows its connection's store).
class IAttributeChangedListener
{
public:
    virtual ~IAttributeChangedListener() {}

    virtual void AttributeChanged(int32_t attribute, void* value, int32_t length) = 0;
};

} // namespace ODBC
} // namespace Kelvra

#endif
