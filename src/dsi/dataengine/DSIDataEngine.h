#ifndef KELVRA_DSI_DSIDATAENGINE_H
#define KELVRA_DSI_DSIDATAENGINE_H

#include "dsi/dataengine/IDataEngine.h"
#include "dsi/metadata/DSIMetadataSource.h"
#include "dsi/metadata/DSIMetadataTableID.h"
#include "support/platform/AutoPtr.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace Support {
class ILogger;
class SqlTypeMetadataFactory;
} // namespace Support

namespace DSI {

class DSIMetadataFilter;
class DSIOutputMetadataColumn;
class IConnection;
class IMetadataFilterFactory;
class IStatement;

/// The framework base of a driver's data engine. It runs the whole catalog
/// pipeline (filters, restrictions, the driver's metadata source, the output
/// columns, the filtered result); the driver supplies Prepare and
/// MakeNewMetadataTable.
class DSIDataEngine : public IDataEngine
{
public:
    /// Reads the API kind (environment property 4) and the application's ODBC
    /// version (environment property 3) through the statement's connection.
    explicit DSIDataEngine(IStatement* statement);
    ~DSIDataEngine() override;

    /// Reads environment property 3 again and resets the ODBC 3 flag from it.
    void DetermineODBCVer();

    /// The statement's logger; null when none.
    virtual Kelvra::Support::ILogger* GetLog();

    IResult* MakeNewMetadataResult(DSIMetadataTableID tableId, const std::vector<Kelvra::Support::Variant>& arguments,
                                   const Kelvra::Support::kelvra_wstring& escapeChar,
                                   const Kelvra::Support::kelvra_wstring& identifierQuote, bool metadataId) override;
    void SetDirectExecute() override;

    /// The driver's rows for the catalog call, owned by the caller; null when the
    /// driver has none (an empty source stands in).
    virtual DSIMetadataSource* MakeNewMetadataTable(DSIMetadataTableID tableId, DSIMetadataRestrictions& restrictions,
                                                    const Kelvra::Support::kelvra_wstring& escapeChar,
                                                    const Kelvra::Support::kelvra_wstring& identifierQuote,
                                                    bool metadataId) = 0;

    /// Builds the filtered result; takes over the source, the columns and the
    /// filters (the vectors are left empty), also when it fails.
    virtual IResult* GetMetadataResultImplementation(DSIMetadataTableID tableId, DSIMetadataRestrictions& restrictions,
                                                     DSIMetadataSource* source,
                                                     std::vector<DSIOutputMetadataColumn*>& columns,
                                                     std::vector<DSIMetadataFilter*>& filters);

    virtual bool IsODBCVersion3() const;

    bool IsOLEDB() const { return m_apiKind == 3; }
    bool IsDirectExecute() const { return m_isDirectExecute; }

    /// True when the framework filters catalog rows itself (driver property 22 is 1).
    virtual bool ShouldPerformFiltering();

    /// A type code in the application's numbering: the ODBC 2 date, time and
    /// timestamp codes (9 to 11) for ODBC 3 applications become 91 to 93, and back
    /// for ODBC 2 applications.
    int16_t ProcessFilterValue(int16_t value) const;

    /// The arguments with their type codes mapped (OLE DB: the one argument 0).
    std::vector<Kelvra::Support::Variant> MapTypeValuesIfNecessary(
        const std::vector<Kelvra::Support::Variant>& arguments, int32_t apiKind) const;

    /// For an OLE DB front end (API kind 3) the result in the form of an OLE DB
    /// schema rowset (kinds 4 to 8 and 11 to 13); any other result as it is.
    static IResult* AdaptResultForAPI(uint32_t apiKind, DSIMetadataTableID tableId,
                                      const std::vector<Kelvra::Support::Variant>& arguments,
                                      Kelvra::Support::AutoPtr<IResult> result);

protected:
    /// For engines whose statement properties are known already: the API kind
    /// (environment property 4) and whether the application uses ODBC 3.
    DSIDataEngine(IStatement* statement, int32_t apiKind, bool isODBC3);

    /// The statement's connection (null when the engine has no statement).
    IConnection* GetParentConnection() const;
    /// The connection's maker of argument filters.
    virtual IMetadataFilterFactory& GetMetadataFilterFactory();
    /// The value of driver property 22.
    virtual uint32_t GetFilteringProperty();
    /// The connection's type-metadata factory and name limits, for the output columns.
    virtual Kelvra::Support::SqlTypeMetadataFactory& GetSqlTypeMetadataFactory();
    virtual uint16_t GetNameLimit(uint32_t connectionPropertyKey);

    void SetODBCVersion3(bool isODBC3) { m_isODBC3 = isODBC3; }

    IStatement* m_statement;
    bool m_isDirectExecute;
    int32_t m_apiKind;
    bool m_isODBC3;
};

} // namespace DSI
} // namespace Kelvra

#endif
