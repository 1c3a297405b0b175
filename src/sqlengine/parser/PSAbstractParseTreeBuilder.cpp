/*
 * Turns one SQL statement into a parse tree. The constructor converts the text to UTF-8, and Parse
 * hands it to the lexer and runs the generated parser with this object as its argument. The Build
 * methods create nodes and register them, while the error setters record a failure that Parse
 * throws once the parser has returned. Token text lives in blocks that are released when a parse
 * or scan ends, so nodes and scanned tokens keep copies of it.
 */
#include "sqlengine/parser/PSAbstractParseTreeBuilder.h"

#include "sqlengine/parser/PSParseSubTreeBuilder.h"
#include "sqlengine/parser/PSParserException.h"
#include "sqlengine/parser/PSParserLogicException.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/grammar/PSScannerSupport.h"
#include "sqlengine/limits/PSLimitChecker.h"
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
#include "support/numbers/NumberConverter.h"
#include "support/text/StringUtilities.h"

#include "PSGrammar.tab.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

const char* const ERROR_MARKER = "<<< ??? >>>";
const size_t TOKEN_BLOCK_SIZE = 16384;
const int32_t NO_POSITION = -1;

kelvra_wstring FromUtf8(const char* text)
{
    // Nearly every token is ASCII: its bytes are its code units, written straight
    // into the string; any other text is decoded.
    size_t length = 0;
    while (text[length] != '\0' && static_cast<unsigned char>(text[length]) < 0x80)
    {
        ++length;
    }
    // A byte other than the terminator here means the loop met a non-ASCII one. 0x3FFFFFFF is the
    // largest length whose doubled byte count still fits an int: 2 * 0x3FFFFFFF = 0x7FFFFFFE.
    if (text[length] != '\0' || length > 0x3FFFFFFF)
    {
        kelvra_wstring wide;
        wide.SetFromUTF8(text, -3);
        return wide;
    }
    // A string object of an earlier node's text, where one is kept: a name or a
    // number fits in it without another allocation.
    kelvra_wstring wide = PSNodeAllocator::TakeText();
    const int bytes = static_cast<int>(length) * 2;
    UChar* units = wide.GetWritableBuffer(bytes);
    if (units == nullptr)
    {
        throw std::bad_alloc();
    }
    for (size_t i = 0; i < length; ++i)
    {
        units[i] = static_cast<UChar>(text[i]);
    }
    wide.ReleaseWritableBuffer(bytes);
    return wide;
}

kelvra_wstring FromUtf8(const std::string& text)
{
    kelvra_wstring wide;
    wide.SetFromUTF8(text);
    return wide;
}

// The text between a literal's delimiting characters.
kelvra_wstring Inner(const kelvra_wstring& text)
{
    // "'abc'" has length 5 and gives Substr(1, 3), which is abc. A text of one character or none
    // is returned unchanged, since length - 2 would be negative.
    const int length = text.GetLength();
    return length > 1 ? text.Substr(1, length - 2) : text;
}

} // namespace

PSAbstractParseTreeBuilder::PSAbstractParseTreeBuilder(PSLimitChecker& limitChecker, const kelvra_wstring& statement)
    : m_root(nullptr), m_limitChecker(limitChecker), m_nextParameterIndex(1), m_blockUsed(0), m_blockSize(0),
      m_nullNode(nullptr)
{
    m_lexer.reset(new PSLexer());
    m_statement = statement.GetAsAnsiString(Support::ENC_UTF_8);
    m_limitChecker.CheckMaxStatementLen(static_cast<uint32_t>(statement.GetLength()));
}

PSAbstractParseTreeBuilder::~PSAbstractParseTreeBuilder()
{
    ReleaseParseStorage();
}

// Frees what a parse allocates outside the tree; pointers from AllocateUTF8Buffer are dead
// afterwards. A second call, as from the destructor after Parse, finds empty lists. Both counters
// go back to 0, which makes the next short token open a new block.
void PSAbstractParseTreeBuilder::ReleaseParseStorage()
{
    m_tokenBlocks.clear();
    m_blockUsed = 0;
    m_blockSize = 0;
    for (void* block : m_parserStacks)
    {
        std::free(block);
    }
    m_parserStacks.clear();
}

PSParseNode* PSAbstractParseTreeBuilder::Parse()
{
    try
    {
        m_lexer->SetStringToParse(m_statement);
    }
    catch (const PSParserLogicException&)
    {
        throw;
    }
    catch (...)
    {
        throw PSParserLogicException(kelvra_wstring(L"LexerScannerInitFail"));
    }
    m_nextParameterIndex = 1;

    int result = 1;
    try
    {
        result = ps_sql_parse(this);
    }
    catch (const std::bad_alloc&)
    {
        // A node that cannot be made stops the parse without a message.
        result = 1;
    }
    catch (...)
    {
        // Errors raised during the parse, such as a broken limit, pass through unchanged once the
        // storage is freed. The bad_alloc case above goes on to the release below instead.
        ReleaseParseStorage();
        throw;
    }
    ReleaseParseStorage();

    // The recorded error is looked at before the result because it says more. A message key wins
    // over free text; without a key the parser's text is reported together with the statement
    // marked at the error position.
    if (m_errorInfo.m_error)
    {
        if (!m_errorInfo.m_messageKey.IsNull() && !m_errorInfo.m_messageKey.IsEmpty())
        {
            if (m_errorInfo.m_messageParams.empty())
            {
                throw PSParserException(m_errorInfo, m_errorInfo.m_messageKey);
            }
            throw PSParserException(m_errorInfo, m_errorInfo.m_messageKey, m_errorInfo.m_messageParams);
        }
        throw PSParserException(m_errorInfo, kelvra_wstring(L"ParsingFailure"),
                                {m_errorInfo.m_messageText, MarkedStatement(m_errorInfo.m_position)});
    }
    if (result != 0)
    {
        // A failure without a recorded error ends here, for example running out of memory while a
        // node is made.
        throw PSParserLogicException(kelvra_wstring(L"UknownParsingFailure"));
    }
    return m_root;
}

// Runs the scanner without the grammar and returns the number of tokens, the end marker not
// counted; a null vector asks for the count alone. The scanner gets the same limit checker as in a
// parse, so its checks still apply.
size_t PSAbstractParseTreeBuilder::ScanTokens(std::vector<PSScannedToken>* tokens)
{
    m_lexer->SetStringToParse(m_statement);
    PS_SQL_LTYPE location = {1, 1, 1, 1};
    size_t count = 0;
    try
    {
        for (;;)
        {
            PS_SQL_STYPE value;
            // Cleared for each token, so that one to which the scanner gives no text can be told
            // by the null.
            value.text = nullptr;
            const int kind = ps_sql_scan(&value, &location, m_lexer->GetScanner(), this, &m_limitChecker);
            if (kind == 0)
            {
                break;
            }
            ++count;
            if (tokens != nullptr)
            {
                tokens->push_back(PSScannedToken{kind, value.text != nullptr,
                                                 value.text != nullptr ? std::string(value.text) : std::string(),
                                                 location.first_column, location.last_column});
            }
        }
    }
    catch (...)
    {
        ReleaseParseStorage();
        throw;
    }
    ReleaseParseStorage();
    return count;
}

kelvra_wstring PSAbstractParseTreeBuilder::MarkedStatement(int position) const
{
    // The position counts bytes from 1; a position moved back by a count of
    // characters can leave the statement or land inside a character, so it is
    // kept within the text and on a character boundary.
    size_t offset = position > 0 ? static_cast<size_t>(position - 1) : 0;
    if (offset > m_statement.size())
    {
        offset = m_statement.size();
    }
    // UTF-8 continuation bytes have the top bits 10. In "é", bytes C3 A9, an offset at A9 steps
    // back to C3, so the marker does not split the letter.
    while (offset > 0 && offset < m_statement.size() &&
           (static_cast<unsigned char>(m_statement[offset]) & 0xC0) == 0x80)
    {
        --offset;
    }
    std::string marked = m_statement;
    marked.insert(offset, ERROR_MARKER);
    return FromUtf8(marked);
}

template <typename Node>
Node* PSAbstractParseTreeBuilder::Register(Node* node)
{
    Add(node);
    return node;
}

PSNonTerminalParseNode* PSAbstractParseTreeBuilder::BuildNonTerminalNode(PSNonTerminalType type)
{
    return Register(new PSNonTerminalParseNode(type));
}

PSNonTerminalParseNode* PSAbstractParseTreeBuilder::BuildNonTerminalNodeAndAdd(PSNonTerminalType type,
                                                                               PSParseNode* a)
{
    PSNonTerminalParseNode* node = BuildNonTerminalNode(type);
    node->AddChild(a);
    return node;
}

PSNonTerminalParseNode* PSAbstractParseTreeBuilder::BuildNonTerminalNodeAndAdd(PSNonTerminalType type,
                                                                               PSParseNode* a, PSParseNode* b)
{
    PSNonTerminalParseNode* node = BuildNonTerminalNode(type);
    node->AddChild(a)->AddChild(b);
    return node;
}

PSNonTerminalParseNode* PSAbstractParseTreeBuilder::BuildNonTerminalNodeWith(
    PSNonTerminalType type, std::initializer_list<PSParseNode*> children)
{
    PSNonTerminalParseNode* node = BuildNonTerminalNode(type);
    // The count is known, so room is reserved once. List order becomes child order, and other code
    // finds parts by index, as CheckReturnEscape does with GetChild(1).
    node->ReserveChildren(children.size());
    for (PSParseNode* child : children)
    {
        node->AddChild(child);
    }
    return node;
}

PSParseNode* PSAbstractParseTreeBuilder::BuildIdentifierNode(const char* text, bool quoted)
{
    return Register(new PSIdentifierParseNode(FromUtf8(text), quoted));
}

PSParseNode* PSAbstractParseTreeBuilder::BuildLiteralNode(const char* text, PSLiteralType type)
{
    return Register(new PSLiteralParseNode(FromUtf8(text), type));
}

// Numbers parameters from 1 in the order the nodes are built: two of them get 1 and 2. The counter
// moves on only after the node exists.
PSParseNode* PSAbstractParseTreeBuilder::BuildParameterNode()
{
    PSParseNode* node = Register(new PSParameterParseNode(m_nextParameterIndex, false));
    ++m_nextParameterIndex;
    return node;
}

PSParseNode* PSAbstractParseTreeBuilder::BuildParameterNode(uint16_t index)
{
    return Register(new PSParameterParseNode(index, false));
}

PSParseNode* PSAbstractParseTreeBuilder::BuildDefaultParameterNode()
{
    return Register(new PSParameterParseNode(65535, true));
}

PSParseNode* PSAbstractParseTreeBuilder::BuildScalarOrAggrFnNode(const char* name)
{
    return Register(new PSScalarOrAggrFnParseNode(FromUtf8(name)));
}

PSParseNode* PSAbstractParseTreeBuilder::BuildFlagNode(PSNonTerminalType type, PSFlagValue flag)
{
    return Register(new PSFlagParseNode(type, flag));
}

// The shared node must not be altered or removed on behalf of one parent, because other absent
// parts point to it as well.
PSParseNode* PSAbstractParseTreeBuilder::BuildNullNode()
{
    // A column reference alone has three absent parts: one node for all of them
    // keeps a long statement's tree a third smaller.
    if (m_nullNode == nullptr)
    {
        m_nullNode = Register(new PSNullParseNode());
    }
    return m_nullNode;
}

uint32_t PSAbstractParseTreeBuilder::ConvertLiteralNodeToUInt32(PSParseNode* node, uint32_t fallback)
{
    if (node == nullptr || node->GetDataType() != PS_DT_LITERAL)
    {
        return fallback;
    }
    return Support::NumberConverter::ConvertWStringToUInt32(node->ToString(), true);
}

// An absent precision counts as 9, the upper bound, and so passes. DAY(10) fails because 10 > 9. A
// 0 fails as a leading precision, where lowest is 1, but is accepted as a fractional one.
uint32_t PSAbstractParseTreeBuilder::CheckedPrecision(PSParseNode* node, uint32_t lowest, const char* rangeKey)
{
    const uint32_t precision = ConvertLiteralNodeToUInt32(node, 9);
    if (precision < lowest || precision > 9)
    {
        throw PSParserException(m_errorInfo, FromUtf8(rangeKey));
    }
    return precision;
}

PSParseNode* PSAbstractParseTreeBuilder::BuildIntervalDataTypeNode(PSIntervalDataType type, PSParseNode* leading,
                                                                    PSParseNode* fractional)
{
    PSNonTerminalParseNode* dataType = BuildNonTerminalNode(PS_NT_DATA_TYPE);
    const uint32_t leadingPrecision = CheckedPrecision(leading, 1, "LeadingPrecisionRangeError");
    const uint32_t fractionalPrecision = CheckedPrecision(fractional, 0, "FractionalPrecisionRangeError");
    dataType->AddChild(Register(new PSIntervalDataTypeParseNode(type, leadingPrecision, fractionalPrecision)));
    return dataType;
}

PSParseNode* PSAbstractParseTreeBuilder::BuildIntervalLiteralNode(PSLiteralType type, PSParseNode* sign,
                                                                   PSParseNode* text, PSParseNode* leading,
                                                                   PSParseNode* fractional)
{
    kelvra_wstring value = text->ToString();
    // Quotes and outer blanks go before the sign is added: ' 5 ' with a minus becomes 5 and then
    // -5. Added first, the sign would be what Inner cuts off.
    if (value.GetLength() > 1)
    {
        value = Inner(value);
        value.Trim();
    }
    if (sign != nullptr && sign->GetDataType() == PS_DT_LITERAL)
    {
        value = sign->ToString() + value;
    }
    const uint32_t leadingPrecision = CheckedPrecision(leading, 1, "LeadingPrecisionRangeError");
    const uint32_t fractionalPrecision = CheckedPrecision(fractional, 0, "FractionalPrecisionRangeError");
    return Register(new PSIntervalLiteralParseNode(type, value, leadingPrecision, fractionalPrecision));
}

// Parses the quoted statement with a nested builder and its own copy of the limit checker, so its
// column and table counts start at 0 and the outer ones stay as they are. A null from the nested
// parse is passed on as null.
PSParseNode* PSAbstractParseTreeBuilder::BuildReturnEscapeNode(PSParseNode* columns, PSParseNode* query)
{
    if (IsNested())
    {
        // A return escape cannot stand inside the statement of another.
        throw PSParserException(m_errorInfo, kelvra_wstring(L"ParsingFailure"));
    }
    PSNonTerminalParseNode* escape = BuildNonTerminalNode(PS_NT_RETURN_ESCAPE);
    PSLimitChecker nestedChecker(m_limitChecker);
    PSParseSubTreeBuilder nested(*this, nestedChecker, Inner(query->ToString()));
    PSParseNode* statement = nested.BuildParseTree();
    if (statement == nullptr)
    {
        return nullptr;
    }
    escape->AddChild(columns)->AddChild(statement);
    // Needs both children in place, since the check reads the statement as child 1.
    m_limitChecker.CheckReturnEscape(*escape);
    return escape;
}

// The whole word is compared without regard to case, so "TS" is not taken for "t". An unknown word
// gives null and leaves the error to the caller. The literal's text goes in as passed, while
// BuildNativeTextNode strips its delimiters.
PSParseNode* PSAbstractParseTreeBuilder::BuildDateTimeEscape(const char* word, const char* literal)
{
    PSNonTerminalType type;
    PSLiteralType literalType;
    if (IsWord(word, "d"))
    {
        type = PS_NT_DATE_LITERAL;
        literalType = PS_LT_DATE;
    }
    else if (IsWord(word, "t"))
    {
        type = PS_NT_TIME_LITERAL;
        literalType = PS_LT_TIME;
    }
    else if (IsWord(word, "ts"))
    {
        type = PS_NT_TIMESTAMP_LITERAL;
        literalType = PS_LT_TIMESTAMP;
    }
    else if (IsWord(word, "guid"))
    {
        type = PS_NT_GUID_LITERAL;
        literalType = PS_LT_GUID;
    }
    else
    {
        return nullptr;
    }
    return BuildNonTerminalNodeAndAdd(type, BuildLiteralNode(literal, literalType));
}

PSParseNode* PSAbstractParseTreeBuilder::BuildNativeTextNode(const char* literal)
{
    return Register(new PSLiteralParseNode(Inner(FromUtf8(literal)), PS_LT_CHARSTR));
}

// Moves a LIMIT clause into the limit slot of the SELECT, its child 1. True means folded or no
// clause present; false means refused, with moveBack set to how far the error position must go
// back to reach the offending text.
bool PSAbstractParseTreeBuilder::FoldLimit(PSParseNode* limit, PSParseNode* query, int& moveBack)
{
    if (limit->GetDataType() == PS_DT_NULL)
    {
        return true;
    }
    // The LIMIT keyword and its blank: six more bytes back from the first value.
    if (query->GetDataType() != PS_DT_NON_TERMINAL || query->GetNonTerminalType() != PS_NT_SELECT_STATEMENT)
    {
        // For LIMIT 10 this is 2 + 6 = 8, which leads from the end of the clause back to its
        // keyword.
        moveBack = TextLength(limit->GetChild(0)) + 6;
        return false;
    }
    PSParseNode* oldLimit = query->GetChild(1);
    if (oldLimit->GetDataType() != PS_DT_NULL)
    {
        SEThrowSqlError(SE_ERR_TOP_AND_LIMIT);
    }
    const bool skip = limit->GetNonTerminalType() == PS_NT_LIMIT_SKIP;
    for (uint64_t i = 0; i < limit->GetChildCount(); ++i)
    {
        const PSDataType kind = limit->GetChild(i)->GetDataType();
        if (kind != PS_DT_LITERAL && kind != PS_DT_PARAMETER)
        {
            moveBack = TextLength(limit->GetChild(i));
            return false;
        }
    }
    PSNonTerminalParseNode* folded = BuildNonTerminalNode(skip ? PS_NT_SELECT_LIMIT_SKIP : PS_NT_SELECT_LIMIT);
    folded->AddChild(limit->GetChild(0));
    // Child 1 is filled in both cases, so readers can index it without asking for the child count.
    folded->AddChild(skip ? limit->GetChild(1) : BuildNullNode());
    // The null node the limit replaces stays: it stands for other absent parts.
    query->SetChild(1, folded);
    Remove(limit);
    return true;
}

bool PSAbstractParseTreeBuilder::IsLimitValue(PSParseNode* node)
{
    const PSDataType kind = node->GetDataType();
    return kind == PS_DT_PARAMETER || (kind == PS_DT_LITERAL && node->GetLiteralType() == PS_LT_USINT);
}

int PSAbstractParseTreeBuilder::TextLength(PSParseNode* node)
{
    return node->ToString().GetLength();
}

bool PSAbstractParseTreeBuilder::IsWord(const char* text, const char* word)
{
    return Support::CompareCI(text, word) == 0;
}

// Each list entry holds its constraint as child 2, with a null node where there is none. An empty
// list gives false.
bool PSAbstractParseTreeBuilder::HasColumnConstraint(PSParseNode* list)
{
    for (uint64_t i = 0; i < list->GetChildCount(); ++i)
    {
        if (list->GetChild(i)->GetChild(2)->GetDataType() != PS_DT_NULL)
        {
            return true;
        }
    }
    return false;
}

// Hands out zeroed memory that stays valid until ReleaseParseStorage. Requests over 16384 / 4 =
// 4096 bytes get their own block, so opening a new shared block wastes less than 4096 bytes of the
// old one.
char* PSAbstractParseTreeBuilder::AllocateUTF8Buffer(size_t length)
{
    if (length > TOKEN_BLOCK_SIZE / 4)
    {
        // A long token gets a block of its own, kept before the current one.
        std::unique_ptr<char[]> block(new char[length]());
        char* buffer = block.get();
        // back() has to remain the shared block that the counters describe. If the long block is
        // the first, it does become back(), but both counters are 0 then, so the next short
        // request opens a shared block.
        m_tokenBlocks.insert(m_tokenBlocks.end() - (m_tokenBlocks.empty() ? 0 : 1), std::move(block));
        return buffer;
    }
    if (m_tokenBlocks.empty() || m_blockSize - m_blockUsed < length)
    {
        std::unique_ptr<char[]> block(new char[TOKEN_BLOCK_SIZE]);
        m_tokenBlocks.push_back(std::move(block));
        m_blockUsed = 0;
        m_blockSize = TOKEN_BLOCK_SIZE;
    }
    char* buffer = m_tokenBlocks.back().get() + m_blockUsed;
    m_blockUsed += length;
    std::memset(buffer, 0, length);
    return buffer;
}

void* PSAbstractParseTreeBuilder::AllocateParserStack(size_t bytes)
{
    try
    {
        // Room is made before malloc, so the push_back below cannot throw and lose the block.
        m_parserStacks.reserve(m_parserStacks.size() + 1);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
    void* block = std::malloc(bytes);
    if (block != nullptr)
    {
        m_parserStacks.push_back(block);
    }
    return block;
}

// A block that is not in the list is left alone. Erasing the entry keeps ReleaseParseStorage from
// freeing the block a second time.
void PSAbstractParseTreeBuilder::FreeParserStack(void* block)
{
    for (size_t i = 0; i < m_parserStacks.size(); ++i)
    {
        if (m_parserStacks[i] == block)
        {
            m_parserStacks.erase(m_parserStacks.begin() + static_cast<std::ptrdiff_t>(i));
            std::free(block);
            return;
        }
    }
}

void PSAbstractParseTreeBuilder::ReportParserError(const char* message, int lastColumn)
{
    SetErrorMessageAndPosition(message, lastColumn);
}

// Dropping m_root keeps a partly built tree from being returned. m_messageKey is left alone, so a
// key recorded earlier still decides what Parse throws.
void PSAbstractParseTreeBuilder::SetErrorMessageAndPosition(const char* text, int position)
{
    m_root = nullptr;
    m_errorInfo.m_messageText = FromUtf8(text);
    m_errorInfo.m_hasMessageText = true;
    m_errorInfo.m_position = position;
    m_errorInfo.m_error = true;
}

// Changes the position and keeps the recorded message text, so an error can be pointed at another
// place after it was reported.
void PSAbstractParseTreeBuilder::OnError(int position)
{
    m_root = nullptr;
    m_errorInfo.m_position = position;
    m_errorInfo.m_error = true;
}

void PSAbstractParseTreeBuilder::SetErrorMessageId(const kelvra_wstring& key)
{
    m_root = nullptr;
    m_errorInfo.m_messageKey = key;
    m_errorInfo.m_position = NO_POSITION;
    m_errorInfo.m_error = true;
}

void PSAbstractParseTreeBuilder::SetErrorMessageIdAndParams(const kelvra_wstring& key,
                                                            const std::vector<kelvra_wstring>& params)
{
    SetErrorMessageId(key);
    m_errorInfo.m_messageParams = params;
}

bool PSAbstractParseTreeBuilder::FixPath(char* text)
{
    const size_t length = std::strlen(text);
    if (length > 2)
    {
        const char last = text[length - 1];
        // "C:\" keeps its backslash, since "C:" alone means the drive's current directory on
        // Windows. "C:\data\" becomes "C:\data"; one character is removed at most.
        const bool driveRoot = length == 3 && text[1] == ':' && last == '\\';
        if (!driveRoot && (last == '.' || last == '/' || last == '\\'))
        {
            text[length - 1] = '\0';
        }
    }
    return true;
}

// Strips quotes in place and returns whether they were balanced: both ends or neither, and none
// left inside. The text is changed even when the answer is false. A lone quote is removed as the
// leading one and gives false.
bool PSAbstractParseTreeBuilder::ExtractQuotes(char* text)
{
    size_t length = std::strlen(text);
    const bool leading = length > 0 && text[0] == '"';
    if (leading)
    {
        std::memmove(text, text + 1, length);
        --length;
    }
    bool trailing = false;
    if (length > 0 && text[length - 1] == '"')
    {
        text[--length] = '\0';
        trailing = true;
    }
    else if (length > 1 && text[length - 2] == '"' &&
             (text[length - 1] == '.' || text[length - 1] == '/' || text[length - 1] == '\\'))
    {
        // A separator or dot after the closing quote is kept: dir"/ becomes dir/ here.
        text[length - 2] = text[length - 1];
        text[--length] = '\0';
        trailing = true;
    }
    return leading == trailing && std::strchr(text, '"') == nullptr;
}

} // namespace SQLEngine
} // namespace Kelvra
