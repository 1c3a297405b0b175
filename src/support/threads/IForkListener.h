#ifndef KELVRA_SUPPORT_IFORKLISTENER_H
#define KELVRA_SUPPORT_IFORKLISTENER_H

namespace Kelvra {
namespace Support {

/// A part of the driver that keeps its process-wide state sound across a
/// fork() of the host process (see ForkRegistration). Each step runs in the
/// forking thread and must not raise: PrepareFork just before the fork, then
/// AfterForkInParent in the parent or AfterForkInChild in the child, where
/// that thread is the only one.
class IForkListener
{
public:
    virtual ~IForkListener() {}
    /// Takes what no other thread may hold at the fork.
    virtual void PrepareFork() = 0;
    /// Releases what PrepareFork took.
    virtual void AfterForkInParent() = 0;
    /// Releases or re-initialises what PrepareFork took, and makes what the
    /// child keeps its own.
    virtual void AfterForkInChild() = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
