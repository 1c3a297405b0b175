#ifndef KELVRA_SUPPORT_ITASK_H
#define KELVRA_SUPPORT_ITASK_H

namespace Kelvra {
namespace Support {

/// A unit of work for the thread pool. The poster owns it and keeps it alive
/// until Run() has returned; Run() must not let an exception escape.
class ITask
{
public:
    virtual ~ITask() {}
    virtual void Run() = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
