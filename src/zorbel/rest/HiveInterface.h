#ifndef ZORBEL_REST_HIVEINTERFACE_H
#define ZORBEL_REST_HIVEINTERFACE_H

#include "zorbel/rest/Interface.h"

namespace zorbel {

/// The Hive engine: commands go to "HiveCommand"; the body sets two session
/// options before the statement.
class HiveInterface : public Interface
{
public:
    HiveInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger);
    ~HiveInterface() override;

    /// 1.
    int GetDataSourceType() const override;
    /// {"query": "set hive.cli.print.header=false;\nset hive.resultset.use.unique.column.names=false; \n<sql>"}
    /// with the SQL text JSON-escaped; the DDL/DML flag is not used.
    std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) override;
    /// The first member's value of "ZORB-QUERY-SCHEMA".
    void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                      rapidjson::Document& qlogDocument) override;
};

} // namespace zorbel

#endif
