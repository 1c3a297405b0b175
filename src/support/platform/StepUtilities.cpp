/*
 * Looks up the host's key with dlsym and publishes it through an atomic pointer, which each step
 * report reads first.
 */
#include "support/platform/StepUtilities.h"

#include "tools/kelvra_step.h"

#include <dlfcn.h>

namespace Kelvra {
namespace Support {

std::atomic<pthread_key_t*> Kelvra_StepKey(nullptr);

void StepUtilities::GetStepKey()
{
    pthread_key_t* key = nullptr;
    void* global = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL);
    if (global != nullptr)
    {
        key = static_cast<pthread_key_t*>(dlsym(global, "Kelvra_stepKey"));
        // Closing this handle leaves the address usable, because the main program itself stays
        // loaded.
        dlclose(global);
    }
    Kelvra_StepKey.store(key, std::memory_order_release);
}

void StepUtilities::SendStepMessage(const char* step)
{
    pthread_key_t* key = Kelvra_StepKey.load(std::memory_order_acquire);
    if (key == nullptr)
    {
        return;
    }
    step_at(static_cast<STEP*>(pthread_getspecific(*key)), step);
}

} // namespace Support
} // namespace Kelvra
