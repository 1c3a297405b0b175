#ifndef KELVRA_ODBC_DESCRIPTORS_IMPLICITAPPDESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_IMPLICITAPPDESCRIPTOR_H

#include "odbc/descriptors/AppDescriptor.h"

namespace Kelvra {
namespace ODBC {

/// The ARD or APD a statement makes for itself (SQL_DESC_ALLOC_AUTO); it lives
/// as long as the statement.
class ImplicitAppDescriptor : public AppDescriptor
{
public:
    ImplicitAppDescriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
                          Support::ILogger* log, bool bookmarkRecordAllowed, Connection& connection);
};

} // namespace ODBC
} // namespace Kelvra

#endif
