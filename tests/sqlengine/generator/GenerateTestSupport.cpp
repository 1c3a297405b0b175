/*
 * Turns statements into parse trees, and trees into text that tests can compare. Parse builds a
 * tree on a connection that is made once and reused; Generate writes a tree back through a new
 * generator, and NormalizedTree prints it by mutual recursion between Normalized and Children. An
 * ErrorException from parsing or writing comes back as text starting with "error ", so callers of
 * these two compare failures as plain strings.
 */
#include "GenerateTestSupport.h"

#include "sqlengine/generator/PSSql92Generator.h"
#include "sqlengine/parser/PSParseTreeDump.h"
#include "sqlengine/parser/PSParser.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"
#include "support/exceptions/ErrorException.h"
#include "testlib/sqlengine/SqlEngineTestSupport.h"
#include "testlib/sqlengine/SqlParseHelpers.h"

namespace GenerateTest {

using namespace Kelvra::SQLEngine;
using Kelvra::Support::kelvra_wstring;
using Kelvra::Testing::Describe;
using Kelvra::Testing::Utf8;
using Kelvra::Testing::WithoutLineNumbers;

namespace {

Kelvra::Testing::SqlEngineConnection& Connection()
{
    // Runs once, on the first call, and sets the option before the connection is first handed out.
    // The object is never deleted, so its destructor does not run at exit.
    static Kelvra::Testing::SqlEngineConnection* connection = [] {
        auto* made = new Kelvra::Testing::SqlEngineConnection();
        made->SetUInt32(Kelvra::DSI::DSI_CONN_RETURN_VALUE_ESCAPES, 0x155);
        return made;
    }();
    return *connection;
}

std::string Normalized(PSParseNode* node);

std::string Children(PSParseNode* node)
{
    std::string text;
    for (uint64_t i = 0; i < node->GetChildCount(); ++i)
    {
        text += (i == 0 ? "" : ", ") + Normalized(node->GetChild(i));
    }
    return text;
}

// The trees of the round trip are small: plain recursion does.
std::string Normalized(PSParseNode* node)
{
    // Must come before the leaf test below, which would also match an identifier.
    if (node->GetDataType() == PS_DT_IDENTIFIER)
    {
        return Utf8(node->ToString());
    }
    if (node->GetDataType() != PS_DT_NON_TERMINAL)
    {
        return PSParseTreeDump::GetOneLine(node);
    }
    switch (node->GetNonTerminalType())
    {
    case PS_NT_CONCAT_SIGN:
        return "BINARY_PLUS_SIGN(" + Children(node) + ")";
    case PS_NT_IF:
        return "SEARCHED_CASE(SEARCHED_WHEN_CLAUSE_LIST(SEARCHED_WHEN_CLAUSE(" + Normalized(node->GetChild(0)) + ", " +
               Normalized(node->GetChild(1)) + ")), ELSE_CLAUSE(" + Normalized(node->GetChild(2)) + "))";
    case PS_NT_TABLE_REFERENCE_LIST:
    {
        // Folds the list from the left into nested joins: t, u, v becomes CROSS_JOIN(CROSS_JOIN(t,
        // u), v). Child 0 is read unchecked, so the list must not be empty.
        std::string joined = Normalized(node->GetChild(0));
        for (uint64_t i = 1; i < node->GetChildCount(); ++i)
        {
            joined = "CROSS_JOIN(" + joined + ", " + Normalized(node->GetChild(i)) + ")";
        }
        return "TABLE_REFERENCE_LIST(" + joined + ")";
    }
    default:
        // Cuts six characters, the length of PS_NT_, so that the names match those spelled out in
        // the cases above.
        return Utf8(node->GetLogString()).substr(6) + "(" + Children(node) + ")";
    }
}

} // namespace

std::unique_ptr<PSRootParseNode> Parse(const std::string& utf8)
{
    kelvra_wstring statement;
    statement.SetFromUTF8(utf8);
    return PSParser::Parse(&Connection().Get(), statement, false);
}

std::string Generate(PSRootParseNode& root, bool useLimitSyntax)
{
    try
    {
        PSSql92Generator generator(false, useLimitSyntax);
        generator.SetRootNode(&root);
        return Utf8(generator.GenerateSqlFragment(root.GetRootNode()));
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return WithoutLineNumbers("error " + Describe(e));
    }
}

std::string Generate(const std::string& utf8, bool useLimitSyntax)
{
    // Declared outside the try block so that the tree outlives it; the other overload then writes
    // the tree and handles the generator's errors.
    std::unique_ptr<PSRootParseNode> root;
    try
    {
        root = Parse(utf8);
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return WithoutLineNumbers("error " + Describe(e));
    }
    return Generate(*root, useLimitSyntax);
}

std::string NormalizedTree(const std::string& utf8)
{
    try
    {
        std::unique_ptr<PSRootParseNode> root = Parse(utf8);
        return Normalized(root->GetRootNode());
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return WithoutLineNumbers("error " + Describe(e));
    }
}

} // namespace GenerateTest
