#include "dsi/properties/DSIConnProperties.h"
#include "dsi/properties/DSIEnvProperties.h"
#include "dsi/properties/DSIStmtProperties.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <set>

using namespace Kelvra::DSI;

TEST(DSIConnProperties, AttributeMapHoldsTheFifteenStoredAttributes)
{
    const DSIConnProperties& map = DSIConnProperties::GetInstance();
    const std::pair<int, int> expected[] = {
        { SQL_ATTR_ACCESS_MODE, 16 },        { SQL_ATTR_ANSI_APP, 17 },
        { SQL_ATTR_AUTO_IPD, 18 },           { SQL_ATTR_AUTOCOMMIT, 19 },
        { SQL_ATTR_CONNECTION_DEAD, 20 },    { SQL_ATTR_CONNECTION_TIMEOUT, 21 },
        { SQL_ATTR_CURRENT_CATALOG, 22 },    { SQL_ATTR_LOGIN_TIMEOUT, 23 },
        { SQL_ATTR_PACKET_SIZE, 24 },        { SQL_ATTR_QUIET_MODE, 25 },
        { SQL_ATTR_TXN_ISOLATION, 26 },      { SQL_ATTR_RESET_CONNECTION, 167 },
        { SQL_ATTR_ASYNC_DBC_FUNCTIONS_ENABLE, 168 }, { SQL_ATTR_TRANSLATE_LIB, 171 },
        { SQL_ATTR_TRANSLATE_OPTION, 172 },
    };
    EXPECT_EQ(15u, map.GetAttrMapSize());
    for (const std::pair<int, int>& entry : expected)
    {
        DSIConnPropertyKey key = DSI_CONN_RESERVED_3;
        ASSERT_TRUE(map.MapConnAttrKeyToDSIConnPropKey(entry.first, key)) << entry.first;
        EXPECT_EQ(entry.second, key);
    }
    for (int attribute : { SQL_ATTR_METADATA_ID, SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_MAX_ROWS, SQL_ATTR_ODBC_CURSORS })
    {
        DSIConnPropertyKey key = DSI_CONN_RESERVED_3;
        EXPECT_FALSE(map.MapConnAttrKeyToDSIConnPropKey(attribute, key)) << attribute;
        EXPECT_EQ(DSI_CONN_RESERVED_3, key);
    }
}

TEST(DSIConnProperties, InformationMapSamplesAndSharedCatalogKey)
{
    const DSIConnProperties& map = DSIConnProperties::GetInstance();
    EXPECT_EQ(155u, map.GetInfoMapSize());
    const std::pair<int, int> expected[] = {
        { SQL_ACCESSIBLE_PROCEDURES, 1 }, { SQL_COLLATION_SEQ, 13 },     { SQL_DATABASE_NAME, 22 },
        { SQL_DBMS_NAME, 41 },            { SQL_IDENTIFIER_QUOTE_CHAR, 58 }, { SQL_MAX_SCHEMA_NAME_LEN, 81 },
        { SQL_CONVERT_GUID, 110 },        { SQL_CONVERT_WVARCHAR, 130 }, { SQL_TXN_CAPABLE, 136 },
        { SQL_SEARCH_PATTERN_ESCAPE, 151 }, { SQL_SQL92_VALUE_EXPRESSIONS, 164 },
        { SQL_DRIVER_NAME, 169 },         { SQL_DRIVER_VER, 170 },
    };
    for (const std::pair<int, int>& entry : expected)
    {
        DSIConnPropertyKey key = DSI_CONN_RESERVED_3;
        ASSERT_TRUE(map.MapConnInfoKeyToDSIConnPropKey(entry.first, key)) << entry.first;
        EXPECT_EQ(entry.second, key);
    }
    // Answered by other means: not mapped here.
    for (int infoType : { SQL_DATA_SOURCE_NAME, SQL_GETDATA_EXTENSIONS, SQL_DM_VER, SQL_ASYNC_MODE, SQL_ACTIVE_ENVIRONMENTS })
    {
        DSIConnPropertyKey key = DSI_CONN_RESERVED_3;
        EXPECT_FALSE(map.MapConnInfoKeyToDSIConnPropKey(infoType, key)) << infoType;
        EXPECT_EQ(DSI_CONN_RESERVED_3, key);
    }
}

TEST(DSIConnProperties, EveryKeyIsReachedFromAtMostOneNumberPerMapAndOnlyKey22FromBoth)
{
    const DSIConnProperties& map = DSIConnProperties::GetInstance();
    std::multiset<int> fromAttributes;
    std::multiset<int> fromInformation;
    for (int number = 0; number < 20000; ++number)
    {
        DSIConnPropertyKey key;
        if (map.MapConnAttrKeyToDSIConnPropKey(number, key))
        {
            fromAttributes.insert(key);
        }
        if (map.MapConnInfoKeyToDSIConnPropKey(number, key))
        {
            fromInformation.insert(key);
        }
    }
    EXPECT_EQ(15u, fromAttributes.size());
    EXPECT_EQ(155u, fromInformation.size());
    for (int key = 1; key <= 174; ++key)
    {
        EXPECT_LE(fromAttributes.count(key) + fromInformation.count(key), key == 22 ? 2u : 1u) << key;
        EXPECT_LE(fromAttributes.count(key), 1u) << key;
        EXPECT_LE(fromInformation.count(key), 1u) << key;
    }
    EXPECT_EQ(1u, fromAttributes.count(22));
    EXPECT_EQ(1u, fromInformation.count(22));
}

TEST(DSIConnProperties, PropertyListSkipsTheConnectionsOwnKeys)
{
    const std::vector<DSIConnPropertyKey>& keys = DSIConnProperties::GetInstance().GetPropertyList();
    ASSERT_EQ(170u, keys.size());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(1, keys.front());
    EXPECT_EQ(172, keys.back());
    for (int absent : { 167, 168, 173, 174 })
    {
        EXPECT_EQ(keys.end(), std::find(keys.begin(), keys.end(), absent)) << absent;
    }
}

TEST(DSIEnvProperties, MapsAttributesAndTheOneInformationType)
{
    const DSIEnvProperties& map = DSIEnvProperties::GetInstance();
    const std::pair<int, int> attributes[] = { { SQL_ATTR_OUTPUT_NTS, 1 }, { SQL_ATTR_ODBC_VERSION, 3 }, { 203, 5 }, { 204, 6 } };
    for (const std::pair<int, int>& entry : attributes)
    {
        DSIEnvPropertyKey key = DSI_ENV_API_KIND;
        ASSERT_TRUE(map.MapEnvAttrKeyToDSIEnvPropKey(entry.first, key)) << entry.first;
        EXPECT_EQ(entry.second, key);
    }
    DSIEnvPropertyKey key = DSI_ENV_API_KIND;
    EXPECT_FALSE(map.MapEnvAttrKeyToDSIEnvPropKey(SQL_ATTR_CONNECTION_POOLING, key));
    EXPECT_FALSE(map.MapEnvInfoKeyToDSIEnvPropKey(SQL_MAX_CONCURRENT_ACTIVITIES, key));
    EXPECT_EQ(DSI_ENV_API_KIND, key);
    ASSERT_TRUE(map.MapEnvInfoKeyToDSIEnvPropKey(SQL_MAX_DRIVER_CONNECTIONS, key));
    EXPECT_EQ(DSI_ENV_MAX_DRIVER_CONNECTIONS, key);
}

TEST(DSIStmtProperties, AttributesLimitsAndKeyList)
{
    const DSIStmtProperties& map = DSIStmtProperties::GetInstance();
    const std::pair<int, int> attributes[] = { { SQL_ATTR_MAX_LENGTH, 1 }, { SQL_ATTR_MAX_ROWS, 2 },
                                               { SQL_ATTR_QUERY_TIMEOUT, 3 }, { SQL_ATTR_RETRIEVE_DATA, 5 },
                                               { SQL_ATTR_NOSCAN, 108 } };
    for (const std::pair<int, int>& entry : attributes)
    {
        DSIStmtPropertyKey key = DSI_STMT_RESERVED_4;
        ASSERT_TRUE(map.MapStmtAttrKeyToDSIStmtPropKey(entry.first, key)) << entry.first;
        EXPECT_EQ(entry.second, key);
    }
    DSIStmtPropertyKey key = DSI_STMT_RESERVED_4;
    EXPECT_FALSE(map.MapStmtAttrKeyToDSIStmtPropKey(SQL_ATTR_ROW_ARRAY_SIZE, key));
    EXPECT_EQ(DSI_STMT_RESERVED_4, key);

    const int limits[][3] = { { 1, 100, 101 }, { 2, 102, 103 }, { 3, 104, 105 }, { 6, 106, 107 } };
    for (const auto& row : limits)
    {
        DSIStmtPropertyLimitKeys pair = { DSI_STMT_NOSCAN, DSI_STMT_NOSCAN };
        ASSERT_TRUE(map.MapDSIStmtPropKeyToDSIStmtPropLimitations(static_cast<DSIStmtPropertyKey>(row[0]), pair));
        EXPECT_EQ(row[1], pair.m_maxKey);
        EXPECT_EQ(row[2], pair.m_minKey);
    }
    for (int unlimited : { 4, 5, 108 })
    {
        DSIStmtPropertyLimitKeys pair = { DSI_STMT_NOSCAN, DSI_STMT_NOSCAN };
        EXPECT_FALSE(map.MapDSIStmtPropKeyToDSIStmtPropLimitations(static_cast<DSIStmtPropertyKey>(unlimited), pair));
        EXPECT_EQ(DSI_STMT_NOSCAN, pair.m_maxKey);
    }
    const std::vector<DSIStmtPropertyKey> expectedList = {
        DSI_STMT_MAX_LENGTH, DSI_STMT_MAX_ROWS, DSI_STMT_QUERY_TIMEOUT, DSI_STMT_RESERVED_4, DSI_STMT_RETRIEVE_DATA,
        DSI_STMT_ROWSET_SIZE, DSI_STMT_MAX_LENGTH_MAX, DSI_STMT_MAX_LENGTH_MIN, DSI_STMT_MAX_ROWS_MAX,
        DSI_STMT_MAX_ROWS_MIN, DSI_STMT_QUERY_TIMEOUT_MAX, DSI_STMT_QUERY_TIMEOUT_MIN, DSI_STMT_NOSCAN
    };
    EXPECT_EQ(expectedList, map.GetPropertyList());
}
