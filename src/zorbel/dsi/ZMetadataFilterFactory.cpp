#include "zorbel/dsi/ZMetadataFilterFactory.h"

#include "dsi/metadata/IDMetadataFilter.h"
#include "zorbel/dialect/ZSqlScanner.h"
#include "zorbel/dsi/ZConnection.h"
#include "zorbel/rest/Interface.h"

namespace ZorbelODBC {

ZMetadataFilterFactory::ZMetadataFilterFactory(ZConnection* connection)
    : Kelvra::DSI::DSIDefaultMetadataFilterFactory(connection), m_zConnection(connection)
{
}

ZMetadataFilterFactory::~ZMetadataFilterFactory()
{
}

Kelvra::Support::kelvra_wstring ZMetadataFilterFactory::EngineIdentifierQuote() const
{
    const zorbel::Interface* engine = m_zConnection->GetInterface();
    if (engine != nullptr &&
        zorbel::ZSqlScanner::FamilyOf(engine->GetDataSourceType()) == zorbel::ZSqlScanner::FAMILY_PRESTO)
    {
        return Kelvra::Support::kelvra_wstring("\"");
    }
    return Kelvra::Support::kelvra_wstring("");
}

Kelvra::Support::AutoPtr<Kelvra::DSI::DSIMetadataFilter> ZMetadataFilterFactory::CreateIdentifierFilter(
    const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring&,
    const Kelvra::Support::kelvra_wstring& identifierQuote, Kelvra::DSI::DSIMetadataTableID,
    Kelvra::DSI::DSIOutputMetadataColumnTag tag, bool isWide)
{
    return Kelvra::Support::AutoPtr<Kelvra::DSI::DSIMetadataFilter>(new Kelvra::DSI::IDMetadataFilter(
        m_zConnection, value, identifierQuote, EngineIdentifierQuote(), tag, isWide));
}

} // namespace ZorbelODBC
