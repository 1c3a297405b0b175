#include "zorbel/http/HttpTransport.h"

#include "support/interfaces/ILogger.h"
#include "support/security/UrlSafety.h"
#include "support/text/StringUtilities.h"
#include "support/threads/ForkRegistration.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/http/OpenSslCallGuard.h"
#include "zorbel/http/ProxySettings.h"
#include "zorbel/http/PutData.h"
#include "zorbel/http/ReplyBuffer.h"
#include "zorbel/http/TransferBounds.h"
#include "zorbel/http/TransferFailure.h"
#include "zorbel/http/UrlText.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>

namespace zorbel {

namespace {

static_assert(CURL_LOCK_DATA_LAST <= 8, "one share lock per kind of libcurl's shared data");

// Idle handles kept per origin: enough for the threads of a streaming query
// and a few metadata loaders; more go when they are handed back.
const size_t KEPT_HANDLES_PER_ORIGIN = 4;

void SetOption(CURLcode code)
{
    if (code != CURLE_OK)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlErr", {curl_easy_strerror(code)});
    }
}

// Every handle the driver makes keeps CURLOPT_NOSIGNAL from its making to its
// cleanup, across every reset. Without it libcurl saves, ignores and restores
// SIGPIPE around its transfers and in curl_easy_cleanup, process-wide, and two
// threads doing so at once leave the host's disposition SIG_IGN: the driver
// never touches a signal disposition of its host. Its sockets raise no
// SIGPIPE either way (libcurl sends with MSG_NOSIGNAL).
void KeepNoSignal(CURL* handle)
{
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

CURL* NewHandle()
{
    CURL* handle = nullptr;
    {
        OpenSslCallGuard call;
        handle = curl_easy_init();
    }
    if (handle != nullptr)
    {
        KeepNoSignal(handle);
    }
    return handle;
}

// A handle's connections go with it, and their TLS objects are freed under
// OpenSSL's locks. Never during a transfer: a handle is cleaned up only
// between them, when no name is being resolved for it either.
void CleanUpHandle(CURL* handle)
{
    OpenSslCallGuard call;
    curl_easy_cleanup(handle);
}

void CleanUpShare(CURLSH* share)
{
    OpenSslCallGuard call;
    curl_share_cleanup(share);
}

void ResetHandle(CURL* handle)
{
    curl_easy_reset(handle);
    KeepNoSignal(handle);
}

std::string TrimmedText(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

// The length the reply's headers declare; false without a usable one.
bool DeclaredLength(const HttpReply& reply, unsigned long long& declared)
{
    const std::map<std::string, std::string>::const_iterator length = reply.m_headers.find("content-length");
    if (length == reply.m_headers.end() || length->second.empty() || length->second.size() > 12 ||
        length->second.find_first_not_of("0123456789") != std::string::npos)
    {
        return false;
    }
    declared = std::stoull(length->second);
    return true;
}

// The status of the response whose header lines the reply holds; 0 before any.
long StatusOfReply(const HttpReply& reply)
{
    if (reply.m_headerLines.empty())
    {
        return 0;
    }
    const std::string& line = reply.m_headerLines.front();
    const size_t space = line.find(' ');
    return space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
}

// Where a reply's body goes, how much of it a ranged read may take, and how
// much of a reply may be held in memory.
struct ReplyBody
{
    ReplyBody(HttpReply& reply, const HttpRequest& request, const HttpSettings& http) :
        m_reply(reply),
        m_limit(request.m_expectedBytes),
        m_sink(request.m_sink),
        m_bound(request.m_inlineResults ? http.m_maxInlineResultBytes : http.m_maxReplyBytes),
        m_headerBound(http.m_maxReplyBytes)
    {
    }

    HttpReply& m_reply;
    /// The length of the range asked for; 0 for no bound.
    uint64_t m_limit;
    /// The request's sink, if any.
    HttpBodySink* m_sink = nullptr;
    /// The most bytes of body held in the reply (a range's own data aside).
    uint64_t m_bound;
    /// The most bytes of header lines, all responses of the transfer together,
    /// counted as they are kept (WriteReplyHeader).
    uint64_t m_headerBound;
    uint64_t m_headerBytes = 0;
    /// The header lines of the response now read have ended (its empty line
    /// came): the lines that follow, but for another response's, are trailers.
    bool m_headersEnded = false;
    /// The body held in the reply, from its first byte on; moved into
    /// HttpReply::m_body once the transfer is done.
    std::optional<ReplyBuffer> m_body;
    /// The body (or the headers) would have passed its bound: the transfer
    /// stopped there.
    bool m_overBound = false;
    bool m_headersOverBound = false;
    /// The reply's body went past the limit; it holds the limit's bytes.
    bool m_overlong = false;
    /// The sink was asked whether it takes the body.
    bool m_asked = false;
    /// Bytes the sink took.
    uint64_t m_sunkBytes = 0;
    /// What the sink raised; Perform raises it once libcurl is done.
    std::exception_ptr m_error;
};

// Hands the body to the request's sink; the value for libcurl.
size_t SinkReplyBody(ReplyBody& body, char* data, size_t bytes)
{
    HttpReply& target = body.m_reply;
    size_t taken = bytes;
    if (body.m_limit > 0 && body.m_sunkBytes + bytes > body.m_limit)
    {
        // A store that ignores ranges: no further than the range's length.
        taken = static_cast<size_t>(body.m_limit - body.m_sunkBytes);
        body.m_overlong = true;
    }
    try
    {
        const bool more = taken == 0 || body.m_sink->Write(data, taken);
        body.m_sunkBytes += taken;
        if (!more)
        {
            target.m_sinkStopped = true;
            return 0;
        }
    }
    catch (...)
    {
        // An exception must not cross libcurl's C frames.
        body.m_error = std::current_exception();
        return 0;
    }
    return body.m_overlong ? 0 : bytes;
}

size_t WriteReplyBody(char* data, size_t size, size_t count, void* body)
{
    ReplyBody& sink = *static_cast<ReplyBody*>(body);
    HttpReply& target = sink.m_reply;
    if (sink.m_sink != nullptr && !sink.m_asked)
    {
        sink.m_asked = true;
        // The final response's headers are all in: its status as they give it.
        target.m_status = StatusOfReply(target);
        try
        {
            target.m_sunk = sink.m_sink->Accepts(target);
        }
        catch (...)
        {
            sink.m_error = std::current_exception();
            return 0;
        }
    }
    if (target.m_sunk)
    {
        return SinkReplyBody(sink, data, size * count);
    }
    const long status = sink.m_limit > 0 ? StatusOfReply(target) : 0;
    const bool rangeData = status >= 200 && status < 300;
    const size_t bytes = size * count;
    const uint64_t held = sink.m_body ? sink.m_body->Size() : 0;
    // Any other body is held whole before it is read: it ends at its bound,
    // and at once when its declared length says it would pass it.
    unsigned long long declared = 0;
    const bool hasDeclared = !sink.m_body && DeclaredLength(target, declared);
    if (!rangeData && (held + bytes > sink.m_bound || (hasDeclared && declared > sink.m_bound)))
    {
        sink.m_overBound = true;
        return 0;
    }
    try
    {
        if (!sink.m_body)
        {
            // Never set aside past what the body may take (the range, or the
            // bound): a declared length within it is taken at its word, so
            // that the body goes straight into one buffer; any other body
            // grows in pieces (ReplyBuffer), never by doubling.
            sink.m_body.emplace(rangeData ? sink.m_limit : sink.m_bound);
            if (hasDeclared)
            {
                sink.m_body->Reserve(declared);
            }
        }
        if (rangeData && held + bytes > sink.m_limit)
        {
            // Longer than the range asked for: a store that ignores ranges sends
            // the whole object, however large. Its first bytes are kept (from
            // offset 0 they are the range), the rest is never read.
            sink.m_body->Append(data, static_cast<size_t>(sink.m_limit - held));
            sink.m_overlong = true;
            return 0;
        }
        sink.m_body->Append(data, bytes);
    }
    catch (const std::bad_alloc&)
    {
        // Out of memory: libcurl ends the transfer with a write error, which
        // the caller reports; an exception must not cross libcurl's C frames.
        return 0;
    }
    return bytes;
}

// Counts `bytes` of header lines toward their bound; false once past it (the
// transfer stops there).
bool CountHeaderBytes(ReplyBody& sink, uint64_t bytes)
{
    sink.m_headerBytes += bytes;
    if (sink.m_headerBytes > sink.m_headerBound)
    {
        // Header lines without end would grow the reply as a body would.
        sink.m_overBound = true;
        sink.m_headersOverBound = true;
        return false;
    }
    return true;
}

// What a header line costs beside its bytes. libcurl keeps every line it
// hands on, trailers too, in a block of its own (for curl_easy_header): the
// line and about 64 bytes. The reply keeps a header line twice (the line, and
// its name and value in the map), with its place in the list of lines (twice
// over, as the list grows by doubling) and the allocator's words, and for a
// name not seen before its node in the map.
const uint64_t LIBCURL_LINE_BYTES = 64;
const uint64_t KEPT_LINE_BYTES = 2 * sizeof(std::string) + 48;
const uint64_t NEW_NAME_BYTES = sizeof(std::map<std::string, std::string>::value_type) + 6 * sizeof(void*);

// Every header line counts toward the bound with what is kept of it, so that
// the bound is the memory the lines take. Trailers (lines after a chunked
// body, which libcurl hands here too and does not count toward its own limit
// of header lines) are never read by the driver: the reply does not keep
// them, libcurl does.
size_t WriteReplyHeader(char* data, size_t size, size_t count, void* body)
{
    ReplyBody& sink = *static_cast<ReplyBody*>(body);
    HttpReply& target = sink.m_reply;
    const size_t bytes = size * count;
    size_t length = bytes;
    while (length > 0 && (data[length - 1] == '\n' || data[length - 1] == '\r'))
    {
        --length;
    }
    // A new response (after a 100 or a proxy's CONNECT reply) has its own headers.
    const bool statusLine = length >= 5 && std::memcmp(data, "HTTP/", 5) == 0;
    if ((sink.m_headersEnded && !statusLine) || length == 0)
    {
        sink.m_headersEnded = sink.m_headersEnded || length == 0;
        return CountHeaderBytes(sink, bytes + (length > 0 ? LIBCURL_LINE_BYTES : 0)) ? bytes : 0;
    }
    try
    {
        std::string line(data, length);
        std::string name;
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            name = TrimmedText(line.substr(0, colon));
            Kelvra::Support::StrToLower(name);
        }
        const bool newName = colon != std::string::npos && target.m_headers.count(name) == 0;
        if (!CountHeaderBytes(sink, bytes + LIBCURL_LINE_BYTES + length + KEPT_LINE_BYTES +
                                        (newName ? NEW_NAME_BYTES : 0)))
        {
            return 0;
        }
        if (statusLine)
        {
            sink.m_headersEnded = false;
            target.m_headers.clear();
            target.m_headerLines.clear();
        }
        if (colon != std::string::npos)
        {
            target.m_headers[name] = TrimmedText(line.substr(colon + 1));
        }
        target.m_headerLines.push_back(std::move(line));
    }
    catch (const std::bad_alloc&)
    {
        return 0;
    }
    return bytes;
}

// The trust stores of the process, made at the first use and never
// destroyed (connections of threads still running at exit use them), and
// their lock.
std::mutex s_trustStoresLock;
typedef std::map<std::string, X509_STORE*> TrustStores;
TrustStores* s_trustStores = nullptr;
// In a forked child, the parent's, kept as every store is but not used.
std::vector<TrustStores*>* s_inheritedTrustStores = nullptr;

// Across a fork the lock is held (a store is read under it), and a forked
// child forgets the parent's stores: a thread of the parent may have been
// verifying a certificate under a store's own lock, which nothing releases in
// the child. The child reads stores of its own.
class TrustStoresAcrossFork : public Kelvra::Support::IForkListener
{
public:
    TrustStoresAcrossFork() : m_registration(Kelvra::Support::FORK_RANK_LEAF, *this) {}

    void PrepareFork() override { s_trustStoresLock.lock(); }
    void AfterForkInParent() override { s_trustStoresLock.unlock(); }
    void AfterForkInChild() override
    {
        try
        {
            if (s_trustStores != nullptr)
            {
                if (s_inheritedTrustStores == nullptr)
                {
                    s_inheritedTrustStores = new std::vector<TrustStores*>();
                }
                s_inheritedTrustStores->push_back(s_trustStores);
            }
        }
        catch (const std::bad_alloc&)
        {
        }
        s_trustStores = nullptr;
        s_trustStoresLock.unlock();
    }

private:
    Kelvra::Support::ForkRegistration m_registration;
};

const TrustStoresAcrossFork s_trustStoresAcrossFork;

// The certificates a TLS connection trusts: libcurl's own defaults (the
// system's bundle and folder) and the extra CA file, if any. Reading the
// system's bundle takes tens of milliseconds, which every new connection
// would pay again, so each set is read once per process and shared by
// reference between connections (OpenSSL locks a store's lookups). A set that
// cannot be read is not kept, so every request with it fails.
X509_STORE* SharedTrustStore(const std::string& caFile)
{
    std::lock_guard<std::mutex> lock(s_trustStoresLock);
    if (s_trustStores == nullptr)
    {
        s_trustStores = new TrustStores();
    }
    TrustStores& stores = *s_trustStores;
    std::map<std::string, X509_STORE*>::const_iterator found = stores.find(caFile);
    if (found != stores.end())
    {
        return found->second;
    }
    std::string bundle;
    std::string folder;
    if (CURL* probe = NewHandle())
    {
        char* text = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAINFO, &text) == CURLE_OK && text != nullptr)
        {
            bundle = text;
        }
        text = nullptr;
        if (curl_easy_getinfo(probe, CURLINFO_CAPATH, &text) == CURLE_OK && text != nullptr)
        {
            folder = text;
        }
        CleanUpHandle(probe);
    }
    X509_STORE* store = X509_STORE_new();
    bool loaded = store != nullptr;
    if (loaded && bundle.empty() && folder.empty())
    {
        loaded = X509_STORE_set_default_paths(store) == 1;
    }
    if (loaded && !bundle.empty())
    {
        loaded = X509_STORE_load_file(store, bundle.c_str()) == 1;
    }
    if (loaded && !folder.empty())
    {
        loaded = X509_STORE_load_path(store, folder.c_str()) == 1;
    }
    if (loaded && !caFile.empty())
    {
        loaded = X509_STORE_load_file(store, caFile.c_str()) == 1;
    }
    if (!loaded)
    {
        X509_STORE_free(store);
        return nullptr;
    }
    // OpenSSL fills a certificate's cache of its extensions (its key
    // identifiers among them) on first use, and not under the certificate's
    // lock throughout: two connections verifying against the same authority for
    // the first time would race on it. Filled here, once, before the store is
    // shared.
    STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(store);
    for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i)
    {
        X509* certificate = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i));
        if (certificate != nullptr)
        {
            X509_check_purpose(certificate, -1, 0);
        }
    }
    stores[caFile] = store;
    return store;
}

// Gives a new TLS context the shared store of its trusted certificates.
CURLcode UseSharedTrust(CURL*, void* sslContext, void* caFile)
{
    X509_STORE* store = SharedTrustStore(static_cast<const char*>(caFile));
    if (store == nullptr)
    {
        return CURLE_SSL_CACERT_BADFILE;
    }
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), store);
    return CURLE_OK;
}

const char* MethodName(HttpRequest::Method method)
{
    switch (method)
    {
    case HttpRequest::HEAD:
        return "HEAD";
    case HttpRequest::POST:
        return "POST";
    case HttpRequest::PUT:
        return "PUT";
    case HttpRequest::GET:
    default:
        return "GET";
    }
}

// libcurl sends a request again, over a new connection, when a kept one
// closes before any byte of the reply came. A command's submission (a POST)
// or a kill (a PUT) must never reach the service twice, and a caller that
// repeats failed requests itself counts what was sent: such a request goes
// out once, and a kept connection that died fails it, as a reset fails it.
// A read that no caller repeats (HttpRequest::m_resendable) goes again: the
// server may close a kept connection just as the read arrives (its idle time
// ran out), and the read would have had a new connection in the first place.
struct SendOnce
{
    bool m_resendable = false;
    int m_connections = 0;
    bool m_refused = false;
};

int RefuseSecondSend(void* state, char*, char*, int, int)
{
    SendOnce& once = *static_cast<SendOnce*>(state);
    if (++once.m_connections > 1 && !once.m_resendable)
    {
        once.m_refused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

// libcurl holds a header line whole before it hands it on, at most 100 KiB
// of it, and at most 300 KiB of header lines before the body (trailers
// aside): a reply past either fails with an error of its own, which says
// "out of memory" of the first while the process has plenty. Both are the
// reply's header lines passing a bound, and are reported as such. True for
// such a failure (libcurl's `code`, with its text in `error`).
bool PassedLibcurlHeaderBound(CURLcode code, const char* error, const ReplyBody& sink)
{
    if (sink.m_headersEnded)
    {
        // A trailer line: libcurl keeps it in the chunk decoder's buffer.
        return code == CURLE_RECV_ERROR && std::strstr(error, "Out of memory in chunked-encoding") != nullptr;
    }
#if LIBCURL_VERSION_NUM >= 0x080600
    if (code == CURLE_TOO_LARGE)
    {
        return true;
    }
#endif
    return code == CURLE_OUT_OF_MEMORY ||
           (code == CURLE_RECV_ERROR && std::strstr(error, "Too large response headers") != nullptr);
}

// A reply that passed its bound of what is held in memory: named with the
// driver setting that sets the bound. libcurl closes a connection whose reply
// it did not read to the end, so the next request starts on a clean one.
[[noreturn]] void RaiseOverBound(const HttpRequest& request, const ReplyBody& sink)
{
    if (sink.m_headersOverBound)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZReplyHeadersTooLarge",
                       {TransferFailure::ShownUrl(request.m_url), std::to_string(sink.m_headerBound),
                        ZorbelODBC::Z_INI_MAX_REPLY_SIZE});
    }
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZReplyTooLarge",
                   {TransferFailure::ShownUrl(request.m_url), std::to_string(sink.m_bound),
                    request.m_inlineResults ? ZorbelODBC::Z_INI_MAX_INLINE_RESULT_SIZE
                                            : ZorbelODBC::Z_INI_MAX_REPLY_SIZE});
}

// A request's header list, freed however the request ends.
struct HeaderList
{
    HeaderList() = default;
    HeaderList(const HeaderList&) = delete;
    HeaderList& operator=(const HeaderList&) = delete;
    ~HeaderList() { curl_slist_free_all(m_list); }

    void Append(const std::string& line)
    {
        // A line break would start a header of the value's choosing, and a NUL
        // would cut the line: values that come from replies (a store's user
        // name, say) are refused here as the settings are at connect.
        for (const char c : line)
        {
            const unsigned char byte = static_cast<unsigned char>(c);
            if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
            {
                ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZSettingControlCharacter",
                               {"The value of the request header " + line.substr(0, line.find(':'))});
            }
        }
        curl_slist* grown = curl_slist_append(m_list, line.c_str());
        if (grown == nullptr)
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
        }
        m_list = grown;
    }

    curl_slist* m_list = nullptr;
};

} // namespace

std::string HttpReply::Header(const std::string& lowerCaseName) const
{
    std::map<std::string, std::string>::const_iterator found = m_headers.find(lowerCaseName);
    return found == m_headers.end() ? std::string() : found->second;
}

HttpTransport::HttpTransport(const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http,
                             Kelvra::Support::ILogger* log) :
    m_proxy(proxy),
    m_http(http),
    m_log(log),
    m_share(curl_share_init()),
    m_requests(0),
    m_connections(0)
{
    if (m_share == nullptr)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    if (m_proxy != nullptr && m_proxy->m_userName.find(':') != std::string::npos)
    {
        const int type = ProxyType(m_proxy->m_type);
        if (type == CURLPROXY_HTTP || type == CURLPROXY_HTTP_1_0)
        {
            CleanUpShare(m_share);
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZProxyUserNameColon",
                           {m_proxy->m_type.empty() ? "HTTP" : m_proxy->m_type});
        }
    }
    // Cookies and the connection cache are never shared: libcurl shares
    // neither safely between threads. Each handle keeps its own connections.
    const bool shared = curl_share_setopt(m_share, CURLSHOPT_LOCKFUNC, Lock) == CURLSHE_OK &&
                        curl_share_setopt(m_share, CURLSHOPT_UNLOCKFUNC, Unlock) == CURLSHE_OK &&
                        curl_share_setopt(m_share, CURLSHOPT_USERDATA, this) == CURLSHE_OK &&
                        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS) == CURLSHE_OK &&
                        curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION) == CURLSHE_OK;
    if (!shared)
    {
        CleanUpShare(m_share);
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
}

HttpTransport::~HttpTransport()
{
    // The handles leave the share before it goes.
    for (const auto& idle : m_idle)
    {
        CleanUpHandle(idle.second);
    }
    CleanUpShare(m_share);
}

std::shared_ptr<HttpTransport> HttpTransport::Share(const std::shared_ptr<HttpTransport>& shared,
                                                    const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http)
{
    return shared ? shared : std::make_shared<HttpTransport>(proxy, http);
}

void HttpTransport::Lock(CURL*, int data, int, void* transport)
{
    static_cast<HttpTransport*>(transport)->m_shareLocks[data].lock();
}

void HttpTransport::Unlock(CURL*, int data, void* transport)
{
    static_cast<HttpTransport*>(transport)->m_shareLocks[data].unlock();
}

CURL* HttpTransport::TakeHandle(const std::string& origin)
{
    {
        std::lock_guard<std::mutex> lock(m_handlesLock);
        std::multimap<std::string, CURL*>::iterator kept = m_idle.find(origin);
        if (kept != m_idle.end())
        {
            CURL* handle = kept->second;
            m_idle.erase(kept);
            return handle;
        }
    }
    return NewHandle();
}

void HttpTransport::ReturnHandle(const std::string& origin, CURL* handle)
{
    {
        std::lock_guard<std::mutex> lock(m_handlesLock);
        if (m_idle.count(origin) < KEPT_HANDLES_PER_ORIGIN)
        {
            m_idle.emplace(origin, handle);
            return;
        }
    }
    CleanUpHandle(handle);
}

namespace {

// The names of "PROXY_TYPE", matched exactly (case included).
const struct
{
    const char* m_name;
    long m_type;
} PROXY_TYPES[] = {
    {"HTTP", CURLPROXY_HTTP},        {"HTTP_1_0", CURLPROXY_HTTP_1_0}, {"SOCKS4", CURLPROXY_SOCKS4},
    {"SOCKS4A", CURLPROXY_SOCKS4A}, {"SOCKS5", CURLPROXY_SOCKS5},     {"SOCKS5_HOSTNAME", CURLPROXY_SOCKS5_HOSTNAME},
};

} // namespace

int HttpTransport::ProxyType(const std::string& name)
{
    for (const auto& type : PROXY_TYPES)
    {
        if (name == type.m_name)
        {
            return static_cast<int>(type.m_type);
        }
    }
    return CURLPROXY_HTTP;
}

bool HttpTransport::IsProxyTypeName(const std::string& name)
{
    for (const auto& type : PROXY_TYPES)
    {
        if (name == type.m_name)
        {
            return true;
        }
    }
    return false;
}

std::string HttpTransport::ProxyTypeNames()
{
    const size_t count = sizeof(PROXY_TYPES) / sizeof(PROXY_TYPES[0]);
    std::string names;
    for (size_t i = 0; i < count; ++i)
    {
        names += i == 0 ? "" : i + 1 == count ? " or " : ", ";
        names += PROXY_TYPES[i].m_name;
    }
    return names;
}

void HttpTransport::SetTransportOptions(CURL* handle) const
{
    if (m_proxy != nullptr)
    {
        long port = 0;
        if (!ZorbelODBC::ProxySettings::ParsePort(m_proxy->m_port, port))
        {
            ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidProxyPort", {m_proxy->m_port});
        }
        SetOption(curl_easy_setopt(handle, CURLOPT_PROXY, (m_proxy->m_host + ":" + m_proxy->m_port).c_str()));
        SetOption(curl_easy_setopt(handle, CURLOPT_PROXYPORT, port));
        if (!m_proxy->m_userName.empty())
        {
            // The proxy gets the credentials byte for byte as the user wrote
            // them. libcurl URL-decodes credentials ("%41" would go as "A"):
            // before 8.8 even those of the separate name and password options,
            // in every version those of this one, as its documentation says.
            // Each part is handed over percent-encoded whole, which also keeps
            // a ':' in either from splitting them.
            const std::string credentials =
                UrlText::PercentEncode(m_proxy->m_userName) + ":" + UrlText::PercentEncode(m_proxy->m_password);
            SetOption(curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, credentials.c_str()));
        }
        SetOption(curl_easy_setopt(handle, CURLOPT_PROXYTYPE, static_cast<long>(ProxyType(m_proxy->m_type))));
    }
    else
    {
        // No proxy means none, whatever the process environment says.
        SetOption(curl_easy_setopt(handle, CURLOPT_PROXY, ""));
    }

    SetOption(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L));
    SetOption(curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L));
    // The trusted certificates come from the shared store, so libcurl reads
    // no CA file of its own.
    SetOption(curl_easy_setopt(handle, CURLOPT_CAINFO, nullptr));
    SetOption(curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr));
    SetOption(curl_easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, UseSharedTrust));
    SetOption(curl_easy_setopt(handle, CURLOPT_SSL_CTX_DATA, m_http.m_caFile.c_str()));
    SetOption(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
    SetOption(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, m_http.m_connectTimeoutSeconds));
    SetOption(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, m_http.m_lowSpeedLimitBytes));
    SetOption(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, m_http.m_lowSpeedTimeoutSeconds));
    SetOption(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
    SetOption(curl_easy_setopt(handle, CURLOPT_SHARE, m_share));
}

HttpReply HttpTransport::Perform(const HttpRequest& request)
{
    const TransferBounds bounds(m_http, request.m_expectedBytes, request.m_abortable);
    bounds.CheckStart();
    const std::string origin = UrlText::OriginOf(request.m_url);
    CURL* handle = TakeHandle(origin);
    if (handle == nullptr)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZCurlInitError");
    }
    // The handle goes back with its connections however the request ends;
    // nothing of this request's options stays on it.
    struct Release
    {
        ~Release()
        {
            ResetHandle(m_handle);
            m_transport->ReturnHandle(m_origin, m_handle);
        }
        HttpTransport* m_transport;
        const std::string& m_origin;
        CURL* m_handle;
    } release{this, origin, handle};
    ResetHandle(handle);

    HttpReply reply;
    HeaderList headers;
    for (const std::string& line : request.m_headers)
    {
        headers.Append(line);
    }
    // No "Expect: 100-continue" round trip before a body.
    headers.Append("Expect:");
    char error[CURL_ERROR_SIZE];
    error[0] = '\0';
    const std::string* body = request.m_body;
    PutData upload(body != nullptr ? body->data() : nullptr, body != nullptr ? body->size() : 0);

    SetTransportOptions(handle);
    SetOption(curl_easy_setopt(handle, CURLOPT_URL, request.m_url.c_str()));
    // The path as the driver wrote it: a name between slashes is one segment,
    // and a dot segment is never resolved into another path.
    SetOption(curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L));
    SetOption(curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.m_list));
    SetOption(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteReplyBody));
    ReplyBody sink(reply, request, m_http);
    SetOption(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink));
    SetOption(curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, WriteReplyHeader));
    SetOption(curl_easy_setopt(handle, CURLOPT_HEADERDATA, &sink));
    SetOption(curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error));
    SendOnce once;
    once.m_resendable =
        request.m_resendable && (request.m_method == HttpRequest::GET || request.m_method == HttpRequest::HEAD);
    SetOption(curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, RefuseSecondSend));
    SetOption(curl_easy_setopt(handle, CURLOPT_PREREQDATA, &once));
    switch (request.m_method)
    {
    case HttpRequest::HEAD:
        SetOption(curl_easy_setopt(handle, CURLOPT_NOBODY, 1L));
        break;
    case HttpRequest::POST:
        SetOption(curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                                   static_cast<curl_off_t>(body != nullptr ? body->size() : 0)));
        SetOption(curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body != nullptr ? body->data() : ""));
        break;
    case HttpRequest::PUT:
        SetOption(curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L));
        SetOption(curl_easy_setopt(handle, CURLOPT_INFILESIZE_LARGE,
                                   static_cast<curl_off_t>(body != nullptr ? body->size() : 0)));
        SetOption(curl_easy_setopt(handle, CURLOPT_READFUNCTION, PutData::ReadFunction));
        SetOption(curl_easy_setopt(handle, CURLOPT_READDATA, &upload));
        break;
    case HttpRequest::GET:
    default:
        SetOption(curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L));
        break;
    }
    bounds.Apply(handle);
    if (request.m_timeoutSeconds > 0 && static_cast<long long>(request.m_timeoutSeconds) * 1000 < bounds.TimeoutMs())
    {
        SetOption(curl_easy_setopt(handle, CURLOPT_TIMEOUT, request.m_timeoutSeconds));
    }

    CURLcode code = curl_easy_perform(handle);
    ++m_requests;
    if (sink.m_error != nullptr)
    {
        std::rethrow_exception(sink.m_error);
    }
    const bool libcurlBound = code != CURLE_OK && PassedLibcurlHeaderBound(code, error, sink);
    if (sink.m_overBound || libcurlBound)
    {
        if (m_log != nullptr && libcurlBound)
        {
            m_log->LogError("zorbel", "HttpTransport", "Perform", "%s %s: the header lines passed libcurl's bound: %s",
                            MethodName(request.m_method), TransferFailure::ShownUrl(request.m_url).c_str(),
                            Kelvra::Support::UrlSafety::HideCredentials(error[0] != '\0' ? error
                                                                                         : curl_easy_strerror(code))
                                .c_str());
        }
        else if (m_log != nullptr)
        {
            m_log->LogError("zorbel", "HttpTransport", "Perform", "%s %s: the reply passed its bound of %llu bytes",
                            MethodName(request.m_method), TransferFailure::ShownUrl(request.m_url).c_str(),
                            static_cast<unsigned long long>(sink.m_headersOverBound ? sink.m_headerBound
                                                                                    : sink.m_bound));
        }
        sink.m_headersOverBound = sink.m_headersOverBound || libcurlBound;
        RaiseOverBound(request, sink);
    }
    if (sink.m_body)
    {
        sink.m_body->Take(reply.m_body);
    }
    if (reply.m_sinkStopped && !sink.m_overlong)
    {
        code = CURLE_OK;
    }
    if (once.m_refused)
    {
        code = CURLE_RECV_ERROR;
        std::snprintf(error, sizeof(error), "the server closed a kept connection before it answered");
    }
    if (sink.m_overlong)
    {
        // The whole object (200) goes to the caller cut to the range's length,
        // to judge by the range's offset; any other reply that long is wrong.
        long status = 0;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        code = status == 200 ? CURLE_OK : CURLE_WRITE_ERROR;
        std::snprintf(error, sizeof(error), "the reply is longer than the %llu bytes of the range asked for",
                      static_cast<unsigned long long>(request.m_expectedBytes));
    }
    long connects = 0;
    if (curl_easy_getinfo(handle, CURLINFO_NUM_CONNECTS, &connects) == CURLE_OK && connects > 0)
    {
        m_connections += static_cast<uint64_t>(connects);
        reply.m_newConnection = true;
    }
    if (code != CURLE_OK)
    {
        // libcurl quotes a proxy it cannot use, credentials and all.
        reply.m_transferError =
            Kelvra::Support::UrlSafety::HideCredentials(error[0] != '\0' ? error : curl_easy_strerror(code));
        reply.m_transferCode = code;
        reply.m_status = 0;
        if (m_log != nullptr)
        {
            m_log->LogDebug("zorbel", "HttpTransport", "Perform", "%s %s failed: %s", MethodName(request.m_method),
                            TransferFailure::ShownUrl(request.m_url).c_str(), reply.m_transferError.c_str());
        }
        if (bounds.EndsTheCall(code))
        {
            bounds.RaiseFailure(code, reply.m_transferError, request.m_url);
        }
        return reply;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.m_status);
    if (m_log != nullptr)
    {
        m_log->LogDebug("zorbel", "HttpTransport", "Perform", "%s %s: HTTP %ld%s%s", MethodName(request.m_method),
                        TransferFailure::ShownUrl(request.m_url).c_str(), reply.m_status,
                        reply.m_newConnection ? ", new connection" : "",
                        sink.m_overlong ? ", the whole object: read as far as the range's length" : "");
    }
    return reply;
}

void HttpTransport::RaiseFailure(const HttpRequest& request, const HttpReply& reply)
{
    TransferBounds(HttpSettings(), 0, request.m_abortable)
        .RaiseFailure(reply.m_transferCode, reply.m_transferError, request.m_url);
}

} // namespace zorbel
