#ifndef KELVRA_TESTS_DSI_BULK_BULKTESTSUPPORT_H
#define KELVRA_TESTS_DSI_BULK_BULKTESTSUPPORT_H

#include "dsi/bulk/DSISqlToCBulkConverterFactory.h"
#include "dsi/bulk/DefaultSqlToCBulkBuilderFuncGenerator.h"
#include "dsi/core/SqlToCBulkConverterFactoryRegistry.h"
#include "support/platform/AutoPtr.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/TypeConversionInfo.h"
#include "testlib/RecordingWarningListener.h"
#include "dsi/core/IEnvironment.h"
#include "testlib/dsi/TestConnection.h"
#include "testlib/dsi/TestDriver.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <memory>
#include <string>

namespace Kelvra {
namespace Testing {

typedef DSI::DSISqlToCBulkConverterFactory<DSI::Impl::DefaultSqlToCBulkBuilderFuncGenerator> BulkFactory;

/// A connection of a test driver whose bulk converter factory is the framework's:
/// the maker is registered as the driver library registers it, for the fixture's
/// lifetime.
class BulkFactoryTest : public ::testing::Test
{
protected:
    BulkFactoryTest() : m_environment(m_driver.CreateEnvironment())
    {
        DSI::SqlToCBulkConverterFactoryRegistry::Register(&BulkFactory::Make);
        m_connection.reset(new TestConnection(m_environment.get()));
    }
    ~BulkFactoryTest() override { DSI::SqlToCBulkConverterFactoryRegistry::Register(nullptr); }

    DSI::ISqlToCBulkConverterFactory& Factory() { return *m_connection->GetSqlToCBulkConverterFactory(); }

    TestDriver m_driver;
    std::unique_ptr<DSI::IEnvironment> m_environment;
    std::unique_ptr<TestConnection> m_connection;
    RecordingWarningListener m_warnings;
};

/// The metadata of a column of the SQL type number, with the type's defaults; numbers
/// without an ODBC type of their own are a binary column relabelled.
inline Support::AutoPtr<Support::SqlTypeMetadata> SqlMetadataFor(int tdwType)
{
    struct Code
    {
        std::int16_t code;
        bool isUnsigned;
    };
    static const Code CODES[] = {
        {SQL_CHAR, false}, {SQL_VARCHAR, false}, {SQL_LONGVARCHAR, false}, {SQL_WCHAR, false},
        {SQL_WVARCHAR, false}, {SQL_WLONGVARCHAR, false}, {SQL_BIT, false}, {SQL_BINARY, false},
        {SQL_VARBINARY, false}, {SQL_LONGVARBINARY, false}, {SQL_NUMERIC, false}, {SQL_DECIMAL, false},
        {SQL_TINYINT, false}, {SQL_TINYINT, true}, {SQL_SMALLINT, false}, {SQL_SMALLINT, true},
        {SQL_INTEGER, false}, {SQL_INTEGER, true}, {SQL_BIGINT, false}, {SQL_BIGINT, true}, {SQL_REAL, false},
        {SQL_FLOAT, false}, {SQL_DOUBLE, false}, {SQL_TYPE_DATE, false}, {SQL_TYPE_TIME, false},
        {SQL_TYPE_TIMESTAMP, false}, {SQL_INTERVAL_DAY, false}, {SQL_INTERVAL_DAY_TO_HOUR, false},
        {SQL_INTERVAL_DAY_TO_MINUTE, false}, {SQL_INTERVAL_DAY_TO_SECOND, false}, {SQL_INTERVAL_HOUR, false},
        {SQL_INTERVAL_HOUR_TO_MINUTE, false}, {SQL_INTERVAL_HOUR_TO_SECOND, false}, {SQL_INTERVAL_MINUTE, false},
        {SQL_INTERVAL_MINUTE_TO_SECOND, false}, {SQL_INTERVAL_MONTH, false}, {SQL_INTERVAL_SECOND, false},
        {SQL_INTERVAL_YEAR, false}, {SQL_INTERVAL_YEAR_TO_MONTH, false}, {SQL_GUID, false},
    };
    const bool known = Support::TDW_SQL_CHAR <= tdwType && tdwType <= Support::TDW_SQL_GUID;
    const Code code = known ? CODES[tdwType - Support::TDW_SQL_CHAR] : Code{SQL_BINARY, false};
    Support::AutoPtr<Support::SqlTypeMetadata> metadata(Support::SqlTypeMetadataFactory().CreateNewSqlTypeMetadata(
        code.code, code.isUnsigned, Support::TDW_BUFFER_OWNED));
    metadata->SetTDWType(static_cast<Support::TDWType>(tdwType));
    return metadata;
}

/// The metadata of a bound buffer of the C type number, with the type's defaults;
/// numbers without an ODBC C type of their own are a character buffer relabelled.
inline Support::AutoPtr<Support::SqlCTypeMetadata> CMetadataFor(int tdwType)
{
    std::int16_t code = SQL_C_CHAR;
    if (Support::TDW_SQL_C_CHAR <= tdwType && tdwType <= Support::TDW_SQL_C_DEFAULT)
    {
        code = Support::TypeConversionInfo::GetSqlTypeForTDWType(static_cast<Support::TDWType>(tdwType));
    }
    Support::AutoPtr<Support::SqlCTypeMetadata> metadata(
        Support::SqlCTypeMetadataFactory().CreateNewSqlCTypeMetadata(code));
    metadata->SetTDWType(static_cast<Support::TDWType>(tdwType));
    return metadata;
}

/// A stored value's bytes, as a data store's column holds them.
template <typename T>
std::string Bytes(const T& value)
{
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

} // namespace Testing
} // namespace Kelvra

#endif
