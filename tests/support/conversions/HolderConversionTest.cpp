#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ConversionUtilities.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCDataPool.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlFixedLengthType.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "testlib/RecordingWarningListener.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <cstring>
#include <string>

using namespace Kelvra::Support;
using Kelvra::Testing::RecordingWarningListener;

// Whatever the converter families register, each table keeps to its own kind of
// rows and columns, and the C-to-SQL table to the pairs that have a functor.
TEST(ConverterTables, FilledCellsKeepToTheirKinds)
{
    SqlConverterFactory factory;
    for (int row = 0; row < TDW_CONVERTER_TABLE_SIZE; ++row)
    {
        for (int column = 0; column < TDW_CONVERTER_TABLE_SIZE; ++column)
        {
            if (nullptr != factory.GetSqlToCBuilder(row, column))
            {
                EXPECT_TRUE(row >= TDW_SQL_CHAR && row <= TDW_SQL_GUID && column <= TDW_SQL_C_GUID)
                    << row << "," << column;
            }
            if (nullptr != factory.GetSqlToSqlBuilder(row, column))
            {
                EXPECT_TRUE(row >= TDW_SQL_CHAR && row <= TDW_SQL_GUID && column >= TDW_SQL_CHAR &&
                            column <= TDW_SQL_GUID)
                    << row << "," << column;
            }
            if (nullptr != factory.GetCToSqlBuilder(row, column))
            {
                EXPECT_TRUE(IsCToSqlFunctorPair(row, column)) << row << "," << column;
            }
        }
    }
}

// A value travels from its holder into a pooled application value through the
// process-wide factory and the real converters.
TEST(HolderConversion, TextAndIntegerIntoApplicationBuffers)
{
    SqlTypeMetadataFactory metadataFactory;
    SqlDataFactory dataFactory;
    SqlCTypeMetadataFactory cFactory;
    SqlCDataPool pool(cFactory);
    RecordingWarningListener listener;

    AutoPtr<SqlTypeMetadata> textMetadata(metadataFactory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false, TDW_BUFFER_OWNED));
    textMetadata->SetEncoding(ENC_UTF_8);
    AutoPtr<SqlData> text(dataFactory.CreateNewSqlData(textMetadata.Get()));
    ConversionUtilities::ConvertWStringToSqlData(kelvra_wstring(L"hello world"), *text);

    AutoPtr<SqlCData> target = pool.Get(SQL_C_CHAR);
    char buffer[6];
    std::memset(buffer, 'x', sizeof(buffer));
    target->SetBuffer(buffer);
    target->GetMetadata()->SetOctetLength(sizeof(buffer));
    target->Convert(*text, &listener);
    EXPECT_EQ(11, target->GetConvertedLength());
    EXPECT_STREQ("hello", buffer);
    ASSERT_EQ(1u, listener.m_records.size());
    EXPECT_EQ("01004", listener.m_records[0].sqlState);
    pool.Release(target);

    AutoPtr<SqlTypeMetadata> intMetadata(metadataFactory.CreateNewSqlTypeMetadata(SQL_INTEGER, false, TDW_BUFFER_OWNED));
    AutoPtr<SqlData> integer(dataFactory.CreateNewSqlData(intMetadata.Get()));
    static_cast<SqlFixedLengthType<int>&>(*integer).GetValue() = -123456;
    AutoPtr<SqlCData> number = pool.Get(SQL_C_DEFAULT);
    int out = 0;
    number->SetBuffer(&out);
    number->Convert(*integer, &listener);
    EXPECT_EQ(-123456, out);
    EXPECT_EQ(4, number->GetConvertedLength());

    // A NULL value marks the application value NULL and leaves its buffer alone.
    integer->SetNull(true);
    out = 7;
    number->Convert(*integer, &listener);
    EXPECT_TRUE(number->IsNull());
    EXPECT_EQ(7, out);
    EXPECT_EQ(1u, listener.m_records.size());
}
