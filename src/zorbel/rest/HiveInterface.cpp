#include "zorbel/rest/HiveInterface.h"

#include "zorbel/rest/Utils.h"

namespace zorbel {

HiveInterface::HiveInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger) :
    Interface(settings, logger, "HiveInterface")
{
    SetBaseUrl("api/v1.2/commands?command_type=HiveCommand&command_source=ODBC");
}

HiveInterface::~HiveInterface()
{
}

int HiveInterface::GetDataSourceType() const
{
    return 1;
}

std::string HiveInterface::MakeQueryString(const std::string& sql, bool isDdlOrDml)
{
    (void)isDdlOrDml;
    // The "\n" of the prefix are JSON escapes already: the service reads three lines.
    return "{\"query\": \"set hive.cli.print.header=false;\\nset hive.resultset.use.unique.column.names=false; \\n" +
           Utils::Jsonify(sql) + "\"}";
}

void HiveInterface::PathToSchema(const rapidjson::Document&, rapidjson::Value& schema, int32_t,
                     rapidjson::Document& qlogDocument)
{
    TakeSchemaFromFirstMember(schema, qlogDocument);
}

} // namespace zorbel
