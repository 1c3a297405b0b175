#include "odbc/exports/InfoTypeKinds.h"

#include "support/exceptions/ErrorException.h"

#include <gtest/gtest.h>

#include <sqlext.h>

using namespace Kelvra::Support;
using Kelvra::ODBC::InfoTypeKinds;

namespace {

const int UNKNOWN = -1;

struct KindCase
{
    uint16_t infoType;
    int kind;
};

// The edges of the table and one type of each kind.
const KindCase KINDS[] = {
    {SQL_MAX_DRIVER_CONNECTIONS, ATTR_UINT16}, {SQL_DATA_SOURCE_NAME, ATTR_WSTRING},
    {SQL_DRIVER_HSTMT, ATTR_UINT_NATIVE},      {SQL_FETCH_DIRECTION, ATTR_INT32},
    {SQL_ODBC_API_CONFORMANCE, ATTR_INT16},    {SQL_DBMS_NAME, ATTR_WSTRING},
    {SQL_DEFAULT_TXN_ISOLATION, ATTR_UINT32},  {SQL_DRIVER_HDESC, ATTR_UINT_NATIVE},
    {SQL_DM_VER, ATTR_WSTRING},                {173, ATTR_UINT32},
    {174, UNKNOWN},                            {5000, UNKNOWN},
    {9999, UNKNOWN},                           {SQL_XOPEN_CLI_YEAR, ATTR_WSTRING},
    {SQL_CURSOR_SENSITIVITY, ATTR_UINT32},     {SQL_CATALOG_NAME, ATTR_WSTRING},
    {SQL_MAX_IDENTIFIER_LEN, ATTR_UINT16},     {10006, UNKNOWN},
    {10020, UNKNOWN},                          {SQL_ASYNC_MODE, ATTR_UINT32},
    {10025, ATTR_UINT32},                      {10026, UNKNOWN},
    {65535, UNKNOWN},
};

} // namespace

TEST(InfoTypeKindsTest, GivesEachKnownTypeItsKindAndRefusesTheRestWithHY096)
{
    for (const KindCase& c : KINDS)
    {
        if (c.kind == UNKNOWN)
        {
            try
            {
                InfoTypeKinds::GetInfoSqlType(c.infoType);
                ADD_FAILURE() << c.infoType << " has a kind";
            }
            catch (const ErrorException& error)
            {
                EXPECT_EQ(DIAG_INVALID_INFO_TYPE, error.GetStateKey()) << c.infoType;
            }
        }
        else
        {
            EXPECT_EQ(c.kind, InfoTypeKinds::GetInfoSqlType(c.infoType)) << c.infoType;
        }
    }
}

TEST(InfoTypeKindsTest, KnowsOneHundredAndEightyFiveTypesWithThirtyNineTexts)
{
    int known = 0;
    int texts = 0;
    for (unsigned type = 0; type <= 65535; ++type)
    {
        try
        {
            texts += InfoTypeKinds::GetInfoSqlType(static_cast<uint16_t>(type)) == ATTR_WSTRING ? 1 : 0;
            ++known;
        }
        catch (const ErrorException&)
        {
        }
    }
    EXPECT_EQ(185, known);
    EXPECT_EQ(39, texts);
}
