#include "support/conversions/ConversionResult.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidTypeConversionException.h"
#include "support/platform/AutoPtr.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

using namespace Kelvra::Support;
using Kelvra::Testing::RecordingWarningListener;

namespace {

// What a fake converter was built for, and what the builder saw.
struct BuiltFor
{
    int row;
    int column;
    int seenTarget;
};

// Every fake converter returns the result set for it (or none) and records its calls.
const ConversionResult* g_nextResult = nullptr;

template <typename Interface, typename Source, typename Target>
class FakeConverter : public Interface
{
public:
    explicit FakeConverter(BuiltFor built) : m_built(built) {}

    ConversionResult* Convert(Source&, Target& target) override
    {
        target.SetConvertedLength(m_built.row * 100 + m_built.column);
        return (nullptr != g_nextResult) ? new ConversionResult(*g_nextResult) : nullptr;
    }

    BuiltFor m_built;
};

using FakeSqlToC = FakeConverter<ISqlToCConverter, SqlData, SqlCData>;
using FakeCToSql = FakeConverter<ICToSqlConverter, SqlCData, SqlData>;
using FakeSqlToSql = FakeConverter<ISqlToSqlConverter, SqlData, SqlData>;

template <int S, int C>
AutoPtr<ISqlToCConverter> SqlToCBuilder(const SqlTypeMetadata&, const SqlCTypeMetadata& target)
{
    return AutoPtr<ISqlToCConverter>(new FakeSqlToC({S, C, target.GetTDWType()}));
}

template <int C, int S>
AutoPtr<ICToSqlConverter> CToSqlBuilder(const SqlCTypeMetadata& source, const SqlTypeMetadata&)
{
    return AutoPtr<ICToSqlConverter>(new FakeCToSql({C, S, source.GetTDWType()}));
}

template <int S, int T>
AutoPtr<ISqlToSqlConverter> SqlToSqlBuilder(const SqlTypeMetadata&, const SqlTypeMetadata& target)
{
    return AutoPtr<ISqlToSqlConverter>(new FakeSqlToSql({S, T, target.GetTDWType()}));
}

// A factory whose tables hold only the fake builders set here, whatever the
// converter families register.
class FakeTableFactory : public SqlConverterFactory
{
public:
    FakeTableFactory()
    {
        for (int row = -1; row <= TDW_CONVERTER_TABLE_SIZE; ++row)
        {
            for (int column = -1; column <= TDW_CONVERTER_TABLE_SIZE; ++column)
            {
                SetSqlToCBuilder(row, column, nullptr);
                SetCToSqlBuilder(row, column, nullptr);
                SetSqlToSqlBuilder(row, column, nullptr);
            }
        }
        SetSqlToCBuilder(TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE, &SqlToCBuilder<TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE>);
        SetSqlToCBuilder(TDW_SQL_SINTEGER, TDW_SQL_C_CHAR, &SqlToCBuilder<TDW_SQL_SINTEGER, TDW_SQL_C_CHAR>);
        SetCToSqlBuilder(TDW_SQL_C_DOUBLE, TDW_SQL_DOUBLE, &CToSqlBuilder<TDW_SQL_C_DOUBLE, TDW_SQL_DOUBLE>);
        SetSqlToSqlBuilder(TDW_SQL_SINTEGER, TDW_SQL_DOUBLE, &SqlToSqlBuilder<TDW_SQL_SINTEGER, TDW_SQL_DOUBLE>);
    }
};

// A derived factory that serves every SQL-to-C request itself.
class CustomFactory : public FakeTableFactory
{
public:
    int m_hookCalls = 0;
    IWarningListener* m_seenListener = nullptr;

protected:
    AutoPtr<ISqlToCConverter> CreateNewCustomSqlToCConverter(const SqlData&, const SqlCData&,
                                                             IWarningListener* listener) override
    {
        ++m_hookCalls;
        m_seenListener = listener;
        return AutoPtr<ISqlToCConverter>(new FakeSqlToC({-1, -1, -1}));
    }
};

// An SQL value and an application value of the given types.
struct Values
{
    Values(std::int16_t sqlType, std::int16_t cType, bool isUnsigned = false)
        : sqlMetadata(sqlFactory.CreateNewSqlTypeMetadata(sqlType, isUnsigned, TDW_BUFFER_OWNED)),
          sqlValue(dataFactory.CreateNewSqlData(sqlMetadata.Get())),
          cValue(cFactory, cType)
    {
    }

    SqlTypeMetadataFactory sqlFactory;
    SqlDataFactory dataFactory;
    SqlCTypeMetadataFactory cFactory;
    AutoPtr<SqlTypeMetadata> sqlMetadata;
    AutoPtr<SqlData> sqlValue;
    SqlCData cValue;
};

std::vector<std::string> Utf8(const std::vector<kelvra_wstring>& texts)
{
    std::vector<std::string> out;
    for (const kelvra_wstring& text : texts)
    {
        out.push_back(text.GetAsAnsiString(ENC_UTF_8));
    }
    return out;
}

template <typename Call>
std::vector<std::string> RefusalParams(Call call)
{
    try
    {
        call();
    }
    catch (const InvalidTypeConversionException& e)
    {
        EXPECT_EQ(kelvra_wstring("DataConvAlgorithmNotSupported"), e.GetMessageKeyOrText());
        return Utf8(e.GetMessageParams());
    }
    ADD_FAILURE() << "no refusal";
    return {};
}

} // namespace

TEST(SqlConverterFactory, LooksUpTheCellOfThePairInEachDirection)
{
    FakeTableFactory factory;
    Values doubles(SQL_DOUBLE, SQL_C_DOUBLE);

    AutoPtr<ISqlToCConverter> toC = factory.CreateNewSqlToCConverter(*doubles.sqlValue, doubles.cValue, nullptr);
    const BuiltFor& toCBuilt = static_cast<FakeSqlToC&>(*toC).m_built;
    EXPECT_EQ(TDW_SQL_DOUBLE, toCBuilt.row);
    EXPECT_EQ(TDW_SQL_C_DOUBLE, toCBuilt.column);

    AutoPtr<ICToSqlConverter> toSql = factory.CreateNewCToSqlConverter(doubles.cValue, *doubles.sqlValue, nullptr);
    EXPECT_EQ(TDW_SQL_C_DOUBLE, static_cast<FakeCToSql&>(*toSql).m_built.row);

    Values integer(SQL_INTEGER, SQL_C_CHAR);
    AutoPtr<ISqlToSqlConverter> toDouble =
        factory.CreateNewSqlToSqlConverter(*integer.sqlValue, *doubles.sqlValue, nullptr);
    EXPECT_EQ(TDW_SQL_DOUBLE, static_cast<FakeSqlToSql&>(*toDouble).m_built.column);

    EXPECT_NE(nullptr, factory.GetSqlToCBuilder(TDW_SQL_DOUBLE, TDW_SQL_C_DOUBLE));
    EXPECT_EQ(nullptr, factory.GetSqlToCBuilder(TDW_SQL_DOUBLE, TDW_SQL_C_FLOAT));
    EXPECT_EQ(nullptr, factory.GetSqlToCBuilder(-1, 0));
    EXPECT_EQ(nullptr, factory.GetSqlToCBuilder(TDW_SQL_DOUBLE, 80));
    EXPECT_EQ(nullptr, factory.GetCToSqlBuilder(80, TDW_SQL_DOUBLE));
    EXPECT_EQ(nullptr, factory.GetSqlToSqlBuilder(TDW_SQL_DOUBLE, 1000));
}

TEST(SqlConverterFactory, DefaultCTypeIsResolvedButTheBuilderSeesItUnchanged)
{
    FakeTableFactory factory;
    Values doubles(SQL_DOUBLE, SQL_C_DEFAULT);
    ASSERT_EQ(TDW_SQL_C_DEFAULT, doubles.cValue.GetMetadata()->GetTDWType());

    AutoPtr<ISqlToCConverter> toC = factory.CreateNewSqlToCConverter(*doubles.sqlValue, doubles.cValue, nullptr);
    const BuiltFor& built = static_cast<FakeSqlToC&>(*toC).m_built;
    EXPECT_EQ(TDW_SQL_DOUBLE, built.row);
    EXPECT_EQ(TDW_SQL_C_DOUBLE, built.column);
    EXPECT_EQ(TDW_SQL_C_DEFAULT, built.seenTarget);

    AutoPtr<ICToSqlConverter> toSql = factory.CreateNewCToSqlConverter(doubles.cValue, *doubles.sqlValue, nullptr);
    EXPECT_EQ(TDW_SQL_C_DOUBLE, static_cast<FakeCToSql&>(*toSql).m_built.row);
    EXPECT_EQ(TDW_SQL_C_DEFAULT, static_cast<FakeCToSql&>(*toSql).m_built.seenTarget);

    // A default that resolves to an empty cell is refused under its own name.
    Values real(SQL_REAL, SQL_C_DEFAULT);
    EXPECT_EQ((std::vector<std::string>{"SQL_REAL", "SQL_C_DEFAULT"}), RefusalParams([&]() {
                  factory.CreateNewSqlToCConverter(*real.sqlValue, real.cValue, nullptr);
              }));

    // A type without a default C type: the default's own error, not the refusal.
    doubles.sqlMetadata->SetTDWType(TDW_SQL_NOTYPE);
    try
    {
        factory.CreateNewSqlToCConverter(*doubles.sqlValue, doubles.cValue, nullptr);
        ADD_FAILURE() << "no exception";
    }
    catch (const InvalidArgumentException& e)
    {
        EXPECT_EQ(kelvra_wstring("InvalidArgumentParam"), e.GetMessageKeyOrText());
    }
    EXPECT_THROW(factory.CreateNewCToSqlConverter(doubles.cValue, *doubles.sqlValue, nullptr),
                 InvalidArgumentException);
}

TEST(SqlConverterFactory, RefusalNamesSourceThenTargetInTheCallsDirection)
{
    FakeTableFactory factory;
    Values values(SQL_VARCHAR, SQL_C_GUID);
    EXPECT_EQ((std::vector<std::string>{"SQL_VARCHAR", "SQL_C_GUID"}), RefusalParams([&]() {
                  factory.CreateNewSqlToCConverter(*values.sqlValue, values.cValue, nullptr);
              }));
    EXPECT_EQ((std::vector<std::string>{"SQL_C_GUID", "SQL_VARCHAR"}), RefusalParams([&]() {
                  factory.CreateNewCToSqlConverter(values.cValue, *values.sqlValue, nullptr);
              }));
    Values integer(SQL_INTEGER, SQL_C_CHAR);
    EXPECT_EQ((std::vector<std::string>{"SQL_VARCHAR", "SQL_INTEGER"}), RefusalParams([&]() {
                  factory.CreateNewSqlToSqlConverter(*values.sqlValue, *integer.sqlValue, nullptr);
              }));
    // The reverse of a filled cell is its own, empty, cell.
    Values doubles(SQL_DOUBLE, SQL_C_DOUBLE);
    EXPECT_EQ((std::vector<std::string>{"SQL_DOUBLE", "SQL_INTEGER"}), RefusalParams([&]() {
                  factory.CreateNewSqlToSqlConverter(*doubles.sqlValue, *integer.sqlValue, nullptr);
              }));
}

TEST(SqlConverterFactory, NumbersOutsideTheTablesAreRefusedWithoutAnOutOfBoundsRead)
{
    FakeTableFactory factory;
    Values values(SQL_DOUBLE, SQL_C_DOUBLE);
    for (int number : {-1, 80, 81, 1000, -100000})
    {
        SCOPED_TRACE(number);
        values.sqlMetadata->SetTDWType(static_cast<TDWType>(number));
        values.cValue.GetMetadata()->SetTDWType(TDW_SQL_C_DOUBLE);
        EXPECT_THROW(factory.CreateNewSqlToCConverter(*values.sqlValue, values.cValue, nullptr),
                     InvalidTypeConversionException);
        EXPECT_THROW(factory.CreateNewSqlToSqlConverter(*values.sqlValue, *values.sqlValue, nullptr),
                     InvalidTypeConversionException);
        values.sqlMetadata->SetTDWType(TDW_SQL_DOUBLE);
        values.cValue.GetMetadata()->SetTDWType(static_cast<TDWType>(number));
        EXPECT_THROW(factory.CreateNewSqlToCConverter(*values.sqlValue, values.cValue, nullptr),
                     InvalidTypeConversionException);
        EXPECT_THROW(factory.CreateNewCToSqlConverter(values.cValue, *values.sqlValue, nullptr),
                     InvalidTypeConversionException);
    }
}

TEST(SqlConverterFactory, CustomHookIsAskedFirstEvenForStandardTypes)
{
    CustomFactory factory;
    Values doubles(SQL_DOUBLE, SQL_C_DOUBLE);
    RecordingWarningListener listener;
    AutoPtr<ISqlToCConverter> toC = factory.CreateNewSqlToCConverter(*doubles.sqlValue, doubles.cValue, &listener);
    EXPECT_EQ(-1, static_cast<FakeSqlToC&>(*toC).m_built.row);
    EXPECT_EQ(1, factory.m_hookCalls);
    EXPECT_EQ(&listener, factory.m_seenListener);
    // The other directions still use their tables; the base hooks decline.
    AutoPtr<ICToSqlConverter> toSql = factory.CreateNewCToSqlConverter(doubles.cValue, *doubles.sqlValue, nullptr);
    EXPECT_EQ(TDW_SQL_C_DOUBLE, static_cast<FakeCToSql&>(*toSql).m_built.row);
    EXPECT_FALSE(factory.CanConvertCustomCTypeToSql(SQL_C_DOUBLE, TDW_SQL_DOUBLE));
    EXPECT_FALSE(factory.CanConvertSqlToCustomCType(TDW_SQL_DOUBLE, SQL_C_DOUBLE));
    EXPECT_TRUE(listener.m_records.empty());
}

namespace {

// Installs a factory as the process-wide one for the length of a test.
class ProcessWideFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = SingletonWrapperT<SqlConverterFactory>::s_instance;
        SingletonWrapperT<SqlConverterFactory>::s_instance = &m_factory;
        g_nextResult = nullptr;
    }

    void TearDown() override
    {
        SingletonWrapperT<SqlConverterFactory>::s_instance = m_saved;
        g_nextResult = nullptr;
    }

    FakeTableFactory m_factory;
    SqlConverterFactory* m_saved = nullptr;
};

} // namespace

TEST_F(ProcessWideFactory, HoldersConvertThroughTheProcessWideFactory)
{
    EXPECT_EQ(&m_factory, &SqlConverterFactory::GetProcessWide());
    Values doubles(SQL_DOUBLE, SQL_C_DOUBLE);
    RecordingWarningListener listener;

    doubles.cValue.Convert(*doubles.sqlValue, &listener);
    EXPECT_EQ(TDW_SQL_DOUBLE * 100 + TDW_SQL_C_DOUBLE, doubles.cValue.GetConvertedLength());
    doubles.sqlValue->Convert(doubles.cValue, &listener);
    EXPECT_EQ(TDW_SQL_C_DOUBLE * 100 + TDW_SQL_DOUBLE, doubles.sqlValue->GetConvertedLength());
    EXPECT_TRUE(listener.m_records.empty());

    // A warning is posted for column and row "unknown"; an error is raised.
    g_nextResult = &ConversionResult::MAKE_STRING_TRUNCATION();
    doubles.cValue.Convert(*doubles.sqlValue, &listener);
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_FALSE(listener.m_records[0].isError);
    EXPECT_EQ("01004", listener.m_records[0].sqlState);
    doubles.sqlValue->Convert(doubles.cValue, &listener);
    EXPECT_EQ(2u, listener.m_records.size());

    g_nextResult = &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(0);
    EXPECT_THROW(doubles.cValue.Convert(*doubles.sqlValue, &listener), ErrorException);
    EXPECT_THROW(doubles.sqlValue->Convert(doubles.cValue, &listener), ErrorException);

    // Without a listener a warning is dropped and an error still raised.
    g_nextResult = &ConversionResult::MAKE_STRING_TRUNCATION();
    doubles.cValue.Convert(*doubles.sqlValue, nullptr);
    doubles.sqlValue->Convert(doubles.cValue, nullptr);
    g_nextResult = &ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(1);
    EXPECT_THROW(doubles.cValue.Convert(*doubles.sqlValue, nullptr), ErrorException);

    // An unsupported pair is refused before anything is converted.
    Values bit(SQL_BIT, SQL_C_DOUBLE);
    EXPECT_THROW(doubles.cValue.Convert(*bit.sqlValue, nullptr), InvalidTypeConversionException);
}
