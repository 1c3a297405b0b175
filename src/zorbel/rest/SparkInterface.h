#ifndef ZORBEL_REST_SPARKINTERFACE_H
#define ZORBEL_REST_SPARKINTERFACE_H

#include "zorbel/rest/Interface.h"

namespace zorbel {

/// The Spark engine: commands run on the Spark application that "APPID"
/// names, which the service must know ("api/v1.2/apps"); the body carries the
/// SQL as {"sql": …}.
class SparkInterface : public Interface
{
public:
    /// Raises "ZInvalidAPPID" (28000) unless the id is all decimal digits (it
    /// becomes part of the command path).
    SparkInterface(const InterfaceSettings& settings, const std::string& appId, Kelvra::Support::ILogger* logger);
    ~SparkInterface() override;

    /// The base's opening, then the application check: raises
    /// "ZSparkAppNotFound" when the service has no application with the id.
    void Open() override;

    /// 3.
    int GetDataSourceType() const override;
    /// {"sql": "<sql>"} with the SQL text JSON-escaped; the flag is not used.
    std::string MakeQueryString(const std::string& sql, bool isDdlOrDml) override;
    /// The value of "ZORB-QUERY-SCHEMA" when it is the array of columns (or an
    /// object whose first member is); else "JSONParseFailure".
    void PathToSchema(const rapidjson::Document& statusDocument, rapidjson::Value& schema, int32_t commandId,
                      rapidjson::Document& qlogDocument) override;

    /// Returns when an element of the service's application list has the id;
    /// logs "Spark App Not Found" and raises "ZSparkAppNotFound" otherwise.
    void checkAppId(const std::string& appId);

    const std::string& GetAppId() const { return m_appId; }

    /// Moves the columns of the query log's schema into `schema`: the value of
    /// "ZORB-QUERY-SCHEMA" when it is an array, or the first member's value
    /// of an object there when that is. False, leaving `schema` alone, for any
    /// other shape. The Spark and SQL-command engines share it.
    static bool TakeSchemaArray(rapidjson::Value& schema, rapidjson::Document& qlogDocument);

private:
    std::string m_appId;
};

} // namespace zorbel

#endif
