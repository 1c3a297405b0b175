/*
 * Passes its arguments on to AppDescriptor and fixes the allocation type to SQL_DESC_ALLOC_AUTO,
 * leaving the caller to decide only whether a bookmark record is allowed.
 */
#include "odbc/descriptors/ImplicitAppDescriptor.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

ImplicitAppDescriptor::ImplicitAppDescriptor(void* handle,
                                             const Support::SharedPtr<Support::IMessageSource>& messageSource,
                                             Support::ILogger* log, bool bookmarkRecordAllowed,
                                             Connection& connection) :
    AppDescriptor(handle, messageSource, log, bookmarkRecordAllowed, connection, SQL_DESC_ALLOC_AUTO)
{
}

} // namespace ODBC
} // namespace Kelvra
