#ifndef KELVRA_DSI_DSISQLTOCBULKCONVERTERFACTORY_H
#define KELVRA_DSI_DSISQLTOCBULKCONVERTERFACTORY_H

#include "dsi/bulk/SqlToCBulkBuilderTable.h"
#include "dsi/bulk/TableColumnsInitializer.h"
#include "dsi/core/ISqlToCBulkConverterFactory.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TypeConversionInfo.h"

namespace Kelvra {
namespace DSI {

/// A connection's bulk converter factory: a table of builders, [SQL type][C type],
/// filled by Gen's links when the factory is made and never changed afterwards, so
/// that any thread may ask for converters without a lock. The factory owns nothing
/// but its table; the converters it makes belong to their callers and may outlive it.
///
/// The driver library registers Make with SqlToCBulkConverterFactoryRegistry; each
/// connection then makes its factory on the first request.
template <typename Gen>
class DSISqlToCBulkConverterFactory : public ISqlToCBulkConverterFactory
{
public:
    /// Fills the table. The connection is handed to every builder.
    explicit DSISqlToCBulkConverterFactory(IConnection& connection) : m_connection(connection), m_table()
    {
        Impl::TableColumnsInitializer<Support::TDW_SQL_CHAR, Support::TDW_TYPE_COUNT, Gen>::Initialize(m_table,
                                                                                                     connection);
    }

    ~DSISqlToCBulkConverterFactory() override {}

    /// The pair is the SQL metadata's type and the C metadata's, SQL_C_DEFAULT being
    /// looked up as the SQL type's default C type in the process-wide type information
    /// (TDW_SQL_NOTYPE has none: InvalidArgumentException); the builder still gets the
    /// C metadata as it is. Empty for a pair without a builder, and for type numbers
    /// outside the table's rows (SQL 39 to 80) and columns (C 0 to 37). The warning
    /// listener is not used.
    Support::AutoPtr<Support::ISqlToCBulkConverter> Create(const Support::SqlTypeMetadata& sqlMetadata,
                                                           const Support::SqlCTypeMetadata& cMetadata,
                                                           Support::IWarningListener& warningListener) const override
    {
        (void)warningListener;
        const Support::TDWType sqlType = sqlMetadata.GetTDWType();
        if (sqlType < Support::TDW_SQL_CHAR || Support::TDW_SQL_CUSTOM < sqlType)
        {
            return Support::AutoPtr<Support::ISqlToCBulkConverter>();
        }
        Support::TDWType cType = cMetadata.GetTDWType();
        if (Support::TDW_SQL_C_DEFAULT == cType)
        {
            cType = Support::TypeConversionInfo::s_instance.GetCDefaultType(sqlType);
        }
        if (cType < Support::TDW_SQL_C_CHAR || Support::TDW_SQL_C_CUSTOM < cType)
        {
            return Support::AutoPtr<Support::ISqlToCBulkConverter>();
        }
        const SqlToCBulkBuilder builder = m_table[sqlType][cType];
        if (nullptr == builder)
        {
            return Support::AutoPtr<Support::ISqlToCBulkConverter>();
        }
        return builder(m_connection, sqlMetadata, cMetadata);
    }

    /// The builder of a cell, or null (for tests and for callers that only ask
    /// whether a pair has a bulk converter); null outside the table's rows and columns.
    SqlToCBulkBuilder GetBuilder(int sqlType, int cType) const
    {
        const bool inTable = Support::TDW_SQL_CHAR <= sqlType && sqlType <= Support::TDW_SQL_CUSTOM &&
                             Support::TDW_SQL_C_CHAR <= cType && cType <= Support::TDW_SQL_C_CUSTOM;
        return inTable ? m_table[sqlType][cType] : nullptr;
    }

    /// The maker to register with SqlToCBulkConverterFactoryRegistry.
    static ISqlToCBulkConverterFactory* Make(IConnection& connection)
    {
        return new DSISqlToCBulkConverterFactory(connection);
    }

private:
    DSISqlToCBulkConverterFactory(const DSISqlToCBulkConverterFactory&) = delete;
    DSISqlToCBulkConverterFactory& operator=(const DSISqlToCBulkConverterFactory&) = delete;

    IConnection& m_connection;
    Impl::SqlToCBulkBuilderTable m_table;
};

} // namespace DSI
} // namespace Kelvra

#endif
