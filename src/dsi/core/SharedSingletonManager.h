#ifndef KELVRA_DSI_SHAREDSINGLETONMANAGER_H
#define KELVRA_DSI_SHAREDSINGLETONMANAGER_H

#include "support/threads/ForkResetCriticalSection.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IDriver;

/// Brings up the process-wide objects that the ODBC layer and the DSI share
/// when the first user arrives, and tears them down when the last one leaves.
///
/// Both the start-up and the tear-down run entirely under s_lock, so a start-up
/// can never overlap a tear-down of the same slots. A start-up that fails part
/// way removes whatever it installed and leaves the count where it was: the
/// next Initialize starts over, and nothing runs on a half-built set.
class SharedSingletonManager
{
public:
    /// Counts one more user; the first one builds everything. A failure of the
    /// start-up passes to the caller, with nothing left installed.
    static void Initialize(bool isServer);
    /// Counts one user less; the last one tears everything down. Without a
    /// matching Initialize it does nothing.
    static void Uninitialize();

    static int32_t GetInitCount();
    static bool IsServer();

private:
    static void StartUp(bool isServer);
    static void TearDown();
    static void LogVersions(IDriver* driver);

    // Held for a whole start-up or tear-down: a fork never waits for it.
    static Support::ForkResetCriticalSection s_lock;
    static int32_t s_initCount;
    static bool s_isServer;
};

} // namespace DSI
} // namespace Kelvra

#endif
