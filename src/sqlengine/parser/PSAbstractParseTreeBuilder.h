#ifndef KELVRA_SQLENGINE_PSABSTRACTPARSETREEBUILDER_H
#define KELVRA_SQLENGINE_PSABSTRACTPARSETREEBUILDER_H

#include "sqlengine/parser/PSErrorInfo.h"
#include "sqlengine/grammar/PSLexer.h"
#include "sqlengine/parsetree/PSParseNode.h"
#include "sqlengine/parsetree/PSNodeTypes.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace SQLEngine {

class PSLimitChecker;
class PSNonTerminalParseNode;
class PSParseNode;

/// One token as the scanner returned it: its kind (a grammar terminal number or a
/// character), its value when it carries one, and its byte columns.
struct PSScannedToken
{
    int m_kind;
    bool m_hasValue;
    std::string m_value;
    int m_firstColumn;
    int m_lastColumn;
};

/// What the grammar builds a statement with: it owns the lexer and the buffers
/// token texts are copied into, makes every node (and registers it with Add, so
/// that the node collection owns it from its first moment), records the errors
/// the parser reports, and turns a failed parse into an exception. One builder
/// parses once.
class PSAbstractParseTreeBuilder
{
public:
    virtual ~PSAbstractParseTreeBuilder();

    PSAbstractParseTreeBuilder(const PSAbstractParseTreeBuilder&) = delete;
    PSAbstractParseTreeBuilder& operator=(const PSAbstractParseTreeBuilder&) = delete;

    /// Takes the node out of the collection and hands it over; empty when absent.
    virtual std::unique_ptr<PSParseNode> Remove(PSParseNode* node) = 0;
    /// Puts a new node into the collection, which owns it; deletes the node when
    /// the collection cannot grow.
    virtual void Add(PSParseNode* node) = 0;
    virtual bool IsNested() const = 0;

    // ---- Node making, called by the grammar. Each registers its new node(s).

    PSNonTerminalParseNode* BuildNonTerminalNode(PSNonTerminalType type);
    PSNonTerminalParseNode* BuildNonTerminalNodeAndAdd(PSNonTerminalType type, PSParseNode* a);
    PSNonTerminalParseNode* BuildNonTerminalNodeAndAdd(PSNonTerminalType type, PSParseNode* a, PSParseNode* b);
    /// A non-terminal with the given children, in order.
    PSNonTerminalParseNode* BuildNonTerminalNodeWith(PSNonTerminalType type,
                                                     std::initializer_list<PSParseNode*> children);
    PSParseNode* BuildIdentifierNode(const char* text, bool quoted);
    PSParseNode* BuildLiteralNode(const char* text, PSLiteralType type);
    /// A parameter with the next index, counted from 1 in each parse.
    PSParseNode* BuildParameterNode();
    PSParseNode* BuildParameterNode(uint16_t index);
    /// A left-out procedure argument: index 65535 and the default flag.
    PSParseNode* BuildDefaultParameterNode();
    PSParseNode* BuildScalarOrAggrFnNode(const char* name);
    PSParseNode* BuildFlagNode(PSNonTerminalType type, PSFlagValue flag);
    /// The builder's null node: one for the whole parse, shared by every place
    /// that leaves an optional part out (a null node has no state to change).
    PSParseNode* BuildNullNode();
    /// A PS_NT_DATA_TYPE over an interval data type; precisions default to 9, the
    /// leading one must lie in 1 to 9 and the fractional one in 0 to 9.
    PSParseNode* BuildIntervalDataTypeNode(PSIntervalDataType type, PSParseNode* leading, PSParseNode* fractional);
    /// An interval literal: the value between the quotes, trimmed, with its sign in
    /// front; precisions as for the data type.
    PSParseNode* BuildIntervalLiteralNode(PSLiteralType type, PSParseNode* sign, PSParseNode* text,
                                          PSParseNode* leading, PSParseNode* fractional);
    /// {return columns from 'query'}: parses the quoted query with a nested builder
    /// and checks the escape against the data source's support.
    PSParseNode* BuildReturnEscapeNode(PSParseNode* columns, PSParseNode* query);
    /// {d '...'}, {t '...'}, {ts '...'}, {guid '...'} by the word (without case);
    /// null for any other word.
    PSParseNode* BuildDateTimeEscape(const char* word, const char* literal);
    /// The text of a native escape: the literal without its delimiting apostrophes.
    PSParseNode* BuildNativeTextNode(const char* literal);

    // ---- Helpers of the grammar's checks.

    /// Folds a LIMIT node into the select it follows (a null node folds nothing).
    /// False, with the distance to move the error back, when the statement cannot
    /// take it; "TopAndLimit" when the select has a TOP already.
    bool FoldLimit(PSParseNode* limit, PSParseNode* query, int& moveBack);
    /// A parameter node or an unsigned integer literal.
    static bool IsLimitValue(PSParseNode* node);
    /// The length, in UTF-16 code units, of the node's text.
    static int TextLength(PSParseNode* node);
    /// Equality of an ASCII word without regard to case.
    static bool IsWord(const char* text, const char* word);
    /// Whether a column definition of the list carries NULL or NOT NULL.
    static bool HasColumnConstraint(PSParseNode* list);

    /// Runs only the scanner over the statement, with the same buffers and checks as
    /// a parse, and returns the number of tokens; each is appended to `tokens` when
    /// given. Errors of the scanner and the checks pass through.
    size_t ScanTokens(std::vector<PSScannedToken>* tokens);

    // ---- Other operations.

    void SetRoot(PSParseNode* node) { m_root = node; }
    PSLexer& GetLexer() { return *m_lexer; }
    PSLimitChecker& GetLimitChecker() { return m_limitChecker; }
    /// length zero bytes that live until the parse ends.
    char* AllocateUTF8Buffer(size_t length);
    /// The node's text read strictly as an unsigned 32-bit number when it is a
    /// literal node, else the fallback.
    static uint32_t ConvertLiteralNodeToUInt32(PSParseNode* node, uint32_t fallback);

    /// Storage for the parser's stacks, freed when the parse ends however it ends;
    /// null when none is left (the parser then reports "memory exhausted").
    void* AllocateParserStack(size_t bytes);
    void FreeParserStack(void* block);

    // ---- Error recording; each clears the root.

    /// The parser's error report: the message and the location's last column.
    void ReportParserError(const char* message, int lastColumn);
    void SetErrorMessageAndPosition(const char* text, int position);
    void OnError(int position);
    void SetErrorMessageId(const Support::kelvra_wstring& key);
    void SetErrorMessageIdAndParams(const Support::kelvra_wstring& key,
                                    const std::vector<Support::kelvra_wstring>& params);
    const PSErrorInfo& GetErrorInfo() const { return m_errorInfo; }

    /// Removes one trailing '.', '/' or backslash from a text longer than two
    /// characters, keeping a drive root such as C:\. Always true.
    static bool FixPath(char* text);
    /// Removes a leading double quote and a trailing one (which may be followed by
    /// one '.', '/' or backslash, moved into its place). True when both quotes or
    /// neither were there and no other double quote remains.
    static bool ExtractQuotes(char* text);

protected:
    /// Creates the lexer, converts the statement to UTF-8 and checks its length.
    PSAbstractParseTreeBuilder(PSLimitChecker& limitChecker, const Support::kelvra_wstring& statement);

    /// Runs one parse and returns the statement's node; a failed parse throws.
    PSParseNode* Parse();

    PSParseNode* m_root;

private:
    /// Registers a node that was just made; a failure deletes it.
    template <typename Node>
    Node* Register(Node* node);
    uint32_t CheckedPrecision(PSParseNode* node, uint32_t lowest, const char* rangeKey);
    void ReleaseParseStorage();
    Support::kelvra_wstring MarkedStatement(int position) const;

    std::unique_ptr<PSLexer> m_lexer;
    PSLimitChecker& m_limitChecker;
    std::string m_statement;
    uint16_t m_nextParameterIndex;
    PSErrorInfo m_errorInfo;
    std::vector<std::unique_ptr<char[]>> m_tokenBlocks;
    size_t m_blockUsed;
    size_t m_blockSize;
    std::vector<void*> m_parserStacks;
    PSParseNode* m_nullNode;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
