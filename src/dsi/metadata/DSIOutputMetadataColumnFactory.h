#ifndef KELVRA_DSI_DSIOUTPUTMETADATACOLUMNFACTORY_H
#define KELVRA_DSI_DSIOUTPUTMETADATACOLUMNFACTORY_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "dsi/metadata/DSIOutputMetadataColumn.h"
#include "dsi/metadata/DSIOutputMetadataColumnTag.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Kelvra {
namespace Support {
class SqlTypeMetadataFactory;
}

namespace DSI {

class DSIMetadataSource;
class IStatement;

/// Builds the standard output columns of the catalog results: one column per tag
/// (names per ODBC version or OLE DB, type, size, nullability) and the ordered
/// column list of each result kind.
class DSIOutputMetadataColumnFactory
{
public:
    /// Reads a connection property that limits a name's length (read as unsigned
    /// 16-bit), by its connection property key.
    typedef std::function<uint16_t(uint32_t propertyKey)> LimitReader;

    /// The connection property keys of the name limits.
    static constexpr uint32_t CATALOG_NAME_LIMIT_KEY = 66;
    static constexpr uint32_t COLUMN_NAME_LIMIT_KEY = 68;
    static constexpr uint32_t IDENTIFIER_LIMIT_KEY = 76;
    static constexpr uint32_t PROCEDURE_NAME_LIMIT_KEY = 78;
    static constexpr uint32_t SCHEMA_NAME_LIMIT_KEY = 81;
    static constexpr uint32_t TABLE_NAME_LIMIT_KEY = 83;
    static constexpr uint32_t USER_NAME_LIMIT_KEY = 85;

    DSIOutputMetadataColumnFactory() {}

    /// The column for tag, with the statement's connection's type-metadata factory
    /// and name limits (connection properties read as unsigned 16-bit).
    static Kelvra::Support::AutoPtr<DSIOutputMetadataColumn> CreateDSIMetadataColumn(
        IStatement* statement, DSIMetadataTableID tableId, DSIOutputMetadataColumnTag tag,
        DSIDerivedMetadataColumnID derivedId, bool isOLEDB, bool isODBC3);

    /// The column list of result kind tableId for the statement's connection.
    static void PopulateDSIOutputMetadataColumnList(IStatement* statement, DSIMetadataTableID tableId, bool isOLEDB,
                                                    bool isODBC3, std::vector<DSIOutputMetadataColumn*>& columns,
                                                    const DSIMetadataSource* source);

    /// The column for tag as used in result kind tableId. A tag that names no output
    /// column fails with "InvalidColumnTag". A name limit of 0 means 1024.
    static Kelvra::Support::AutoPtr<DSIOutputMetadataColumn> CreateDSIMetadataColumn(
        Kelvra::Support::SqlTypeMetadataFactory& factory, const LimitReader& readLimit, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, DSIDerivedMetadataColumnID derivedId, bool isOLEDB, bool isODBC3);

    /// The name of tag's column in result kind tableId ("InvalidColumnTag" as above).
    static Kelvra::Support::kelvra_wstring GetColumnName(DSIMetadataTableID tableId, DSIOutputMetadataColumnTag tag,
                                                         bool isOLEDB, bool isODBC3);

    /// Appends the columns of result kind tableId to columns (the caller owns them,
    /// also those appended before a failure), then applies the source's replacement
    /// metadata when a source is given. A kind above 17 fails with
    /// "InvalidMetadataTableID" before anything is appended.
    static void PopulateDSIOutputMetadataColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
                                                    const LimitReader& readLimit, DSIMetadataTableID tableId,
                                                    bool isOLEDB, bool isODBC3,
                                                    std::vector<DSIOutputMetadataColumn*>& columns,
                                                    const DSIMetadataSource* source);


    /// The builders of each result kind's list, appending to columns.
    static void PopulateDSITableMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSICatalogMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSISchemaMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSITableTypeMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSITablePrivilegesMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIColumnsMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIColumnPrivilegesMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIForeignKeysMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIPrimaryKeysMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSISpecialColumnsMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIStatisticsMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIProceduresMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIProcedureColumnsMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSITypeInfoMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSICatalogSchemaMetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
        bool isOLEDB, bool isODBC3);
    static void PopulateDSIFunctionsJdbc4MetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns);
    static void PopulateDSIFunctionColumnsJdbc4MetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns);
    static void PopulateDSIPseudoColumnsJdbc41MetadataOutputColumnList(Kelvra::Support::SqlTypeMetadataFactory& factory,
        const LimitReader& readLimit, std::vector<DSIOutputMetadataColumn*>& columns);

private:
    static LimitReader ConnectionLimits(IStatement* statement);
    static void AppendKindList(Kelvra::Support::SqlTypeMetadataFactory& factory, const LimitReader& readLimit,
                               DSIMetadataTableID tableId, std::vector<DSIOutputMetadataColumn*>& columns,
                               bool isOLEDB, bool isODBC3);
    static void ApplyReplacements(std::vector<DSIOutputMetadataColumn*>& columns, const DSIMetadataSource& source);
};

} // namespace DSI
} // namespace Kelvra

#endif
