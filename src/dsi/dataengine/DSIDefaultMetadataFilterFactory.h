#ifndef KELVRA_DSI_DSIDEFAULTMETADATAFILTERFACTORY_H
#define KELVRA_DSI_DSIDEFAULTMETADATAFILTERFACTORY_H

#include "dsi/metadata/IMetadataFilterFactory.h"

namespace Kelvra {
namespace DSI {

class IConnection;

/// The connection's default maker of catalog argument filters: the framework's
/// filter of each kind, made for the connection. The result kind is not used.
class DSIDefaultMetadataFilterFactory : public IMetadataFilterFactory
{
public:
    /// The connection is not owned; it may be null (process-wide factories).
    explicit DSIDefaultMetadataFilterFactory(IConnection* connection);
    ~DSIDefaultMetadataFilterFactory() override;

    Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateOrdinaryFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) override;
    Kelvra::Support::AutoPtr<DSIMetadataFilter> CreatePatternValueFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) override;
    Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateIdentifierFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) override;
    Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateValueListFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) override;
    Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateSmallIntFilter(DSIMetadataTableID tableId,
                                                                     DSIOutputMetadataColumnTag tag,
                                                                     int16_t value) override;

    IConnection* GetConnection() const { return m_connection; }

private:
    IConnection* m_connection;
};

} // namespace DSI
} // namespace Kelvra

#endif
