#include "odbc/driver/AsyncConfig.h"
#include "odbc/driver/ODBCFunctionsHelper.h"

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <iterator>
#include <vector>

using Kelvra::ODBC::AsyncConfig;
using Kelvra::ODBC::ODBCFunctionsHelper;

namespace {

bool Bit(const std::vector<uint16_t>& bitmap, int id)
{
    return SQL_FUNC_EXISTS(bitmap.data(), id) == SQL_TRUE;
}

} // namespace

TEST(ODBCFunctionsHelperTest, FillsTheWholeOdbc3BitmapOverADirtyBuffer)
{
    std::vector<uint16_t> bitmap(SQL_API_ODBC3_ALL_FUNCTIONS_SIZE + 4, 0xFFFF);
    ODBCFunctionsHelper::GetFunctionsODBC3(bitmap.data());
    int count = 0;
    for (int id = 0; id < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE * 16; ++id)
    {
        count += Bit(bitmap, id) ? 1 : 0;
    }
    EXPECT_EQ(60, count);
    for (int id : {SQL_API_SQLALLOCHANDLE, SQL_API_SQLCANCELHANDLE, SQL_API_SQLBINDCOL, SQL_API_SQLFETCHSCROLL,
                   SQL_API_SQLEXTENDEDFETCH, SQL_API_SQLSETSTMTATTR})
    {
        EXPECT_TRUE(Bit(bitmap, id)) << id;
    }
    for (int id : {SQL_API_SQLALLOCCONNECT, SQL_API_SQLSETPOS, SQL_API_SQLBULKOPERATIONS, SQL_API_SQLSETSCROLLOPTIONS,
                   SQL_API_SQLSETSTMTOPTION, SQL_API_ODBC3_ALL_FUNCTIONS})
    {
        EXPECT_FALSE(Bit(bitmap, id)) << id;
    }
    for (size_t word = 64; word < SQL_API_ODBC3_ALL_FUNCTIONS_SIZE; ++word)
    {
        EXPECT_EQ(0, bitmap[word]) << word;
    }
    // Nothing past the 250 words.
    EXPECT_EQ(0xFFFF, bitmap[SQL_API_ODBC3_ALL_FUNCTIONS_SIZE]);
}

TEST(ODBCFunctionsHelperTest, FillsTheOdbc2ArrayAndNothingPastIt)
{
    std::vector<uint16_t> array(110, 7);
    ODBCFunctionsHelper::GetFunctionsODBC2(array.data());
    EXPECT_EQ(SQL_TRUE, array[SQL_API_SQLALLOCCONNECT]);
    EXPECT_EQ(SQL_TRUE, array[SQL_API_SQLBINDPARAMETER]);
    EXPECT_EQ(SQL_TRUE, array[SQL_API_SQLTRANSACT]);
    EXPECT_EQ(SQL_TRUE, array[SQL_API_SQLSETSTMTOPTION]);
    EXPECT_EQ(SQL_FALSE, array[SQL_API_SQLSETPOS]);
    EXPECT_EQ(SQL_FALSE, array[SQL_API_SQLBULKOPERATIONS]);
    EXPECT_EQ(SQL_FALSE, array[0]);
    for (size_t i = 100; i < array.size(); ++i)
    {
        EXPECT_EQ(7, array[i]) << i;
    }
}

TEST(ODBCFunctionsHelperTest, AnswersSingleFunctionsPerVersion)
{
    struct Case
    {
        uint16_t id;
        int version;
        uint16_t expected;
    };
    const Case cases[] = {{SQL_API_SQLSETPOS, SQL_OV_ODBC3, SQL_FALSE},
                          {SQL_API_SQLSETPOS, SQL_OV_ODBC2, SQL_FALSE},
                          {SQL_API_SQLALLOCCONNECT, SQL_OV_ODBC3, SQL_TRUE},
                          {SQL_API_SQLALLOCCONNECT, SQL_OV_ODBC2, SQL_TRUE},
                          {SQL_API_SQLERROR, SQL_OV_ODBC3_80, SQL_TRUE},
                          {SQL_API_SQLCANCELHANDLE, SQL_OV_ODBC3_80, SQL_TRUE},
                          {SQL_API_SQLPARAMOPTIONS, SQL_OV_ODBC2, SQL_TRUE},
                          {SQL_API_SQLSETSCROLLOPTIONS, SQL_OV_ODBC2, SQL_FALSE},
                          {4000, SQL_OV_ODBC3, SQL_FALSE}};
    for (const Case& c : cases)
    {
        uint16_t answer = 99;
        ODBCFunctionsHelper::FunctionIsSupported(c.id, &answer, c.version);
        EXPECT_EQ(c.expected, answer) << c.id << " under " << c.version;
    }
}

TEST(AsyncConfigTest, AllowsOnlyTheCatalogFunctionsExecutionAndFetching)
{
    const int allowed[] = {2, 3, 10, 11, 12, 13, 14, 16, 22, 23, 24, 28, 29, 30, 31};
    int count = 0;
    for (int kind = -1; kind <= 32; ++kind)
    {
        const bool expected = std::find(std::begin(allowed), std::end(allowed), kind) != std::end(allowed);
        EXPECT_EQ(expected ? AsyncConfig::ALLOW_ASYNC : AsyncConfig::FORBID_ASYNC,
                  AsyncConfig::s_asyncConfig.GetPolicy(kind))
            << kind;
        count += AsyncConfig::s_asyncConfig.IsAllowed(kind) ? 1 : 0;
    }
    EXPECT_EQ(15, count);
}
