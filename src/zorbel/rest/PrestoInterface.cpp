#include "zorbel/rest/PrestoInterface.h"

#include "zorbel/rest/Utils.h"

namespace zorbel {

PrestoInterface::PrestoInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger) :
    Interface(settings, logger, "PrestoInterface")
{
    SetBaseUrl("api/v1.2/commands?command_type=PrestoCommand&command_source=ODBC");
    SetCatalogsSupported(settings.catalog);
}

PrestoInterface::~PrestoInterface()
{
}

int PrestoInterface::GetDataSourceType() const
{
    return 2;
}

std::string PrestoInterface::MakeQueryString(const std::string& sql, bool isDdlOrDml)
{
    std::string text;
    if (!isDdlOrDml && IsStreamResults())
    {
        text = "set session hive.zorbel_enable_output_filesize_stepped = true;\n"
               "set session auto_retry = false;\n";
    }
    text += sql;
    return "{\"query\": \"" + Utils::Jsonify(text) + "\"}";
}

void PrestoInterface::PathToSchema(const rapidjson::Document&, rapidjson::Value& schema, int32_t,
                     rapidjson::Document& qlogDocument)
{
    TakeSchemaFromFirstMember(schema, qlogDocument);
}

} // namespace zorbel
