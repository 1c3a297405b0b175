#ifndef KELVRA_DSI_DSIMETADATAFILTERFACTORY_H
#define KELVRA_DSI_DSIMETADATAFILTERFACTORY_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "support/text/kelvra_wstring.h"
#include "support/settings/Variant.h"

#include <vector>

namespace Kelvra {
namespace DSI {

class DSIMetadataFilter;
class IConnection;
class IMetadataFilterFactory;

/// Decides, for each argument of a catalog function, which kind of filter restricts
/// which output column, and has the connection's filter factory build it.
class DSIMetadataFilterFactory
{
public:
    DSIMetadataFilterFactory() {}

    /// Appends the filters of the call to filters, in argument order (the caller owns
    /// them, also those appended before a failure). With metadataId every name
    /// argument is an identifier; isODBC3 makes the SQLTables catalog a pattern. A
    /// kind above 17 is refused with "InvalidMetadataTableID" before any filter.
    static void PopulateDSIMetadataFilterList(const std::vector<Kelvra::Support::Variant>& arguments,
                                              DSIMetadataTableID tableId, const Kelvra::Support::kelvra_wstring& escape,
                                              const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
                                              bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
                                              IMetadataFilterFactory& factory);

    /// The same through the connection's filter factory.
    static void PopulateDSIMetadataFilterList(const std::vector<Kelvra::Support::Variant>& arguments,
                                              DSIMetadataTableID tableId, const Kelvra::Support::kelvra_wstring& escape,
                                              const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
                                              bool isODBC3, std::vector<DSIMetadataFilter*>& filters,
                                              IConnection* connection);

private:
    // One per result kind; the JDBC kinds share those of procedures, procedure
    // columns and columns.
    static void MakeFiltersForTablesMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForCatalogOnlyMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForTablePrivilegesMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForColumnsMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForColumnPrivilegesMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForForeignKeysMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForPrimaryKeysMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForSpecialColumnsMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForStatisticsMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForProceduresMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForProcedureColumnsMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForTypeInfoMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFiltersForCatalogSchemaOnlyMetadata(const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
    static void MakeFilters(DSIMetadataTableID kind, const std::vector<Kelvra::Support::Variant>& arguments,
        const Kelvra::Support::kelvra_wstring& escape, const Kelvra::Support::kelvra_wstring& quote, bool metadataId,
        bool isODBC3, std::vector<DSIMetadataFilter*>& filters, IMetadataFilterFactory& factory);
};

} // namespace DSI
} // namespace Kelvra

#endif
