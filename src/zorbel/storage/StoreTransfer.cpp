#include "zorbel/storage/StoreTransfer.h"

#include "zorbel/http/CallScope.h"
#include "zorbel/http/TransferBounds.h"
#include "zorbel/http/TransferFailure.h"

namespace zorbel {

StoreTransfer::StoreTransfer(const ZorbelODBC::ProxySettings* proxy, const HttpSettings& http,
                             const std::shared_ptr<HttpTransport>& transport) :
    m_transport(HttpTransport::Share(transport, proxy, http))
{
}

StoreTransfer::Reply StoreTransfer::Perform(const std::string& method, const std::string& url,
                                            const std::vector<std::string>& headers, HttpBodySink* sink) const
{
    HttpRequest request;
    request.m_method = method == "HEAD" ? HttpRequest::HEAD : HttpRequest::GET;
    request.m_url = url;
    request.m_headers = headers;
    request.m_sink = sink;
    for (const std::string& header : headers)
    {
        if (header.compare(0, 6, "range:") == 0 || header.compare(0, 6, "Range:") == 0 ||
            header.compare(0, 9, "x-ms-range") == 0)
        {
            request.m_expectedBytes = TransferBounds::RangeLength(header);
        }
    }
    // libcurl's own Accept header would be sent unsigned: leave it out.
    request.m_headers.push_back("Accept:");
    return m_transport->Perform(request);
}

uint64_t StoreTransfer::RequestSeconds(const std::string& range) const
{
    return m_transport->Settings().RequestSeconds(TransferBounds::RangeLength(range));
}

Kelvra::Support::DiagState StoreTransfer::ErrorState(int transferCode)
{
    const CallLimits& limits = CallScope::Current();
    TransferFailure::CheckCall(limits, true);
    return transferCode != 0 ? TransferFailure::TransferState(transferCode, limits)
                             : Kelvra::Support::DIAG_GENERAL_ERROR;
}

} // namespace zorbel
