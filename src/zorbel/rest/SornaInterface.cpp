/*
 * Sends SQL to the service's own command engine: the constructor fixes the command path,
 * MakeQueryString builds the body, and PathToSchema takes the result columns from the query log
 * with the code the Spark engine uses.
 */
#include "zorbel/rest/SornaInterface.h"

#include "zorbel/rest/SparkInterface.h"
#include "zorbel/rest/Utils.h"

namespace zorbel {

namespace {

InterfaceSettings WithoutCluster(const InterfaceSettings& settings)
{
    InterfaceSettings copy(settings);
    // Cleared on a copy before the base is constructed: the base never gets the label, and the
    // caller's settings keep theirs.
    copy.clusterLabel.clear();
    return copy;
}

} // namespace

SornaInterface::SornaInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger) :
    Interface(WithoutCluster(settings), logger, "SornaInterface")
{
    SetBaseUrl("api/v1.2/commands?command_type=SqlCommand&command_source=ODBC");
}

SornaInterface::~SornaInterface()
{
}

int SornaInterface::GetDataSourceType() const
{
    return 2;
}

std::string SornaInterface::MakeQueryString(const std::string& sql, bool isDdlOrDml)
{
    (void)isDdlOrDml;
    return "{\"query\": \"" + Utils::Jsonify(sql) + "\"}";
}

void SornaInterface::PathToSchema(const rapidjson::Document&, rapidjson::Value& schema, int32_t,
                                  rapidjson::Document& qlogDocument)
{
    if (!SparkInterface::TakeSchemaArray(schema, qlogDocument))
    {
        rapidjson::Value::ConstMemberIterator holder = qlogDocument.FindMember("ZORB-QUERY-SCHEMA");
        // Null stands for a missing member, unlike one of the wrong shape.
        RaiseSchemaFailure("PathToSchema", holder == qlogDocument.MemberEnd() ? nullptr : &holder->value);
    }
}

} // namespace zorbel
