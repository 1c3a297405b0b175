#ifndef ZORBEL_REST_SORNAINTERFACE_H
#define ZORBEL_REST_SORNAINTERFACE_H

#include "zorbel/rest/Interface.h"

namespace zorbel {

/// The service's own SQL command engine: no cluster, the body carries the
/// SQL as {"query": …}; its SQL is of the Presto family (data source type 2),
/// so literals follow the Presto rules.
class SornaInterface : public Interface
{
public:
    /// The settings' cluster label is not used: this engine needs no cluster.
    SornaInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger);
    ~SornaInterface() override;

    /// 2.
    int GetDataSourceType() const override;
    /// {"query": "<sql>"}: the SQL text JSON-escaped, as it comes: its names
    /// are quoted as the engine reads them already (NativeSqlTranslation).
    std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) override;
    /// As SparkInterface::PathToSchema.
    void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                      rapidjson::Document& qlogDocument) override;
};

} // namespace zorbel

#endif
