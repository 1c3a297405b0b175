#include "dsi/dataengine/DSIDefaultMetadataFilterFactory.h"

#include "dsi/metadata/IDMetadataFilter.h"
#include "dsi/metadata/OAMetadataFilter.h"
#include "dsi/metadata/PVMetadataFilter.h"
#include "dsi/metadata/SmallIntMetadataFilter.h"
#include "dsi/metadata/VLMetadataFilter.h"

using namespace Kelvra::Support;

namespace Kelvra {
namespace DSI {

DSIDefaultMetadataFilterFactory::DSIDefaultMetadataFilterFactory(IConnection* connection) : m_connection(connection)
{
}

DSIDefaultMetadataFilterFactory::~DSIDefaultMetadataFilterFactory()
{
}

AutoPtr<DSIMetadataFilter> DSIDefaultMetadataFilterFactory::CreateOrdinaryFilter(const kelvra_wstring& value,
                                                                                 const kelvra_wstring&,
                                                                                 const kelvra_wstring&,
                                                                                 DSIMetadataTableID,
                                                                                 DSIOutputMetadataColumnTag tag,
                                                                                 bool isWide)
{
    return AutoPtr<DSIMetadataFilter>(new OAMetadataFilter(m_connection, value, tag, isWide));
}

AutoPtr<DSIMetadataFilter> DSIDefaultMetadataFilterFactory::CreatePatternValueFilter(
    const kelvra_wstring& value, const kelvra_wstring& escapeChar, const kelvra_wstring&, DSIMetadataTableID,
    DSIOutputMetadataColumnTag tag, bool isWide)
{
    return AutoPtr<DSIMetadataFilter>(new PVMetadataFilter(m_connection, value, escapeChar, tag, isWide));
}

AutoPtr<DSIMetadataFilter> DSIDefaultMetadataFilterFactory::CreateIdentifierFilter(
    const kelvra_wstring& value, const kelvra_wstring&, const kelvra_wstring& identifierQuote, DSIMetadataTableID,
    DSIOutputMetadataColumnTag tag, bool isWide)
{
    return AutoPtr<DSIMetadataFilter>(new IDMetadataFilter(m_connection, value, identifierQuote, tag, isWide));
}

AutoPtr<DSIMetadataFilter> DSIDefaultMetadataFilterFactory::CreateValueListFilter(
    const kelvra_wstring& value, const kelvra_wstring&, const kelvra_wstring& identifierQuote, DSIMetadataTableID,
    DSIOutputMetadataColumnTag tag, bool isWide)
{
    return AutoPtr<DSIMetadataFilter>(new VLMetadataFilter(m_connection, value, identifierQuote, tag, isWide));
}

AutoPtr<DSIMetadataFilter> DSIDefaultMetadataFilterFactory::CreateSmallIntFilter(DSIMetadataTableID,
                                                                                 DSIOutputMetadataColumnTag tag,
                                                                                 int16_t value)
{
    return AutoPtr<DSIMetadataFilter>(new SmallIntMetadataFilter(m_connection, tag, value));
}

} // namespace DSI
} // namespace Kelvra
