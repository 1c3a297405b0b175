/*
 * Pins down what the parse node classes answer and what they refuse. The central test crosses a
 * table of node makers with a table of operations and writes one letter per call, so a class's
 * whole behaviour reads as a single string. The other tests cover child handling on non-terminals,
 * iteration, display and log texts, interval types and cloning. Most trees are built from stack
 * nodes, which relies on a parent only referring to its children and not deleting them. A separate
 * suite at the end exercises the node allocator, including its per-thread reuse of blocks.
 */
#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSIdentifierParseNode.h"
#include "sqlengine/parsetree/PSIntervalDataTypeParseNode.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSLiteralParseNode.h"
#include "sqlengine/parsetree/PSNodeAllocator.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSNullParseNode.h"
#include "sqlengine/parsetree/PSParameterParseNode.h"
#include "sqlengine/parsetree/PSScalarOrAggrFnParseNode.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>
#include <sqlext.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::Describe;
using Kelvra::Testing::Utf8;

namespace {

// The maps are filled once, before the suite's first test, so the tests can build non-terminals
// and read their log texts in whatever order they run.
class PSParseNodeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PSNonTerminalParseNode::InitializeMaps(); }
};

// Returns a node from new; the caller owns it, and the test wraps it in a unique_ptr at once.
typedef std::function<PSParseNode*()> NodeMaker;

// One row of the class table: how to make a sample node, the type it must report, and its expected
// letter for each operation.
struct NodeClass
{
    const char* m_name;
    NodeMaker m_make;
    PSDataType m_dataType;
    // Per operation of OPERATIONS: '.' succeeds, 'o' InvalidOperation, 'a' InvalidArgument.
    const char* m_outcomes;
};

struct Operation
{
    // Must be spelled exactly like the method, because a refusing node reports the method's name
    // as the first message parameter and the test compares the two.
    const char* m_name;
    std::function<void(PSParseNode&)> m_call;
};

// The child handed to the mutating calls. It has static storage, so it outlives the nodes it is
// added to and must not be deleted through them. Being a null leaf, it also gives AddChildren
// nothing to copy.
PSNullParseNode g_spare;

// The order is part of the expectation: entry i here is judged by character i of m_outcomes.
// Inserting or moving an entry means editing the string of each row in NODE_CLASSES the same way.
const Operation OPERATIONS[] = {
    {"AddChild", [](PSParseNode& n) { n.AddChild(&g_spare); }},
    {"AddChildren", [](PSParseNode& n) { n.AddChildren(&g_spare); }},
    {"GetChildCount", [](PSParseNode& n) { n.GetChildCount(); }},
    {"GetChild", [](PSParseNode& n) { n.GetChild(0); }},
    {"SetChild", [](PSParseNode& n) { n.SetChild(0, &g_spare); }},
    {"TakeChild", [](PSParseNode& n) { n.TakeChild(0); }},
    {"GetFlagValue", [](PSParseNode& n) { n.GetFlagValue(); }},
    {"GetIntervalDataType", [](PSParseNode& n) { n.GetIntervalDataType(); }},
    {"GetLiteralType", [](PSParseNode& n) { n.GetLiteralType(); }},
    {"GetNonTerminalType", [](PSParseNode& n) { n.GetNonTerminalType(); }},
    {"GetAsNonTerminalParseNode", [](PSParseNode& n) { n.GetAsNonTerminalParseNode(); }},
    {"IsQuoted", [](PSParseNode& n) { n.IsQuoted(); }},
};

// Read a string by position. For the flag, "oo.aoo.oo.o." says AddChild and AddChildren are
// refused, GetChildCount works, GetChild(0) is a bad argument, SetChild and TakeChild are refused,
// GetFlagValue works (position 6), and so do GetNonTerminalType (position 9) and IsQuoted
// (position 11). On the non-terminal, SetChild gives 'a' instead of 'o', because the operation
// exists there and only the index is wrong.
const NodeClass NODE_CLASSES[] = {
    {"non-terminal", [] { return new PSNonTerminalParseNode(PS_NT_SELECT_LIST); }, PS_DT_NON_TERMINAL,
     "...aaoooo..."},
    {"identifier", [] { return new PSIdentifierParseNode(kelvra_wstring("a"), true); }, PS_DT_IDENTIFIER,
     "oo.aooooooo."},
    {"null", [] { return new PSNullParseNode(); }, PS_DT_NULL, "oo.aooooooo."},
    {"flag", [] { return new PSFlagParseNode(PS_NT_QUANTIFIER, PS_FLAG_ANY); }, PS_DT_FLAG, "oo.aoo.oo.o."},
    {"function", [] { return new PSScalarOrAggrFnParseNode(kelvra_wstring("ABS")); }, PS_DT_SCALARORAGGRFN,
     "oo.aooooooo."},
    {"literal", [] { return new PSLiteralParseNode(kelvra_wstring("5"), PS_LT_USINT); }, PS_DT_LITERAL,
     "oo.aoooo.oo."},
    {"parameter", [] { return new PSParameterParseNode(1, false); }, PS_DT_PARAMETER, "oo.aooooooo."},
    {"interval literal",
     [] { return new PSIntervalLiteralParseNode(PS_LT_INTERVAL_DAY, kelvra_wstring("5"), 9, 9); },
     PS_DT_INTERVAL_LITERAL, "oo.aoooo.oo."},
    {"interval type", [] { return new PSIntervalDataTypeParseNode(PS_IDT_DAY, 2, 6); }, PS_DT_INTERVAL_DATATYPE,
     "oo.aooo.ooo."},
};

// Collects the letters for a whole class before comparing, so a failure shows at which position,
// and thus for which operation, the behaviour differs. An exception of another type is not caught
// and fails the test.
TEST_F(PSParseNodeTest, EachClassAnswersOrRefusesEachOperation)
{
    for (const NodeClass& nodeClass : NODE_CLASSES)
    {
        std::string outcomes;
        for (const Operation& operation : OPERATIONS)
        {
            // A fresh node for each operation keeps the letters independent. If the non-terminal
            // kept the child from AddChild, the later GetChild(0) would succeed and give '.'
            // instead of 'a'.
            std::unique_ptr<PSParseNode> node(nodeClass.m_make());
            // Compared again in both handlers: a refused call must leave the number of children as
            // it was.
            const uint64_t before = node->GetChildCount();
            try
            {
                operation.m_call(*node);
                // Appended after the call, so a call that throws adds only its handler's letter
                // and the string keeps one character per operation.
                outcomes += '.';
            }
            catch (const SEInvalidOperationException& e)
            {
                outcomes += 'o';
                EXPECT_EQ(operation.m_name, Utf8(e.GetMessageParams().at(0))) << Describe(e);
                EXPECT_EQ(before, node->GetChildCount());
            }
            catch (const SEInvalidArgumentException& e)
            {
                outcomes += 'a';
                EXPECT_EQ(2u, e.GetMessageParams().size()) << Describe(e);
                EXPECT_EQ(before, node->GetChildCount());
            }
        }
        EXPECT_EQ(nodeClass.m_outcomes, outcomes) << nodeClass.m_name;
        std::unique_ptr<PSParseNode> node(nodeClass.m_make());
        EXPECT_EQ(nodeClass.m_dataType, node->GetDataType()) << nodeClass.m_name;
        // The sample nodes have no children, so deleting the one returned node frees the whole
        // copy.
        std::unique_ptr<PSParseNode> copy(node->Clone());
        EXPECT_EQ(nodeClass.m_dataType, copy->GetDataType()) << nodeClass.m_name;
        EXPECT_EQ(Utf8(node->GetLogString()), Utf8(copy->GetLogString())) << nodeClass.m_name;
    }
}

// The nodes live on the stack and the two lists merely refer to them, so one node can be a child
// of both.
TEST_F(PSParseNodeTest, ChildOperationsOfANonTerminal)
{
    PSNonTerminalParseNode list(PS_NT_VALUE_LIST);
    PSIdentifierParseNode a(kelvra_wstring("a"), false);
    PSNullParseNode null;
    PSLiteralParseNode one(kelvra_wstring("1"), PS_LT_USINT);

    // A null node is a proper child; only a missing node is refused.
    EXPECT_EQ(&list, list.AddChild(&a)->AddChild(&null)->AddChild(&one));
    EXPECT_EQ(3u, list.GetChildCount());
    EXPECT_THROW(list.AddChild(nullptr), SEInvalidArgumentException);
    EXPECT_THROW(list.AddChildren(nullptr), SEInvalidArgumentException);
    // With three children the valid indexes are 0 to 2, so 3 is the first one out of range.
    EXPECT_THROW(list.GetChild(3), SEInvalidArgumentException);
    EXPECT_THROW(list.SetChild(3, &a), SEInvalidArgumentException);
    // None of the four refused calls may have changed the list.
    EXPECT_EQ(3u, list.GetChildCount());

    // AddChildren copies references and skips the null nodes; a leaf adds nothing.
    PSNonTerminalParseNode target(PS_NT_PARAMETER_LIST);
    // From a, null, one only a and one arrive, so one moves from index 2 in the source to index 1
    // in the target.
    EXPECT_EQ(&target, target.AddChildren(&list));
    ASSERT_EQ(2u, target.GetChildCount());
    EXPECT_EQ(&a, target.GetChild(0));
    EXPECT_EQ(&one, target.GetChild(1));
    EXPECT_EQ(3u, list.GetChildCount());
    EXPECT_EQ(&target, target.AddChildren(&a));
    EXPECT_EQ(2u, target.GetChildCount());

    // SetChild accepts the null node that AddChildren would have skipped. The node it replaces is
    // not deleted: one is still read two lines further down.
    target.SetChild(1, &null);
    EXPECT_EQ(&null, target.GetChild(1));
    EXPECT_EQ("1", Utf8(one.ToString()));
    // Child 0 exists here, so the refusal concerns the operation itself and not the index.
    EXPECT_THROW(target.TakeChild(0), SEInvalidOperationException);
    EXPECT_EQ(&target, target.GetAsNonTerminalParseNode());
}

TEST_F(PSParseNodeTest, IteratorWalksTheChildrenInOrder)
{
    PSNonTerminalParseNode list(PS_NT_VALUE_LIST);
    // Owns the literals, since the list will not delete them.
    std::vector<std::unique_ptr<PSParseNode>> children;
    for (int i = 0; i < 5; ++i)
    {
        children.emplace_back(new PSLiteralParseNode(kelvra_wstring(std::to_string(i)), PS_LT_USINT));
        list.AddChild(children.back().get());
    }
    PSNodeIterator it = list.GetChildren();
    for (int i = 0; i < 5; ++i)
    {
        ASSERT_TRUE(it.HasMore());
        EXPECT_EQ(children[i].get(), it.GetNext());
    }
    EXPECT_FALSE(it.HasMore());
    // A try block instead of EXPECT_THROW, because the method name carried by the exception is
    // checked too.
    try
    {
        it.GetNext();
        FAIL() << "a sixth child";
    }
    catch (const SEInvalidOperationException& e)
    {
        EXPECT_EQ("GetNext", Utf8(e.GetMessageParams().at(0)));
    }

    // The count is read at every step: a child appended meanwhile comes too.
    PSNullParseNode late;
    list.AddChild(&late);
    EXPECT_TRUE(it.HasMore());
    // The failed GetNext above must not have advanced the position: the iterator still stands at
    // index 5, which is where the late child was appended.
    EXPECT_EQ(&late, it.GetNext());

    PSNullParseNode leaf;
    // A leaf hands out an iterator that is already at its end; it does not refuse the call.
    EXPECT_FALSE(leaf.GetChildren().HasMore());
    EXPECT_THROW(PSNodeIterator(nullptr), SEInvalidArgumentException);
}

TEST_F(PSParseNodeTest, FlagTextsAndTheFlagsWithoutOne)
{
    // The position is the numeric value of the flag: 0 is ALL, 2 is AND, 26 is USER. Renumbering
    // the flags breaks the table, and a new value needs both an entry here and a higher loop
    // bound.
    const char* const texts[] = {"ALL",    "",  "AND",      "ANY",  "AS",      "ASC",      "",
                                 "DEFAULT", "DELETE", "DESC", "DISTINCT", "IS", "NOT", "NOT NULL",
                                 "NULL",   "OR", "",  "PRIMARY KEY", "? = ",   "",         "",
                                 "SELECT", "",  "*",        "UNIQUE", "",      "USER"};
    for (int value = 0; value < 27; ++value)
    {
        PSFlagParseNode flag(PS_NT_VALUE, static_cast<PSFlagValue>(value));
        EXPECT_EQ(static_cast<PSFlagValue>(value), flag.GetFlagValue());
        // An entry without characters marks a flag value that has no text. Such a flag can still
        // be built and asked for its value, but both text methods throw, so the comparisons below
        // have to be skipped.
        if (*texts[value] == '\0')
        {
            EXPECT_THROW(flag.ToString(), SEInvalidArgumentException) << value;
            EXPECT_THROW(flag.GetLogString(), SEInvalidArgumentException) << value;
            continue;
        }
        EXPECT_EQ(texts[value], Utf8(flag.ToString())) << value;
        EXPECT_EQ(std::string("PS_DT_FLAG: ") + texts[value], Utf8(flag.GetLogString()));
    }
}

TEST_F(PSParseNodeTest, LogTextsOfTheLeaves)
{
    // 65535 is the largest unsigned 16-bit value; held in a signed 16-bit field it would come back
    // as -1.
    PSParameterParseNode defaultValue(65535, true);
    EXPECT_EQ("PS_DT_PARAMETER: 65535", Utf8(defaultValue.GetLogString()));
    // The SQL text of a parameter is a bare question mark; the index shows only in the log text.
    EXPECT_EQ("?", Utf8(defaultValue.ToString()));
    EXPECT_TRUE(defaultValue.IsDefaultValue());
    EXPECT_EQ(65535, defaultValue.GetIndex());

    EXPECT_EQ("PS_DT_IDENTIFIER: col", Utf8(PSIdentifierParseNode(kelvra_wstring("col"), false).GetLogString()));
    // The quotes are part of the literal's stored text and are neither added nor stripped.
    EXPECT_EQ("PS_DT_LITERAL: 'x'", Utf8(PSLiteralParseNode(kelvra_wstring("'x'"), PS_LT_CHARSTR).GetLogString()));
    EXPECT_EQ("PS_DT_NULL", Utf8(PSNullParseNode().GetLogString()));
    EXPECT_EQ("NULL", Utf8(PSNullParseNode().ToString()));
    EXPECT_EQ("PS_DT_SCALARORAGGRFN: abs", Utf8(PSScalarOrAggrFnParseNode(kelvra_wstring("abs")).GetLogString()));
    // The semicolon and blank are written even when no description follows, so the expected text
    // ends in a blank. The year-month literal below does have a description after them.
    EXPECT_EQ("PS_DT_INTERVAL_DATATYPE: INTERVAL DAY(2); ",
              Utf8(PSIntervalDataTypeParseNode(PS_IDT_DAY, 2, 6).GetLogString()));
    EXPECT_EQ("PS_DT_INTERVAL_LITERAL: -1-2; Year-Month Interval",
              Utf8(PSIntervalLiteralParseNode(PS_LT_INTERVAL_YEAR_TO_MONTH, kelvra_wstring("-1-2"), 9, 9)
                       .GetLogString()));
    // A literal type that is not an interval gets no description, but the node still logs its
    // value.
    EXPECT_EQ("PS_DT_INTERVAL_LITERAL: 5; ",
              Utf8(PSIntervalLiteralParseNode(PS_LT_USINT, kelvra_wstring("5"), 9, 9).GetLogString()));
    // A non-terminal logs only the name of its type, without a PS_DT_ prefix like the leaves have.
    EXPECT_EQ("PS_NT_SELECT_STATEMENT", Utf8(PSNonTerminalParseNode(PS_NT_SELECT_STATEMENT).GetLogString()));
}

TEST_F(PSParseNodeTest, IntervalTypeTextsAndSqlTypes)
{
    struct Case
    {
        PSIntervalDataType m_type;
        const char* m_text;
        // The matching ODBC constant from sqlext.h.
        int m_sqlType;
    };
    // Each row is built with precisions 2 and 6. The first follows the leading field; the second
    // shows only where the type ends in SECOND, as in DAY(2) TO SECOND(6). SECOND on its own
    // prints just the second one, so it reads SECOND(6) and not SECOND(2).
    const Case cases[] = {
        {PS_IDT_YEAR, "INTERVAL YEAR(2)", SQL_INTERVAL_YEAR},
        {PS_IDT_YEAR_TO_MONTH, "INTERVAL YEAR(2) TO MONTH", SQL_INTERVAL_YEAR_TO_MONTH},
        {PS_IDT_MONTH, "INTERVAL MONTH(2)", SQL_INTERVAL_MONTH},
        {PS_IDT_DAY, "INTERVAL DAY(2)", SQL_INTERVAL_DAY},
        {PS_IDT_DAY_TO_HOUR, "INTERVAL DAY(2) TO HOUR", SQL_INTERVAL_DAY_TO_HOUR},
        {PS_IDT_DAY_TO_MINUTE, "INTERVAL DAY(2) TO MINUTE", SQL_INTERVAL_DAY_TO_MINUTE},
        {PS_IDT_DAY_TO_SECOND, "INTERVAL DAY(2) TO SECOND(6)", SQL_INTERVAL_DAY_TO_SECOND},
        {PS_IDT_HOUR, "INTERVAL HOUR(2)", SQL_INTERVAL_HOUR},
        {PS_IDT_HOUR_TO_MINUTE, "INTERVAL HOUR(2) TO MINUTE", SQL_INTERVAL_HOUR_TO_MINUTE},
        {PS_IDT_HOUR_TO_SECOND, "INTERVAL HOUR(2) TO SECOND(6)", SQL_INTERVAL_HOUR_TO_SECOND},
        {PS_IDT_MINUTE, "INTERVAL MINUTE(2)", SQL_INTERVAL_MINUTE},
        {PS_IDT_MINUTE_TO_SECOND, "INTERVAL MINUTE(2) TO SECOND(6)", SQL_INTERVAL_MINUTE_TO_SECOND},
        {PS_IDT_SECOND, "INTERVAL SECOND(6)", SQL_INTERVAL_SECOND},
    };
    for (const Case& c : cases)
    {
        PSIntervalDataTypeParseNode node(c.m_type, 2, 6);
        EXPECT_EQ(c.m_text, Utf8(node.ToString()));
        EXPECT_EQ(c.m_sqlType, node.GetSqlType()) << c.m_text;
        EXPECT_EQ(c.m_type, node.GetIntervalDataType());
    }
    EXPECT_EQ("INTERVAL YEAR(4) TO MONTH", Utf8(PSIntervalDataTypeParseNode(PS_IDT_YEAR_TO_MONTH, 4, 0).ToString()));
    // A value that matches none of the types must raise, not yield some SQL type.
    EXPECT_THROW(PSIntervalDataTypeParseNode(static_cast<PSIntervalDataType>(13), 2, 6).GetSqlType(),
                 SEInvalidArgumentException);

    // A copy rebuilds its text from the type and precisions.
    PSIntervalDataTypeParseNode node(PS_IDT_HOUR, 3, 0);
    // Overwrites the text of this node only. The clone below has to read INTERVAL HOUR(3), which
    // shows that the changed text is not what gets copied.
    node.SetString(kelvra_wstring("changed"));
    std::unique_ptr<PSParseNode> copy(node.Clone());
    EXPECT_EQ("INTERVAL HOUR(3)", Utf8(copy->ToString()));
}

// The source is a list of a, a null node and an inner list holding one, so the copy has to go two
// levels deep and keep the null node in its place.
TEST_F(PSParseNodeTest, CloneCopiesTheSubtreeAndLeavesTheSourceAlone)
{
    PSNonTerminalParseNode source(PS_NT_SELECT_LIST);
    PSIdentifierParseNode a(kelvra_wstring("a"), true);
    PSNullParseNode null;
    PSNonTerminalParseNode inner(PS_NT_VALUE_LIST);
    PSLiteralParseNode one(kelvra_wstring("1"), PS_LT_USINT);
    inner.AddChild(&one);
    source.AddChild(&a)->AddChild(&null)->AddChild(&inner);

    std::unique_ptr<PSParseNode> copy(source.Clone());
    ASSERT_EQ(3u, copy->GetChildCount());
    // Each copied node gets its own owner, because deleting the copied parent does not free its
    // children and they would leak otherwise.
    std::unique_ptr<PSParseNode> copyA(copy->GetChild(0));
    std::unique_ptr<PSParseNode> copyNull(copy->GetChild(1));
    std::unique_ptr<PSParseNode> copyInner(copy->GetChild(2));
    std::unique_ptr<PSParseNode> copyOne(copyInner->GetChild(0));
    EXPECT_NE(&a, copyA.get());
    EXPECT_TRUE(copyA->IsQuoted());
    EXPECT_EQ("a", Utf8(copyA->ToString()));
    EXPECT_EQ(PS_DT_NULL, copyNull->GetDataType());
    EXPECT_EQ(PS_NT_VALUE_LIST, copyInner->GetNonTerminalType());
    EXPECT_EQ("1", Utf8(copyOne->ToString()));
    // The source must still point at its original nodes, not at the copies.
    EXPECT_EQ(&a, source.GetChild(0));
    EXPECT_EQ(&inner, source.GetChild(2));

    // Deleting the copy leaves its child copies alive (they are read below).
    copy.reset();
    EXPECT_EQ("a", Utf8(copyA->ToString()));
    EXPECT_EQ(1u, copyInner->GetChildCount());
}

} // namespace

namespace {

// Allocates blocks on both sides of 16 and 128 bytes as well as a large one, and keeps all 700
// alive together so that none can be served by reusing another.
TEST(PSNodeAllocatorTest, MemoryOfEverySizeComesAndGoes)
{
    // Release takes the size as well as the pointer, so each block is kept with the size it was
    // asked for.
    std::vector<std::pair<void*, size_t>> blocks;
    for (size_t size : {1u, 16u, 17u, 88u, 128u, 129u, 4096u})
    {
        for (int i = 0; i < 100; ++i)
        {
            void* block = PSNodeAllocator::Allocate(size);
            // Writes to the full requested length, so a block shorter than promised shows up as
            // heap damage or a sanitizer report.
            std::memset(block, 0xA5, size);
            blocks.emplace_back(block, size);
        }
    }
    for (const auto& block : blocks)
    {
        PSNodeAllocator::Release(block.first, block.second);
    }
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    // A block given back is the thread's next block of its size.
    void* first = PSNodeAllocator::Allocate(40);
    PSNodeAllocator::Release(first, 40);
    // Sizes 40 and 48 draw on the same cached blocks: the one given back as 40 serves the request
    // for 48, and is then released under its new size. This reuse is not expected in address and
    // thread sanitizer builds, hence the condition around it.
    EXPECT_EQ(first, PSNodeAllocator::Allocate(48));
    PSNodeAllocator::Release(first, 48);
#endif
    PSNodeAllocator::ReleaseThreadCache();
    // The second thread ends without calling ReleaseThreadCache, so whatever it still caches has
    // to be dealt with when it exits.
    std::thread other([] { PSNodeAllocator::Release(PSNodeAllocator::Allocate(64), 64); });
    other.join();
}

} // namespace
