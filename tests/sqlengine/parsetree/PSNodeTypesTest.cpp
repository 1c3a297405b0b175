/*
 * Checks a fixed table of parse-node types against the nodes built from them: for each row either
 * the node reports the expected type, log name and SQL text, or its constructor throws. One test
 * walks the table on a single thread. A second body walks it from eight threads that all fill the
 * shared text maps at the same moment. That body is disabled for ordinary runs and is started by a
 * third test in a child process, because a process can fill the maps for the first time only once.
 * The table is read-only, so the threads share it without locking.
 */
#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "testlib/ChildProcess.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace Kelvra::SQLEngine;
using Kelvra::Testing::Utf8;

namespace {

// Every numbered non-terminal type: its name text and SQL text, or none where
// no non-terminal node can be built (the unassigned 139 and PS_NT_UPDATE_SOURCE).
struct TypeTexts
{
    // Cast to PSNonTerminalType by the tests. The row's position in the table is never used, so
    // this number alone decides which type is checked.
    int m_value;
    // Expected GetLogString text. Null marks a type whose constructor must throw, and both loops
    // test this field alone to decide that.
    const char* m_name;
    // Expected ToString text. It is read only once m_name is known to be set, so a row with a name
    // needs a text here too.
    const char* m_sql;
};

// Where a type has no SQL wording of its own, the third column repeats the name, as in row 0. SQL
// texts are not unique: "+" stands in rows 8, 18 and 141, and "-" in rows 7 and 140, so a type
// cannot be found from its SQL text.
const TypeTexts TYPE_TEXTS[] = {
    {0, "PS_NT_ACTION_LIST", "PS_NT_ACTION_LIST"},
    {1, "PS_NT_ACTION_TYPE", "PS_NT_ACTION_TYPE"},
    {2, "PS_NT_ADD_COLUMN_DEFINITION", "PS_NT_ADD_COLUMN_DEFINITION"},
    {3, "PS_NT_ALTER_TABLE_STATEMENT", "PS_NT_ALTER_TABLE_STATEMENT"},
    {4, "PS_NT_AND", "AND"},
    {5, "PS_NT_AVG", "AVG"},
    {6, "PS_NT_BETWEEN", "BETWEEN"},
    {7, "PS_NT_BINARY_MINUS_SIGN", "-"},
    {8, "PS_NT_BINARY_PLUS_SIGN", "+"},
    {9, "PS_NT_CHECK_CONSTRAINT_DEFINITION", "PS_NT_CHECK_CONSTRAINT_DEFINITION"},
    {10, "PS_NT_COALESCE", "PS_NT_COALESCE"},
    {11, "PS_NT_COALESCE_LIST", "PS_NT_COALESCE_LIST"},
    {12, "PS_NT_COLUMN_CONSTRAINT_DEFINITION", "PS_NT_COLUMN_CONSTRAINT_DEFINITION"},
    {13, "PS_NT_COLUMN_DEFINITION", "PS_NT_COLUMN_DEFINITION"},
    {14, "PS_NT_COLUMN_DEFINITION_LIST", "PS_NT_COLUMN_DEFINITION_LIST"},
    {15, "PS_NT_COLUMN_NAME", "PS_NT_COLUMN_NAME"},
    {16, "PS_NT_COLUMN_NAME_LIST", "PS_NT_COLUMN_NAME_LIST"},
    {17, "PS_NT_COLUMN_REFERENCE", "PS_NT_COLUMN_REFERENCE"},
    {18, "PS_NT_CONCAT_SIGN", "+"},
    {19, "PS_NT_CONSTRAINT_NAME", "PS_NT_CONSTRAINT_NAME"},
    {20, "PS_NT_COUNT", "COUNT"},
    {21, "PS_NT_CREATE_INDEX_STATEMENT", "CREATE INDEX"},
    {22, "PS_NT_CREATE_TABLE_STATEMENT", "CREATE TABLE"},
    {23, "PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT", "CREATE TABLE AS SELECT"},
    {24, "PS_NT_CREATE_VIEW_STATEMENT", "CREATE VIEW"},
    {25, "PS_NT_CROSS_JOIN", "CROSS JOIN"},
    {26, "PS_NT_CUSTOM_AGGR", "CUSTOM_AGGR"},
    {27, "PS_NT_DATA_TYPE", "PS_NT_DATA_TYPE"},
    {28, "PS_NT_DATA_TYPE_ATTRIBUTE_LIST", "PS_NT_DATA_TYPE_ATTRIBUTE_LIST"},
    {29, "PS_NT_DATE_LITERAL", "PS_NT_DATE_LITERAL"},
    {30, "PS_NT_DEFAULT_OPTION_FLAG", "PS_NT_DEFAULT_OPTION_FLAG"},
    {31, "PS_NT_DELETE_STATEMENT_SEARCHED", "DELETE"},
    {32, "PS_NT_DERIVED_COLUMN", "PS_NT_DERIVED_COLUMN"},
    {33, "PS_NT_DIVISION_SIGN", "/"},
    {34, "PS_NT_DROP_BEHAVIOR", "PS_NT_DROP_BEHAVIOR"},
    {35, "PS_NT_DROP_INDEX_STATEMENT", "DROP INDEX"},
    {36, "PS_NT_DROP_TABLE_STATEMENT", "DROP TABLE"},
    {37, "PS_NT_DROP_VIEW_STATEMENT", "DROP VIEW"},
    {38, "PS_NT_ELSE_CLAUSE", "ELSE"},
    {39, "PS_NT_EQUALS_OP", "="},
    {40, "PS_NT_EXCEPT", "EXCEPT"},
    {41, "PS_NT_EXCEPT_ALL", "EXCEPT ALL"},
    {42, "PS_NT_EXISTS", "EXISTS"},
    {43, "PS_NT_FULL_OUTER_JOIN", "FULL OUTER JOIN"},
    {44, "PS_NT_FUNC", "PS_NT_FUNC"},
    {45, "PS_NT_GRANT_STATEMENT", "GRANT"},
    {46, "PS_NT_GRANTEE", "PS_NT_GRANTEE"},
    {47, "PS_NT_GRANTEE_LIST", "PS_NT_GRANTEE_LIST"},
    {48, "PS_NT_GREATER_THAN_OP", ">"},
    {49, "PS_NT_GREATER_THAN_OR_EQUALS_OP", ">="},
    {50, "PS_NT_GROUP_BY", "GROUP BY"},
    {51, "PS_NT_GROUPBY_EXPRESSION_LIST", "PS_NT_GROUPBY_EXPRESSION_LIST"},
    {52, "PS_NT_GUID_LITERAL", "guid"},
    {53, "PS_NT_HAVING", "HAVING"},
    {54, "PS_NT_IF", "IF"},
    {55, "PS_NT_IN", "IN"},
    {56, "PS_NT_INNER_JOIN", "INNER JOIN"},
    {57, "PS_NT_INSERT_ACTION", "PS_NT_INSERT_ACTION"},
    {58, "PS_NT_INSERT_LIST", "PS_NT_INSERT_LIST"},
    {59, "PS_NT_INSERT_STATEMENT", "INSERT"},
    {60, "PS_NT_INTERSECT", "PS_NT_INTERSECT"},
    {61, "PS_NT_INTERSECT_ALL", "PS_NT_INTERSECT_ALL"},
    {62, "PS_NT_INTERVAL_SECONDS_PRECISION", "PS_NT_INTERVAL_SECONDS_PRECISION"},
    {63, "PS_NT_IS_OR_IS_NOT", "PS_NT_IS_OR_IS_NOT"},
    {64, "PS_NT_LEFT_OUTER_JOIN", "LEFT OUTER JOIN"},
    {65, "PS_NT_LESS_THAN_OP", "<"},
    {66, "PS_NT_LESS_THAN_OR_EQUALS_OP", "<="},
    {67, "PS_NT_LIKE", "LIKE"},
    {68, "PS_NT_LIMIT", "LIMIT"},
    {69, "PS_NT_LIMIT_SKIP", "PS_NT_LIMIT_SKIP"},
    {70, "PS_NT_MAX", "MAX"},
    {71, "PS_NT_MERGE_OPERATION_SPECIFICATION", "PS_NT_MERGE_OPERATION_SPECIFICATION"},
    {72, "PS_NT_MERGE_STATEMENT", "MERGE"},
    {73, "PS_NT_MERGE_WHEN_MATCHED_CLAUSE", "PS_NT_MERGE_WHEN_MATCHED_CLAUSE"},
    {74, "PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE", "PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE"},
    {75, "PS_NT_MIN", "MIN"},
    {76, "PS_NT_MULTIPLICATION_SIGN", "*"},
    {77, "PS_NT_NATIVE_QUERY", "PS_NT_NATIVE_QUERY"},
    {78, "PS_NT_NATIVE_VALUE", "PS_NT_NATIVE_VALUE"},
    {79, "PS_NT_NOT", "NOT"},
    {80, "PS_NT_NOT_EQUALS_OP", "!="},
    {81, "PS_NT_NOT_NULL", "NOT NULL"},
    {82, "PS_NT_NULL", "NULL"},
    {83, "PS_NT_NULLIF", "PS_NT_NULLIF"},
    {84, "PS_NT_OR", "OR"},
    {85, "PS_NT_ORDER_BY", "ORDER BY"},
    {86, "PS_NT_ORDER_COLUMN", "PS_NT_ORDER_COLUMN"},
    {87, "PS_NT_ORDER_COLUMN_LIST", "PS_NT_ORDER_COLUMN_LIST"},
    {88, "PS_NT_ORDERING_SPECIFICATION_OPT", "PS_NT_ORDERING_SPECIFICATION_OPT"},
    {89, "PS_NT_OUTER_JOIN_VT", "OJ"},
    {90, "PS_NT_PARAMETER", "?"},
    {91, "PS_NT_PARAMETER_LIST", "PS_NT_PARAMETER_LIST"},
    {92, "PS_NT_PASSING_CLAUSE_DEFINITION", "PS_NT_PASSING_CLAUSE_DEFINITION"},
    {93, "PS_NT_PASSING_CLAUSE_LIST", "PS_NT_PASSING_CLAUSE_LIST"},
    {94, "PS_NT_PRIVILEGES", "ALL PRIVILEGES"},
    {95, "PS_NT_PROCEDURE", "PS_NT_PROCEDURE"},
    {96, "PS_NT_PROCEDURE_CALL", "CALL"},
    {97, "PS_NT_PROCEDURE_NAME", "PS_NT_PROCEDURE_NAME"},
    {98, "PS_NT_QUANTIFIED_COMPARISON_PREDICATE", "PS_NT_QUANTIFIED_COMPARISON_PREDICATE"},
    {99, "PS_NT_QUANTIFIER", "PS_NT_QUANTIFIER"},
    {100, "PS_NT_REFERENCES_ACTION", "PS_NT_REFERENCES_ACTION"},
    {101, "PS_NT_REFERENCES_SPECIFICATION", "PS_NT_REFERENCES_SPECIFICATION"},
    {102, "PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION", "PS_NT_REFERENTIAL_CONSTRAINT_DEFINITION"},
    {103, "PS_NT_RETURN_ESCAPE", "PS_NT_RETURN_ESCAPE"},
    {104, "PS_NT_RETURNING_CLAUSE", "PS_NT_RETURNING_CLAUSE"},
    {105, "PS_NT_REVOKE_STATEMENT", "REVOKE"},
    {106, "PS_NT_OUTER_JOIN", "RIGHT OUTER JOIN"},
    {107, "PS_NT_ROW_VALUE_LIST", "PS_NT_ROW_VALUE_LIST"},
    {108, "PS_NT_SCALAR_OR_AGGR_FN", "PS_NT_SCALAR_OR_AGGR_FN"},
    {109, "PS_NT_SCHEMA_NAME", "PS_NT_SCHEMA_NAME"},
    {110, "PS_NT_SEARCHED_CASE", "PS_NT_SEARCHED_CASE"},
    {111, "PS_NT_SEARCHED_WHEN_CLAUSE", "PS_NT_SEARCHED_WHEN_CLAUSE"},
    {112, "PS_NT_SEARCHED_WHEN_CLAUSE_LIST", "PS_NT_SEARCHED_WHEN_CLAUSE_LIST"},
    {113, "PS_NT_SELECT_LIMIT", "PS_NT_SELECT_LIMIT"},
    {114, "PS_NT_SELECT_LIMIT_SKIP", "PS_NT_SELECT_LIMIT_SKIP"},
    {115, "PS_NT_SELECT_LIST", "PS_NT_SELECT_LIST"},
    {116, "PS_NT_SELECT_STATEMENT", "SELECT"},
    {117, "PS_NT_SET_CATALOG", "SET CATALOG"},
    {118, "PS_NT_SET_CLAUSE_LIST", "PS_NT_SET_CLAUSE_LIST"},
    {119, "PS_NT_SET_SCHEMA", "SET SCHEMA"},
    {120, "PS_NT_SET_QUANTIFIER", "PS_NT_SET_QUANTIFIER"},
    {121, "PS_NT_SIMPLE_CASE", "PS_NT_SIMPLE_CASE"},
    {122, "PS_NT_SIMPLE_WHEN_CLAUSE", "PS_NT_SIMPLE_WHEN_CLAUSE"},
    {123, "PS_NT_SIMPLE_WHEN_CLAUSE_LIST", "PS_NT_SIMPLE_WHEN_CLAUSE_LIST"},
    {124, "PS_NT_SORT_SPECIFICATION", "PS_NT_SORT_SPECIFICATION"},
    {125, "PS_NT_SORT_SPECIFICATION_LIST", "PS_NT_SORT_SPECIFICATION_LIST"},
    {126, "PS_NT_SORTED_SELECT_STATEMENT", "PS_NT_SORTED_SELECT_STATEMENT"},
    {127, "PS_NT_STDDEV", "STDDEV"},
    {128, "PS_NT_STDDEV_POP", "STDDEV_POP"},
    {129, "PS_NT_SUM", "SUM"},
    {130, "PS_NT_TABLE_CONSTRAINT_DEFINITION", "PS_NT_TABLE_CONSTRAINT_DEFINITION"},
    {131, "PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST", "PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST"},
    {132, "PS_NT_TABLE_NAME", "PS_NT_TABLE_NAME"},
    {133, "PS_NT_TABLE_REFERENCE", "PS_NT_TABLE_REFERENCE"},
    {134, "PS_NT_TABLE_REFERENCE_LIST", "PS_NT_TABLE_REFERENCE_LIST"},
    {135, "PS_NT_TABLE_VALUE_LIST", "VALUES"},
    {136, "PS_NT_TIME_LITERAL", "t"},
    {137, "PS_NT_TIMESTAMP_LITERAL", "ts"},
    {138, "PS_NT_TOP_LEVEL_SELECT_STATEMENT", "PS_NT_TOP_LEVEL_SELECT_STATEMENT"},
    {139, nullptr, nullptr},
    {140, "PS_NT_UNARY_MINUS_SIGN", "-"},
    {141, "PS_NT_UNARY_PLUS_SIGN", "+"},
    {142, "PS_NT_UNION", "UNION"},
    {143, "PS_NT_UNION_ALL", "UNION ALL"},
    {144, "PS_NT_UNIQUE", "UNIQUE"},
    {145, "PS_NT_UNIQUE_SPECIFICATION", "PS_NT_UNIQUE_SPECIFICATION"},
    {146, "PS_NT_UPDATE_ACTION", "UPDATE"},
    {147, nullptr, nullptr}, // PS_NT_UPDATE_SOURCE: flag nodes only
    {148, "PS_NT_UPDATE_STATEMENT_SEARCHED", "PS_NT_UPDATE_STATEMENT_SEARCHED"},
    {149, "PS_NT_VALUE", "PS_NT_VALUE"},
    {150, "PS_NT_VALUE_LIST", "PS_NT_VALUE_LIST"},
    {151, "PS_NT_VAR", "VAR"},
    {152, "PS_NT_VAR_POP", "VAR_POP"},
    {153, "PS_NT_VS_PRED_LIST", "PS_NT_VS_PRED_LIST"},
    {154, "PS_NT_WHERE_CLAUSE", "WHERE"},
};
// Stops the build when the enum's count and the number of rows differ, for instance when a type is
// added without a row. It compares counts only: a number entered twice in place of another would
// still compile.
static_assert(sizeof(TYPE_TEXTS) / sizeof(TYPE_TEXTS[0]) == PS_NT_VALUE_COUNT, "one row per value");

// Uses EXPECT checks throughout, so one wrong row is reported and the loop still goes on to the
// rest.
TEST(PSNodeTypesTest, EveryValueHasItsNameAndSqlTextOrNoNode)
{
    // Comes before the first node is built, since the name and SQL texts checked below come from
    // these maps.
    PSNonTerminalParseNode::InitializeMaps();
    int buildable = 0;
    for (const TypeTexts& row : TYPE_TEXTS)
    {
        const PSNonTerminalType type = static_cast<PSNonTerminalType>(row.m_value);
        if (row.m_name == nullptr)
        {
            // The variable needs its name: PSNonTerminalParseNode(type); as a statement would
            // declare a new variable called type instead of passing the value. The row number is
            // streamed because every row fails on the same source line.
            EXPECT_THROW(PSNonTerminalParseNode node(type), SEInvalidArgumentException) << row.m_value;
            continue;
        }
        ++buildable;
        PSNonTerminalParseNode node(type);
        EXPECT_EQ(type, node.GetNonTerminalType());
        EXPECT_EQ(row.m_name, Utf8(node.GetLogString())) << row.m_value;
        EXPECT_EQ(row.m_sql, Utf8(node.ToString())) << row.m_value;
    }
    // The table has 155 rows, 0 to 154, and two of them (139 and 147) have no name, which leaves
    // 153.
    EXPECT_EQ(153, buildable);
    EXPECT_THROW(PSNonTerminalParseNode node(PS_NT_INVALID), SEInvalidArgumentException);
    // The invalid marker must lie above the last numbered type, 154, so that it can't coincide
    // with a row of the table.
    EXPECT_LT(154, static_cast<int>(PS_NT_INVALID));
    EXPECT_EQ("PS_NT_INVALID", Utf8(PS_NT_INVALID_STR));
    // The constant's name and its text differ here: the text has no RIGHT in it, the same as the
    // name in row 106. The next check is alike, with OPT in the constant but not in the text.
    // Bringing the text into line with the identifier would fail these checks.
    EXPECT_EQ("PS_NT_OUTER_JOIN", Utf8(PS_NT_RIGHT_OUTER_JOIN_STR));
    EXPECT_EQ("PS_NT_SET_QUANTIFIER", Utf8(PS_NT_SET_QUANTIFIER_OPT_STR));
    EXPECT_EQ("PS_NT_SELECT_STATEMENT", Utf8(PS_NT_SELECT_STATEMENT_STR));

    // Filled once: a second call changes nothing, and a flag node may carry the
    // type no non-terminal can have.
    PSNonTerminalParseNode::InitializeMaps();
    // Row 80 serves as the sample: its text has to be the same after the second call as it was in
    // the loop.
    EXPECT_EQ("!=", Utf8(PSNonTerminalParseNode(PS_NT_NOT_EQUALS_OP).ToString()));
    PSFlagParseNode flag(PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT);
    EXPECT_EQ(PS_NT_UPDATE_SOURCE, flag.GetNonTerminalType());
}

// Eight threads make the first InitializeMaps of a process at once and then build
// nodes at once; run in a fresh child process so that the maps start empty.
TEST(PSNodeTypesRace, DISABLED_FirstInitializationRacedByEightThreads)
{
    std::atomic<int> ready(0);
    // Mismatches are counted here by the threads and asserted once, after all have finished.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    // This 8 and the one in the wait loop must agree. With fewer threads the wait would never end;
    // with more, some would arrive after the others had been let go.
    for (int t = 0; t < 8; ++t)
    {
        // The counters are captured by reference, which holds because the threads are joined
        // before the locals go out of scope. The loop variable t is captured by value, as it
        // changes while threads are running.
        threads.emplace_back([&ready, &failures, t] {
            ++ready;
            // Spins until the last thread has counted itself in, so that all eight leave together
            // and reach InitializeMaps as close to each other as possible. Without it the first
            // thread could be done before the last one starts.
            while (ready.load() < 8)
            {
            }
            PSNonTerminalParseNode::InitializeMaps();
            for (const TypeTexts& row : TYPE_TEXTS)
            {
                // Building such a node throws, and an exception that leaves a thread function ends
                // the whole process through std::terminate.
                if (row.m_name == nullptr)
                {
                    continue;
                }
                PSNonTerminalParseNode node(static_cast<PSNonTerminalType>(row.m_value));
                if (Utf8(node.ToString()) != row.m_sql || Utf8(node.GetLogString()) != row.m_name)
                {
                    // Adds one per bad row and thread, so the total can reach 8 * 153 = 1224.
                    ++failures;
                }
            }
            (void)t;
        });
    }
    for (std::thread& thread : threads)
    {
        // Must happen before the vector is destroyed, since destroying a std::thread that is still
        // joinable calls std::terminate. It also makes the count below final.
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
}

// Runs the disabled test above by its full name, so renaming that test or its suite means changing
// the string here as well.
TEST(PSNodeTypesTest, FirstInitializationRacedInAFreshProcess)
{
    const KelvraTest::ChildResult result =
        KelvraTest::RunTestInChild("PSNodeTypesRace.DISABLED_FirstInitializationRacedByEightThreads", {});
    // A crash or an uncaught exception in a racing thread shows up as a non-zero exit code, and
    // the child's output is attached to the failure message.
    EXPECT_EQ(0, result.exitCode) << result.out << result.err;
    // The exit code is not enough: GoogleTest also returns 0 when a filter matches nothing, and
    // then reports 0 tests passed. Looking for "1 test" proves that the race did run.
    EXPECT_NE(std::string::npos, result.out.find("[  PASSED  ] 1 test")) << result.out;
}

} // namespace
