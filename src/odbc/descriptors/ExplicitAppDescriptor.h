#ifndef KELVRA_ODBC_DESCRIPTORS_EXPLICITAPPDESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_EXPLICITAPPDESCRIPTOR_H

#include "odbc/descriptors/AppDescriptor.h"

#include <set>

namespace Kelvra {
namespace ODBC {

/// An application descriptor the application allocated on a connection
/// (SQL_DESC_ALLOC_USER), which statements of that connection may use as their
/// ARD, their APD or both. It keeps those statements as listeners, once each,
/// and when it is destroyed tells each of them to return to its own implicit
/// descriptor.
class ExplicitAppDescriptor : public AppDescriptor
{
public:
    ExplicitAppDescriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
                          Support::ILogger* log, Connection& connection);
    /// Tells every listener first; a listener unregisters itself meanwhile.
    ~ExplicitAppDescriptor() override;

    bool IsExplicit() const override { return true; }
    /// A listener registered twice is kept once.
    void RegisterListener(IDescriptorListener* listener) override;
    /// An absent listener is ignored.
    void UnregisterListener(IDescriptorListener* listener) override;
    bool HasListener(IDescriptorListener* listener);

private:
    std::set<IDescriptorListener*> m_listeners;
};

} // namespace ODBC
} // namespace Kelvra

#endif
