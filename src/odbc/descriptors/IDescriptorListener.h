#ifndef KELVRA_ODBC_DESCRIPTORS_IDESCRIPTORLISTENER_H
#define KELVRA_ODBC_DESCRIPTORS_IDESCRIPTORLISTENER_H

namespace Kelvra {
namespace ODBC {

class Descriptor;

/// A statement that uses an explicitly allocated descriptor as its ARD or APD;
/// the descriptor tells it when it is freed.
class IDescriptorListener
{
public:
    virtual ~IDescriptorListener() {}

    /// The descriptor is going: stop using it (the statement's own implicit
    /// descriptor takes its place).
    virtual void DropDescriptor(Descriptor* descriptor) = 0;
};

} // namespace ODBC
} // namespace Kelvra

#endif
