#include "sqlengine/grammar/PSScannerSupport.h"

#include "sqlengine/parser/PSAbstractParseTreeBuilder.h"
#include "sqlengine/parser/PSParserLogicException.h"
#include "sqlengine/common/SESqlEngineException.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/grammar/PSKeywordTable.h"
#include "sqlengine/limits/PSLimitChecker.h"

#include "PSGrammar.tab.h"

#include <cstring>
#include <new>
#include <string>

namespace Kelvra {
namespace SQLEngine {

namespace {

// Collapses each doubled delimiter of text[first, last) to one, in place: at a
// delimiter byte, drop it and step past the byte now in its place. Returns the new end.
size_t Collapse(char* text, size_t first, size_t last, char open, char close)
{
    size_t out = first;
    for (size_t in = first; in < last; ++in)
    {
        text[out++] = text[in];
        if ((text[in] == open || text[in] == close) && in + 1 < last)
        {
            ++in;
        }
    }
    return out;
}

Support::kelvra_wstring FromUtf8(const char* text, size_t length)
{
    Support::kelvra_wstring wide;
    wide.SetFromUTF8(text, static_cast<int>(length));
    return wide;
}

[[noreturn]] void InvalidDataType(const char* text, size_t length)
{
    SEThrowSqlError(SE_ERR_INVALID_SQL_DATA_TYPE_SPECIFIED, {FromUtf8(text, length)});
}

char* Allocate(PSAbstractParseTreeBuilder* builder, size_t length)
{
    try
    {
        return builder->AllocateUTF8Buffer(length + 1);
    }
    catch (const std::bad_alloc&)
    {
        throw SESqlEngineException(Support::DIAG_MEM_ALLOC_ERR, Support::kelvra_wstring(L"MemAllocErr"), -1, -1);
    }
}

} // namespace

void PSScannerSupport::Fatal(const char*)
{
    throw PSParserLogicException(Support::kelvra_wstring(L"LexerScannerInitFail"));
}

const char* PSScannerSupport::CopyString(PSAbstractParseTreeBuilder* builder, const char* text, size_t length)
{
    char* copy = Allocate(builder, length);
    std::memcpy(copy, text, length);
    copy[length] = '\0';
    return copy;
}

const char* PSScannerSupport::CopyCharLiteral(PSAbstractParseTreeBuilder* builder, const char* text, size_t length)
{
    char* copy = Allocate(builder, length);
    std::memcpy(copy, text, length);
    // The outer apostrophes stay; the pairs between them become one each.
    size_t end = Collapse(copy, 1, length - 1, '\'', '\'');
    copy[end++] = '\'';
    copy[end] = '\0';
    return copy;
}

const char* PSScannerSupport::CopyIntervalUnit(PSAbstractParseTreeBuilder* builder, const char* text, size_t length)
{
    if (!PSKeywordTable::IsIntervalUnit(text, length))
    {
        InvalidDataType(text, length);
    }
    return CopyString(builder, text, length);
}

const char* PSScannerSupport::DataTypeName(const char* text, size_t length)
{
    const char* name = PSKeywordTable::LookupDataType(text, length);
    if (name == nullptr)
    {
        InvalidDataType(text, length);
    }
    return name;
}

int PSScannerSupport::IntegerKind(const char* text, size_t length)
{
    // Leading zeros count as digits; 19 digits are compared byte by byte with the
    // smallest value that no longer fits a signed 64-bit integer.
    if (length < 19)
    {
        return T_USINT_LIT;
    }
    if (length == 19 && std::memcmp(text, "9223372036854775808", 19) < 0)
    {
        return T_USINT_LIT;
    }
    return T_DECNUM_LIT;
}

const char* PSScannerSupport::DelimitedIdentifier(PSAbstractParseTreeBuilder* builder, PSLimitChecker* checker,
                                                  const char* text, size_t length)
{
    const char open = text[0];
    const char close = open == '[' ? ']' : open;
    char* body = Allocate(builder, length - 2);
    std::memcpy(body, text + 1, length - 2);
    const size_t end = Collapse(body, 0, length - 2, open, close);
    body[end] = '\0';
    checker->CheckMaxIdentifierLen(std::string(body, end));
    return body;
}

int PSScannerSupport::Word(PSAbstractParseTreeBuilder* builder, PSLimitChecker* checker, const char* text,
                           size_t length, const char** value)
{
    const int keyword = PSKeywordTable::Lookup(text, length);
    if (keyword != 0 && !PSKeywordTable::IsRelaxed(keyword))
    {
        if (PSKeywordTable::IsCurrentDateTime(keyword))
        {
            *value = CopyString(builder, text, length);
        }
        return keyword;
    }
    // A name, or a relaxed keyword that may stand as one: both are checked.
    checker->CheckKeywordViolation(text, length);
    checker->CheckMaxIdentifierLen(std::string(text, length));
    *value = CopyString(builder, text, length);
    return keyword != 0 ? keyword : T_IDENTIFIER;
}

} // namespace SQLEngine
} // namespace Kelvra
