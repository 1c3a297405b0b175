#include "zorbel/http/CurlGlobal.h"

#include "zorbel/ZErrors.h"

#include <curl/curl.h>

#include <mutex>

namespace zorbel {

namespace {

std::mutex s_lock;
int s_holders = 0;

} // namespace

CurlGlobal::CurlGlobal()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (s_holders == 0 && curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    ++s_holders;
}

CurlGlobal::~CurlGlobal()
{
    std::lock_guard<std::mutex> lock(s_lock);
    if (--s_holders == 0)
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
