#ifndef KELVRA_SUPPORT_SINGLETONWRAPPERT_H
#define KELVRA_SUPPORT_SINGLETONWRAPPERT_H

namespace Kelvra {
namespace Support {

/// The static pointer through which the process-wide instance of T is reached;
/// the shared start-up sequence creates and deletes it.
template <typename T>
class SingletonWrapperT
{
public:
    static T* s_instance;
};

template <typename T>
T* SingletonWrapperT<T>::s_instance = nullptr;

} // namespace Support
} // namespace Kelvra

#endif
