#ifndef KELVRA_DSI_IWARNINGSOURCE_H
#define KELVRA_DSI_IWARNINGSOURCE_H

#include "support/interfaces/IMessageSource.h"
#include "support/interfaces/IWarningListener.h"
#include "support/threads/SharedPtr.h"

namespace Kelvra {
namespace DSI {

/// A DSI object that reports warnings to the diagnostics of its ODBC handle.
class IWarningSource
{
public:
    virtual ~IWarningSource() {}

    /// A new shared reference (may hold nothing before a source exists).
    virtual Support::SharedPtr<Support::IMessageSource> GetMessageSource() = 0;
    virtual Support::IWarningListener* GetWarningListener() = 0;
    /// Not owned; the ODBC handle registers its diagnostics.
    virtual void RegisterWarningListener(Support::IWarningListener* listener) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
