/*
 * Tests who deletes parse nodes, and when. PSRootParseNode owns the nodes entered into it, while
 * the links between parents and children carry no ownership; nodes that count their own deletions
 * make this visible. Further tests clone and destroy a very deep tree on a small stack and make a
 * clone fail at one allocation after another. The last test follows PSTreeWalker through a small
 * tree, which is also the means by which the other tests find the nodes of an unowned copy.
 */
#include "sqlengine/common/SEInvalidArgumentException.h"
#include "sqlengine/common/SEInvalidOperationException.h"
#include "sqlengine/parsetree/PSIdentifierParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "sqlengine/parsetree/PSNodeAllocator.h"
#include "sqlengine/parsetree/PSNullParseNode.h"
#include "sqlengine/parsetree/PSRootParseNode.h"
#include "sqlengine/parsetree/PSTreeWalker.h"
#include "testlib/sqlengine/FailingAllocation.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>


using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::AllocationFailureScope;
using Kelvra::Testing::Utf8;

namespace {

// A node that counts its deletions.
class CountedNode : public PSNullParseNode
{
public:
    explicit CountedNode(int& deletions) : m_deletions(deletions) {}
    ~CountedNode() override { ++m_deletions; }

private:
    // A reference into the test, so the counter has to outlive the node. That is why the tests
    // declare their counters before the root and read them after it is gone.
    int& m_deletions;
};

class PSRootParseNodeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { PSNonTerminalParseNode::InitializeMaps(); }
};

// Every node of a subtree that nothing owns yet (a copy), each once, found without recursion.
std::vector<PSParseNode*> NodesOf(PSParseNode* top)
{
    // Callers delete the nodes from this list only after the walk has ended, since the walker
    // still needs the children of nodes it has passed.
    std::vector<PSParseNode*> nodes;
    PSTreeWalker walker(top);
    while (walker.HasMore())
    {
        nodes.push_back(walker.GetNext());
    }
    return nodes;
}

// The inner block makes the root's destructor run before the final counts. Each counter must then
// be exactly 1: 0 would be a leak, 2 a double deletion.
TEST_F(PSRootParseNodeTest, RemovingAMiddleNodeDeletesExactlyIt)
{
    int deletedA = 0;
    int deletedB = 0;
    int deletedC = 0;
    {
        PSRootParseNode root;
        CountedNode* a = new CountedNode(deletedA);
        CountedNode* b = new CountedNode(deletedB);
        root.AddParseNode(a);
        root.AddParseNode(b);
        root.AddParseNode(new CountedNode(deletedC));
        root.SetRootNode(a);
        root.RemoveParseNode(b);
        EXPECT_EQ(1, deletedB);
        EXPECT_EQ(0, deletedA + deletedC);
        EXPECT_EQ(2u, root.GetNodes().size());
        EXPECT_EQ(a, root.GetRootNode());

        int deletedOther = 0;
        // A stack node the root was not given. Refusing it must not delete it, and the root's own
        // two nodes must stay.
        CountedNode other(deletedOther);
        EXPECT_THROW(root.RemoveParseNode(&other), SEInvalidArgumentException);
        EXPECT_THROW(root.RemoveParseNode(nullptr), SEInvalidArgumentException);
        EXPECT_EQ(2u, root.GetNodes().size());
    }
    EXPECT_EQ(1, deletedA);
    EXPECT_EQ(1, deletedB);
    EXPECT_EQ(1, deletedC);
}

TEST_F(PSRootParseNodeTest, ANodeEnteredTwiceIsRemovedAndDeletedOnce)
{
    int deletedTwice = 0;
    int deletedOther = 0;
    {
        PSRootParseNode root;
        CountedNode* twice = new CountedNode(deletedTwice);
        CountedNode* other = new CountedNode(deletedOther);
        // The root takes charge of the heap vector and of the nodes in it. One removal has to drop
        // both entries of the same node, leaving only other; a leftover entry would be deleted
        // again by the destructor.
        root.SetParseNodeCollection(new std::vector<PSParseNode*>{twice, other, twice});
        root.RemoveParseNode(twice);
        EXPECT_EQ(1, deletedTwice);
        ASSERT_EQ(1u, root.GetNodes().size());
        EXPECT_EQ(other, root.GetNodes()[0]);
    }
    EXPECT_EQ(1, deletedTwice);
    EXPECT_EQ(1, deletedOther);
}

TEST_F(PSRootParseNodeTest, AFailedAppendDeletesTheNode)
{
    int deleted = 0;
    PSRootParseNode root;
    // Made before the failure scope opens, so that the allocation that fails is the one inside
    // AddParseNode. The root deletes the node although the append failed, so a caller must not
    // delete it after the exception.
    CountedNode* node = new CountedNode(deleted);
    {
        AllocationFailureScope failNext(0);
        EXPECT_THROW(root.AddParseNode(node), std::bad_alloc);
    }
    EXPECT_EQ(1, deleted);
    EXPECT_TRUE(root.GetNodes().empty());
}

TEST_F(PSRootParseNodeTest, TakesOverTheBuildersCollection)
{
    int deleted = 0;
    Kelvra::Support::AutoVector<PSParseNode> built;
    PSNonTerminalParseNode* top = new PSNonTerminalParseNode(PS_NT_SELECT_LIST);
    built.push_back(top);
    built.push_back(new CountedNode(deleted));
    {
        // The constructor empties the builder's collection. Were the pointers left in both, the
        // AutoVector and the root would each delete them.
        PSRootParseNode root(top, built);
        EXPECT_TRUE(built.empty());
        EXPECT_EQ(top, root.GetRootNode());
        EXPECT_EQ(2u, root.GetNodes().size());
    }
    EXPECT_EQ(1, deleted);
}

// A left spine of n OR nodes over identifiers, owned by the root.
PSParseNode* BuildOrChain(PSRootParseNode& root, int terms)
{
    PSParseNode* left = new PSIdentifierParseNode(kelvra_wstring("c0"), false);
    root.AddParseNode(left);
    // Each round adds an identifier and an OR node, so n terms make 2n - 1 nodes: three terms give
    // c0, c, OR, c, OR. The previous top becomes the left child, which makes the tree n - 1 levels
    // of OR deep.
    for (int i = 1; i < terms; ++i)
    {
        PSParseNode* right = new PSIdentifierParseNode(kelvra_wstring("c"), false);
        root.AddParseNode(right);
        PSParseNode* orNode = new PSNonTerminalParseNode(PS_NT_OR);
        root.AddParseNode(orNode);
        orNode->AddChild(left)->AddChild(right);
        left = orNode;
    }
    root.SetRootNode(left);
    return left;
}

TEST_F(PSRootParseNodeTest, ADeepChainClonesAndGoesOnASmallStack)
{
    // On a stack of 1 MiB, recursion through about 100000 levels would have roughly 10 bytes per
    // level, so cloning, walking and deleting must all work without it.
    const int terms = 100000;
    Kelvra::Testing::RunOnStack(1 << 20, [&] {
        std::unique_ptr<PSRootParseNode> root(new PSRootParseNode());
        PSParseNode* top = BuildOrChain(*root, terms);
        std::unique_ptr<PSParseNode> copy(top->Clone());
        std::vector<PSParseNode*> nodes = NodesOf(copy.get());
        EXPECT_EQ(static_cast<size_t>(2 * terms - 1), nodes.size());
        // In pre-order the 99999 OR nodes of the spine come first, at indexes 0 to 99998. The
        // leftmost leaf c0 therefore stands at index 99999, which is terms - 1.
        EXPECT_EQ("c0", Utf8(nodes.at(terms - 1)->ToString()));
        // The top node is in the list too; without this release the unique_ptr would delete it a
        // second time.
        copy.release();
        for (PSParseNode* node : nodes)
        {
            delete node;
        }
        // Reset inside the lambda so that the root's destructor also runs on the small stack.
        root.reset();
    });
}

TEST_F(PSRootParseNodeTest, ACloneThatFailsHalfWayLeavesNothingBehind)
{
    PSRootParseNode root;
    PSNonTerminalParseNode* top = static_cast<PSNonTerminalParseNode*>(BuildOrChain(root, 4));
    PSNonTerminalParseNode* list = new PSNonTerminalParseNode(PS_NT_VALUE_LIST);
    root.AddParseNode(list);
    // The right identifier of the top OR is also added directly, so the clone reaches the same
    // source node along two paths.
    list->AddChild(top)->AddChild(top->GetChild(1));

    int failures = 0;
    bool cloned = false;
    // Round k lets k allocations succeed and fails the next, so the failure moves one step further
    // each time until a clone completes. The upper bound only stops the loop if that does not
    // happen.
    for (int allowed = 0; allowed < 100000 && !cloned; ++allowed)
    {
        std::unique_ptr<PSParseNode> copy;
        try
        {
            // Blocks cached from the previous round would serve node requests without a real
            // allocation, and those steps would then escape the forced failure.
            PSNodeAllocator::ReleaseThreadCache();
            AllocationFailureScope failAfter(allowed);
            copy.reset(list->Clone());
        }
        catch (const std::bad_alloc&)
        {
            ++failures;
            continue;
        }
        for (PSParseNode* node : NodesOf(copy.get()))
        {
            // The top node is left to the unique_ptr; the others have no owner and are deleted
            // here.
            if (node != copy.get())
            {
                delete node;
            }
        }
        cloned = true;
    }
    EXPECT_TRUE(cloned);
    // Every allocation of the clone failed once; a leak would show under ASan.
    EXPECT_GT(failures, 10);
}

TEST(PSTreeWalkerTest, PreOrderWithLevels)
{
    // This test does not use the fixture above, so it has to fill the maps itself.
    PSNonTerminalParseNode::InitializeMaps();
    PSNonTerminalParseNode root(PS_NT_SELECT_LIST);
    PSNonTerminalParseNode inner(PS_NT_VALUE_LIST);
    PSIdentifierParseNode a(kelvra_wstring("a"), false);
    PSNullParseNode null;
    PSIdentifierParseNode b(kelvra_wstring("b"), false);
    inner.AddChild(&a)->AddChild(&null);
    root.AddChild(&inner)->AddChild(&b);

    PSTreeWalker walker(&root);
    std::string order;
    while (walker.HasMore())
    {
        // Asks for the level first, because GetNextLevel describes the node that the following
        // GetNext will return.
        order += std::to_string(walker.GetNextLevel());
        PSParseNode* node = walker.GetNext();
        // Cuts the six characters of "PS_NT_" from the log text, so PS_NT_SELECT_LIST becomes
        // SELECT_LIST.
        order += node->GetDataType() == PS_DT_NON_TERMINAL ? Utf8(node->GetLogString()).substr(6) : Utf8(node->ToString());
        order += ' ';
    }
    EXPECT_EQ("0SELECT_LIST 1VALUE_LIST 2a 2NULL 1b ", order);
    EXPECT_THROW(walker.GetNext(), SEInvalidOperationException);
    EXPECT_THROW(walker.GetNextLevel(), SEInvalidOperationException);
    EXPECT_THROW(PSTreeWalker(nullptr), SEInvalidArgumentException);

    // Right after a node with children, SkipSubTree moves on to its next sibling.
    PSTreeWalker skipping(&root);
    skipping.GetNext();
    EXPECT_EQ(&inner, skipping.GetNext());
    // SkipSubTree returns b without consuming it: the next level is still that of b, and GetNext
    // returns b once more.
    EXPECT_EQ(&b, skipping.SkipSubTree());
    EXPECT_EQ(1u, skipping.GetNextLevel());
    EXPECT_EQ(&b, skipping.GetNext());
    EXPECT_FALSE(skipping.HasMore());

    // After the root, it ends the walk at once.
    PSTreeWalker atRoot(&root);
    atRoot.GetNext();
    EXPECT_EQ(nullptr, atRoot.SkipSubTree());
    EXPECT_FALSE(atRoot.HasMore());

    // Two leaves under the root: levels 0, 1, 1.
    PSNonTerminalParseNode pair(PS_NT_VALUE_LIST);
    pair.AddChild(&a)->AddChild(&b);
    PSTreeWalker leaves(&pair);
    std::string levels;
    while (leaves.HasMore())
    {
        levels += std::to_string(leaves.GetNextLevel());
        leaves.GetNext();
    }
    EXPECT_EQ("011", levels);
}

} // namespace
