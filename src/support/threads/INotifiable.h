#ifndef KELVRA_SUPPORT_INOTIFIABLE_H
#define KELVRA_SUPPORT_INOTIFIABLE_H

namespace Kelvra {
namespace Support {

/// Told when something it waits for has happened (a thread body has ended).
class INotifiable
{
public:
    virtual ~INotifiable() {}
    virtual void Notify() = 0;
};

} // namespace Support
} // namespace Kelvra

#endif
