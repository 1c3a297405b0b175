#include "zorbel/rest/Utils.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/ZErrors.h"
#include "zorbel/Zorbel.h"
#include "zorbel/http/HttpTransport.h"
#include "zorbel/http/JsonText.h"
#include "zorbel/http/ReplyText.h"
#include "zorbel/http/TransferFailure.h"
#include "zorbel/http/UrlText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>

using Kelvra::Support::DIAG_GENERAL_ERROR;
using Kelvra::Support::DIAG_UNABLE_TO_CONNECT;
using Kelvra::Support::ILogger;
using zorbel::HttpReply;
using zorbel::HttpRequest;
using zorbel::HttpTransport;
using zorbel::ServiceEndpoint;
using zorbel::TransferFailure;
using zorbel::ZErrors;

namespace {

const char* const LOG_NAMESPACE = "zorbel";
const char* const LOG_CLASS = "utils";
// What a message shows of a page that is not the service's reply.
const size_t PAGE_EXCERPT_CHARACTERS = 80;

void LogAt(ILogger* logger, int level, const char* function, const char* format, const char* text)
{
    if (logger == nullptr)
    {
        return;
    }
    if (level == Kelvra::Support::LOG_DEBUG)
    {
        logger->LogDebug(LOG_NAMESPACE, LOG_CLASS, function, format, text);
    }
    else
    {
        logger->LogError(LOG_NAMESPACE, LOG_CLASS, function, format, text);
    }
}

// A request of the service over the connection's transport (or one of its
// own, without one): the reply's body appended to `reply`, its status
// returned. A transfer failure is logged and raised in the state of its class
// (TransferFailure).
long Send(HttpRequest::Method method, const char* function, int failureLevel, bool abortable, bool resendable,
          const std::string& path, const std::string* body, std::string& reply, const ServiceEndpoint& service,
          ILogger* logger, bool inlineResults = false)
{
    HttpRequest request;
    Utils::InitHttpRequest(path, service, request);
    request.m_method = method;
    request.m_inlineResults = inlineResults;
    request.m_body = body;
    request.m_abortable = abortable;
    request.m_resendable = resendable;
    const std::shared_ptr<HttpTransport> transport =
        HttpTransport::Share(service.m_transport, service.m_proxy, service.m_http);
    HttpReply answer = transport->Perform(request);
    if (answer.Failed())
    {
        LogAt(logger, failureLevel, function, "Error: %s", answer.m_transferError.c_str());
        HttpTransport::RaiseFailure(request, answer);
    }
    // The body as the transport collected it: a reply of many megabytes of
    // inline rows is never copied on its way to the parser.
    reply = std::move(answer.m_body);
    return answer.m_status;
}

// The text of an HTML or plain page as a message may show it: tags left out,
// blanks folded, at most PAGE_EXCERPT_CHARACTERS printable ASCII characters.
std::string PageExcerpt(const std::string& text)
{
    std::string out;
    bool inTag = false;
    bool blank = false;
    for (char c : text)
    {
        if (out.size() >= PAGE_EXCERPT_CHARACTERS)
        {
            return out + "...";
        }
        if (c == '<' || c == '>')
        {
            inTag = c == '<';
            blank = true;
            continue;
        }
        if (inTag)
        {
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte <= 0x20)
        {
            blank = true;
            continue;
        }
        if (blank && !out.empty())
        {
            out += ' ';
        }
        blank = false;
        out += byte < 0x7F ? c : '?';
    }
    return out;
}

// A reply that begins as a JSON object or array does, whatever follows.
bool LooksLikeJson(const std::string& text, bool arrays)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && (text[first] == '{' || (arrays && text[first] == '['));
}

// A reply the service's clients must not read as the service's answer: the
// API token refused (28000), or a failure status with a page that is not JSON
// (a wrong endpoint, a proxy's error page), reported by its status, the URL and
// a short excerpt, never the page.
void CheckReplyStatus(const std::string& path, long status, const std::string& text, const ServiceEndpoint& service)
{
    if (TransferFailure::RefusalState(status) != Kelvra::Support::DIAG_INVALID)
    {
        // The service's own words when it gave them, else what the page says.
        std::string reason;
        rapidjson::Document reply;
        if (zorbel::JsonText::Parse(text, reply) == zorbel::JsonText::PARSED && reply.IsObject() &&
            reply.HasMember("error") && reply["error"].IsObject() && reply["error"].HasMember("error_message") &&
            reply["error"]["error_message"].IsString())
        {
            reason = reply["error"]["error_message"].GetString();
        }
        ZErrors::Raise(TransferFailure::RefusalState(status), "ZTokenRefused",
                       {std::to_string(status), Utils::ReplyExcerpt(path, reason.empty() ? text : reason)});
    }
    if (status >= 300 && status < 400)
    {
        // A redirect is never followed (the token would go along): the
        // endpoint names a web server in front of the service, or the
        // service under another scheme or host.
        ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), TransferFailure::ShownUrl(service.m_baseUrl + path) +
                                                    " answered with a redirect, which the driver does not follow: "
                                                    "ENDPOINT must name the service's own URL"});
    }
    if (status >= 400 && !text.empty() && !LooksLikeJson(text, true))
    {
        const std::string shown = Utils::IsCredentialPath(path) ? Utils::ReplyExcerpt(path, text)
                                                                : "'" + PageExcerpt(text) + "'";
        ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), TransferFailure::ShownUrl(service.m_baseUrl + path) +
                                                    " answered with a page that is not the service's: " + shown});
    }
}

std::string Serialize(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The judgement of a parsed reply (Utils::ParseJsonReply): `excerpt` is what
// an error may show of the reply as it came, `empty` whether it had no body.
void JudgeJsonReply(const char* operation, int parseFailureLevel, const std::string& path, long status,
                    zorbel::JsonText::Outcome outcome, bool empty, const std::string& excerpt,
                    const rapidjson::Document& document, ILogger* logger)
{
    const bool parsed = outcome == zorbel::JsonText::PARSED;
    if (parsed && document.IsObject())
    {
        rapidjson::Value::ConstMemberIterator error = document.FindMember("error");
        if (error != document.MemberEnd() && !error->value.IsNull())
        {
            long long code = -1;
            std::string message;
            if (error->value.IsObject())
            {
                rapidjson::Value::ConstMemberIterator codeMember = error->value.FindMember("error_code");
                if (codeMember != error->value.MemberEnd() && codeMember->value.IsInt64())
                {
                    code = codeMember->value.GetInt64();
                }
                rapidjson::Value::ConstMemberIterator messageMember = error->value.FindMember("error_message");
                if (messageMember != error->value.MemberEnd() && messageMember->value.IsString())
                {
                    message.assign(messageMember->value.GetString(), messageMember->value.GetStringLength());
                }
                else
                {
                    message = Utils::ReplyExcerpt(path, Serialize(error->value));
                }
            }
            else if (error->value.IsString())
            {
                message.assign(error->value.GetString(), error->value.GetStringLength());
            }
            else
            {
                message = Utils::ReplyExcerpt(path, Serialize(error->value));
            }
            ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError", {std::to_string(code), message});
        }
    }
    if (status >= 400)
    {
        // A failure status is never a result, whatever its body holds.
        ZErrors::Raise(DIAG_UNABLE_TO_CONNECT, "ZServerError",
                       {std::to_string(status), empty ? std::string("HTTP status ") + std::to_string(status) : excerpt});
    }
    if (!parsed)
    {
        LogAt(logger, parseFailureLevel, operation, "Error: %s", excerpt.c_str());
        zorbel::JsonText::RaiseIfTooDeep(outcome, excerpt);
        ZErrors::Raise(DIAG_GENERAL_ERROR, "JSONParseFailure", {excerpt});
    }
}

} // namespace

void Utils::InitHttpRequest(const std::string& path, const ServiceEndpoint& service, HttpRequest& request)
{
    request.m_url = service.m_baseUrl + path;
    request.m_headers = {"X-AUTH-TOKEN: " + service.m_apiToken, "Content-Type: application/json",
                         "Accept: application/json"};
}

long Utils::Get(const std::string& path, std::string& reply, const ServiceEndpoint& service, ILogger* logger,
                bool repeatedByCaller, bool inlineResults)
{
    // A read only: the call's cancel may give it up.
    return Send(HttpRequest::GET, "Get", Kelvra::Support::LOG_ERROR, true, !repeatedByCaller, path, nullptr, reply,
                service, logger, inlineResults);
}

long Utils::Post(const std::string& path, const std::string& body, std::string& reply, const ServiceEndpoint& service,
                 ILogger* logger)
{
    // A submission runs to its reply even when the call is cancelled: the
    // command's id must come back, so that the command can be killed.
    return Send(HttpRequest::POST, "Post", Kelvra::Support::LOG_DEBUG, false, false, path, &body, reply, service,
                logger);
}

long Utils::Put(const std::string& path, const std::string& body, std::string& reply, const ServiceEndpoint& service,
                ILogger* logger)
{
    // The kill of a cancelled command is never given up.
    return Send(HttpRequest::PUT, "Put", Kelvra::Support::LOG_ERROR, false, false, path, &body, reply, service,
                logger);
}

void Utils::GetAsJson(const std::string& path, rapidjson::Document* document, const ServiceEndpoint& service,
                      ILogger* logger, bool repeatedByCaller)
{
    std::string reply;
    const long status = Get(path, reply, service, logger, repeatedByCaller);
    CheckReplyStatus(path, status, reply, service);
    ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, reply, document, logger);
}

void Utils::GetAsJsonInPlace(const std::string& path, std::string& replyText, rapidjson::Document* document,
                             const ServiceEndpoint& service, ILogger* logger, bool repeatedByCaller,
                             bool inlineResults)
{
    const long status = Get(path, replyText, service, logger, repeatedByCaller, inlineResults);
    CheckReplyStatus(path, status, replyText, service);
    ParseJsonReplyInPlace("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, replyText, document, logger);
}

bool Utils::GetAsJsonUnlessMissing(const std::string& path, rapidjson::Document* document,
                                   const ServiceEndpoint& service, ILogger* logger)
{
    std::string reply;
    const long status = Get(path, reply, service, logger);
    if (status == 404 && LooksLikeJson(reply, false))
    {
        return false;
    }
    CheckReplyStatus(path, status, reply, service);
    ParseJsonReply("GetAsJson", Kelvra::Support::LOG_ERROR, path, status, reply, document, logger);
    return true;
}

void Utils::PostAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                       const ServiceEndpoint& service, ILogger* logger)
{
    std::string reply;
    const long status = Post(path, body, reply, service, logger);
    CheckReplyStatus(path, status, reply, service);
    ParseJsonReply("PostAsJson", Kelvra::Support::LOG_DEBUG, path, status, reply, document, logger);
}

void Utils::PutAsJson(const std::string& path, const std::string& body, rapidjson::Document* document,
                      const ServiceEndpoint& service, ILogger* logger)
{
    std::string reply;
    const long status = Put(path, body, reply, service, logger);
    CheckReplyStatus(path, status, reply, service);
    ParseJsonReply("PutAsJson", Kelvra::Support::LOG_ERROR, path, status, reply, document, logger);
}

void Utils::ParseJsonReply(const char* operation, int parseFailureLevel, const std::string& path, long status,
                           const std::string& text, rapidjson::Document* document, ILogger* logger)
{
    const zorbel::JsonText::Outcome outcome = zorbel::JsonText::Parse(text, *document);
    JudgeJsonReply(operation, parseFailureLevel, path, status, outcome, text.empty(), ReplyExcerpt(path, text),
                   *document, logger);
}

void Utils::ParseJsonReplyInPlace(const char* operation, int parseFailureLevel, const std::string& path, long status,
                                  std::string& text, rapidjson::Document* document, ILogger* logger)
{
    // Taken first: parsing rewrites the text.
    const std::string excerpt = ReplyExcerpt(path, text);
    const bool empty = text.empty();
    const zorbel::JsonText::Outcome outcome = zorbel::JsonText::ParseInPlace(text, *document);
    JudgeJsonReply(operation, parseFailureLevel, path, status, outcome, empty, excerpt, *document, logger);
}

int Utils::getProxyType(const std::string& name)
{
    return HttpTransport::ProxyType(name);
}

std::string Utils::Jsonify(const std::string& text)
{
    static const char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 8 + 8);
    for (char c : text)
    {
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (byte < 0x20)
            {
                out += "\\u00";
                out += HEX[byte >> 4];
                out += HEX[byte & 0x0F];
            }
            else
            {
                out += c;
            }
        }
    }
    return out;
}

void Utils::replaceAll(std::string& text, const std::string& search, const std::string& replacement)
{
    if (search.empty())
    {
        return;
    }
    size_t position = 0;
    while ((position = text.find(search, position)) != std::string::npos)
    {
        text.replace(position, search.size(), replacement);
        position += replacement.size();
    }
}

bool Utils::endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Utils::PercentEncode(const std::string& text)
{
    return zorbel::UrlText::PercentEncode(text);
}

bool Utils::IsCredentialPath(const std::string& path)
{
    // "api/v1.2/account", "api/v1.2/accounts/get_creds", "api/v1.2/accounts/creds"
    // and anything else below them: all of it is treated as secret.
    return path.compare(0, ZorbelODBC::Z_AWS_API.size(), ZorbelODBC::Z_AWS_API) == 0;
}

std::string Utils::ReplyExcerpt(const std::string& path, const std::string& text)
{
    if (IsCredentialPath(path))
    {
        return "(a reply of " + std::to_string(text.size()) + " bytes)";
    }
    return zorbel::ReplyText::Excerpt(text);
}
