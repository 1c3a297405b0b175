#ifndef ZORBEL_HTTP_CURLGLOBAL_H
#define ZORBEL_HTTP_CURLGLOBAL_H

namespace zorbel {

/// Keeps libcurl's global state set up while at least one holder lives: the
/// first holder initialises it, the last one releases it. Every engine
/// interface holds one, so requests on any of its threads find it ready. The
/// first set-up also arranges the stop of the driver's threads at the end of
/// the process (ThreadRegistry), before OpenSSL's own exit handler runs.
class CurlGlobal
{
public:
    /// Raises "ZCurlInitError" when libcurl cannot be set up.
    CurlGlobal();
    ~CurlGlobal();

    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;

    /// How many holders are alive.
    static int HolderCount();
};

} // namespace zorbel

#endif
