#include "zorbel/http/CurlGlobal.h"

#include "support/threads/ForkHeldMutex.h"
#include "support/threads/ThreadRegistry.h"
#include "zorbel/ZErrors.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <mutex>

namespace zorbel {

namespace {

// Held only while libcurl's global state is set up or torn down; a fork
// waits for it.
Kelvra::Support::ForkHeldMutex s_lock;
int s_holders = 0;

// A thread of the driver releases OpenSSL's state of the thread as it leaves,
// before it is counted out, so that it never does so beside OpenSSL's exit
// handler.
void ReleaseThreadState()
{
    OPENSSL_thread_stop();
}

} // namespace

CurlGlobal::CurlGlobal()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_holders == 0 && curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    // OpenSSL registered its exit handler when libcurl first set it up (or
    // earlier, for a host that uses it too): the driver's, registered after
    // it, runs before it and stops the driver's threads while OpenSSL still
    // stands. Once per process; later set-ups find both in place.
    Kelvra::Support::ThreadRegistry::SetThreadEndHook(&ReleaseThreadState);
    Kelvra::Support::ThreadRegistry::StopAtExit();
    ++s_holders;
}

CurlGlobal::~CurlGlobal()
{
    std::lock_guard<std::mutex> lock(s_lock);
    // Once the process is ending, libcurl's TLS library may be torn down
    // already: its global state is left to the process's end.
    if (--s_holders == 0 && !Kelvra::Support::ThreadRegistry::Stopping())
    {
        curl_global_cleanup();
    }
}

int CurlGlobal::HolderCount()
{
    std::lock_guard<std::mutex> lock(s_lock);
    return s_holders;
}

} // namespace zorbel
