#ifndef ZORBEL_DSI_ZMETADATAFILTERFACTORY_H
#define ZORBEL_DSI_ZMETADATAFILTERFACTORY_H

#include "dsi/dataengine/DSIDefaultMetadataFilterFactory.h"

namespace ZorbelODBC {

class ZConnection;

/// The service connection's maker of catalog argument filters: the
/// framework's filters, with identifiers read as the connected engine reads
/// names. Presto and the SQL command engine take "..." for a quoted name
/// besides the backquotes that SQLGetInfo reports, so an identifier argument
/// in double quotes is quoted there too; the Hive family reads "..." as a
/// string, so there it is an unquoted name with quotes in it.
class ZMetadataFilterFactory : public Kelvra::DSI::DSIDefaultMetadataFilterFactory
{
public:
    /// The connection outlives the factory (it owns it); it may connect to
    /// another engine between catalog calls.
    explicit ZMetadataFilterFactory(ZConnection* connection);
    ~ZMetadataFilterFactory() override;

    Kelvra::Support::AutoPtr<Kelvra::DSI::DSIMetadataFilter> CreateIdentifierFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, Kelvra::DSI::DSIMetadataTableID tableId,
        Kelvra::DSI::DSIOutputMetadataColumnTag tag, bool isWide) override;

private:
    /// The identifier quote the connected engine reads as its own, beside the
    /// reported one: "\"" on Presto and the SQL command engine, else empty.
    Kelvra::Support::kelvra_wstring EngineIdentifierQuote() const;

    ZConnection* m_zConnection;
};

} // namespace ZorbelODBC

#endif
