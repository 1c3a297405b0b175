/*
 * Runs SQL on one Spark application. The constructor accepts the id and builds it into the command
 * path; Open then asks the service whether that application exists. The other methods shape the
 * request body and take the result columns from the query log.
 */
#include "zorbel/rest/SparkInterface.h"

#include "support/interfaces/ILogger.h"
#include "zorbel/AsciiText.h"
#include "zorbel/ZErrors.h"
#include "zorbel/rest/Utils.h"

namespace zorbel {

namespace {

const char* const APPS_PATH = "api/v1.2/apps";

} // namespace

SparkInterface::SparkInterface(const InterfaceSettings& settings, const std::string& appId,
                               Kelvra::Support::ILogger* logger) :
    Interface(settings, logger, "SparkInterface")
{
    // The id goes into the command path unchanged: digits only, or
    // "42&label=x" would add parameters of its own.
    if (!AsciiText::IsAllDigits(appId))
    {
        ZErrors::Raise(Kelvra::Support::DIAG_INVALID_AUTH_SPEC, "ZInvalidAPPID");
    }
    m_appId = appId;
    SetBaseUrl("api/v1.2/commands?command_type=SparkCommand&command_source=ODBC&language=sql&app_id=" + appId);
}

void SparkInterface::Open()
{
    // The base opens first: if it raises, the application list is not requested.
    Interface::Open();
    checkAppId(m_appId);
}

SparkInterface::~SparkInterface()
{
}

// Leading zeros of the wanted id are dropped, so "0042" finds 42; "000" becomes empty, the text a
// listed id of 0 gets too. A reply that is not an array ends as not found.
void SparkInterface::checkAppId(const std::string& appId)
{
    rapidjson::Document apps;
    Utils::GetAsJson(APPS_PATH, &apps, GetServiceEndpoint(), m_logger);
    // Compared as digit texts: no id is too long to compare.
    std::string wanted = appId.substr(std::min(appId.find_first_not_of('0'), appId.size()));
    if (apps.IsArray())
    {
        for (const rapidjson::Value& app : apps.GetArray())
        {
            if (!app.IsObject() || !app.HasMember("id"))
            {
                continue;
            }
            const rapidjson::Value& id = app["id"];
            std::string text;
            // An id sent as a string, a negative number or a fraction is passed over.
            if (id.IsUint64())
            {
                text = id.GetUint64() == 0 ? std::string() : std::to_string(id.GetUint64());
            }
            else
            {
                continue;
            }
            if (text == wanted)
            {
                return;
            }
        }
    }
    m_logger->LogError("zorbel", "SparkInterface", "checkAppId", "Spark App Not Found");
    ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZSparkAppNotFound", {appId});
}

int SparkInterface::GetDataSourceType() const
{
    return 3;
}

std::string SparkInterface::MakeQueryString(const std::string& sql, bool isDdlOrDml)
{
    (void)isDdlOrDml;
    return "{\"sql\": \"" + Utils::Jsonify(sql) + "\"}";
}

bool SparkInterface::TakeSchemaArray(rapidjson::Value& schema, rapidjson::Document& qlogDocument)
{
    rapidjson::Value::MemberIterator holder = qlogDocument.FindMember("ZORB-QUERY-SCHEMA");
    if (holder == qlogDocument.MemberEnd())
    {
        return false;
    }
    if (holder->value.IsArray())
    {
        // The log's member becomes null, while the array's memory still belongs to qlogDocument:
        // schema must not be used after that document is gone.
        schema = holder->value; // moves
        return true;
    }
    // The emptiness test must precede the dereference of MemberBegin. Later members are not tried:
    // {"a": 1, "b": []} gives false.
    if (holder->value.IsObject() && holder->value.MemberBegin() != holder->value.MemberEnd() &&
        holder->value.MemberBegin()->value.IsArray())
    {
        schema = holder->value.MemberBegin()->value;
        return true;
    }
    return false;
}

void SparkInterface::PathToSchema(const rapidjson::Document&, rapidjson::Value& schema, int32_t,
                                  rapidjson::Document& qlogDocument)
{
    if (!TakeSchemaArray(schema, qlogDocument))
    {
        rapidjson::Value::ConstMemberIterator holder = qlogDocument.FindMember("ZORB-QUERY-SCHEMA");
        // A failed take moved nothing, so the error still gets the value whole.
        RaiseSchemaFailure("PathToSchema", holder == qlogDocument.MemberEnd() ? nullptr : &holder->value);
    }
}

} // namespace zorbel
