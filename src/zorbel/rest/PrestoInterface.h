#ifndef ZORBEL_REST_PRESTOINTERFACE_H
#define ZORBEL_REST_PRESTOINTERFACE_H

#include "zorbel/rest/Interface.h"

namespace zorbel {

/// The Presto engine: commands go to "PrestoCommand"; it has catalogs (its
/// catalog metadata comes from queries of its own tables, metadata/
/// PrestoMetadata), and streams results when the connection asks for it.
class PrestoInterface : public Interface
{
public:
    PrestoInterface(const InterfaceSettings& settings, Kelvra::Support::ILogger* logger);
    ~PrestoInterface() override;

    /// 2.
    int GetDataSourceType() const override;
    /// {"query": V}: V the SQL text, behind two session settings when a query
    /// streams, JSON-escaped. The text is the engine's already: its names are
    /// quoted as Presto reads them (NativeSqlTranslation).
    std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) override;
    /// The first member's value of "ZORB-QUERY-SCHEMA".
    void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                      rapidjson::Document& qlogDocument) override;

};

} // namespace zorbel

#endif
