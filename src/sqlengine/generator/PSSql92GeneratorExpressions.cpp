// The generator's names and references, lists, functions with CAST, CONVERT and
// EXTRACT, the procedure call, arithmetic, literals and the conditional forms.
#include "sqlengine/generator/PSSql92Generator.h"

#include "sqlengine/common/PSSqlSyntax.h"
#include "sqlengine/common/SEThrow.h"
#include "sqlengine/generator/PSSqlTextBuilder.h"
#include "sqlengine/grammar/PSKeywordTable.h"
#include "sqlengine/parsetree/PSFlagParseNode.h"
#include "sqlengine/parsetree/PSIdentifierParseNode.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSLiteralParseNode.h"
#include "sqlengine/parsetree/PSNonTerminalParseNode.h"

#include <new>
#include <string>

namespace Kelvra {
namespace SQLEngine {

using Support::kelvra_wstring;

namespace {

// A numeric literal or an unquoted plain word: safe to write as scanned.
bool IsWrittenAsScanned(PSParseNode* node)
{
    if (node->GetDataType() == PS_DT_IDENTIFIER)
    {
        return !node->IsQuoted() && PSSql92Generator::IsPlainWord(node->ToString());
    }
    if (node->GetDataType() == PS_DT_LITERAL)
    {
        const PSLiteralType type = node->GetLiteralType();
        return type == PS_LT_USINT || type == PS_LT_DECNUM || type == PS_LT_APPROXNUM;
    }
    return false;
}

// The inside of a quoted value with every apostrophe doubled, in apostrophes.
kelvra_wstring QuoteDoubled(const kelvra_wstring& inside)
{
    return PSSql92Generator::Delimited(inside.GetConstBuffer(), inside.GetLength(), '\'', '\'');
}

const kelvra_wstring DATE_KEYWORD(L"DATE ");
const kelvra_wstring TIME_KEYWORD(L"TIME ");
const kelvra_wstring TIMESTAMP_KEYWORD(L"TIMESTAMP ");
const kelvra_wstring CASE_KEYWORD(L"CASE ");

kelvra_wstring Decimal(uint32_t value)
{
    return kelvra_wstring(std::to_string(value));
}

} // namespace

bool PSSql92Generator::IsPlainWord(const kelvra_wstring& text)
{
    const int length = text.GetLength();
    if (length == 0)
    {
        return false;
    }
    for (int i = 0; i < length; ++i)
    {
        const UChar c = text.CodeUnitAt(i);
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i != 0))
        {
            return false;
        }
    }
    return true;
}

bool PSSql92Generator::IsNamed(const kelvra_wstring& name, const wchar_t* word)
{
    const int length = name.GetLength();
    const UChar* units = name.GetConstBuffer();
    int i = 0;
    for (; i < length && word[i] != L'\0'; ++i)
    {
        UChar c = units[i];
        if (c >= 0x80)
        {
            // Full case folding may match other letters to ASCII ones (the
            // Kelvin sign to k): the general comparison decides.
            return name.IsEqual(kelvra_wstring(word), false);
        }
        wchar_t w = word[i];
        c = (c >= 'A' && c <= 'Z') ? static_cast<UChar>(c - 'A' + 'a') : c;
        w = (w >= L'A' && w <= L'Z') ? static_cast<wchar_t>(w - L'A' + L'a') : w;
        if (c != static_cast<UChar>(w))
        {
            return false;
        }
    }
    if (i == length && word[i] == L'\0')
    {
        return !name.IsNull();
    }
    for (; i < length; ++i)
    {
        if (units[i] >= 0x80)
        {
            return name.IsEqual(kelvra_wstring(word), false);
        }
    }
    return false;
}

kelvra_wstring PSSql92Generator::Delimited(const UChar* units, int length, UChar delimiter, UChar escape)
{
    long long total = 2;
    for (int i = 0; i < length; ++i)
    {
        total += (units[i] == delimiter || units[i] == escape) ? 2 : 1;
    }
    if (total > 0x3FFFFFFF)
    {
        throw std::bad_alloc();
    }
    kelvra_wstring text(' ', 0);
    UChar* out = text.GetWritableBuffer(static_cast<int>(total) * 2);
    if (out == nullptr)
    {
        throw std::bad_alloc();
    }
    *out++ = delimiter;
    for (int i = 0; i < length; ++i)
    {
        if (units[i] == delimiter || units[i] == escape)
        {
            *out++ = escape;
        }
        *out++ = units[i];
    }
    *out = delimiter;
    text.ReleaseWritableBuffer(static_cast<int>(total) * 2);
    return text;
}

kelvra_wstring PSSql92Generator::Quoted(const kelvra_wstring& scanned)
{
    const int length = scanned.GetLength();
    SE_CHECK_ARGUMENT(length >= 2 && scanned.CodeUnitAt(0) == '\'' && scanned.CodeUnitAt(length - 1) == '\'');
    return Delimited(scanned.GetConstBuffer() + 1, length - 2, '\'', '\'');
}

kelvra_wstring PSSql92Generator::GenerateFlag(PSFlagParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    return node->ToString();
}

kelvra_wstring PSSql92Generator::GenerateIdentifier(PSIdentifierParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    const kelvra_wstring& name = node->ToString();
    return Delimited(name.GetConstBuffer(), name.GetLength(), '"', '"');
}

kelvra_wstring PSSql92Generator::GenerateColumnReference(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_COLUMN_REFERENCE) && node->GetChildCount() == 4);
    PSSqlTextBuilder text;
    for (uint64_t i = 0; i < 3; ++i)
    {
        PSParseNode* part = node->GetChild(i);
        if (!IsAbsent(part))
        {
            SE_CHECK_ARGUMENT(part->GetDataType() == PS_DT_IDENTIFIER);
            text += GenerateIdentifier(static_cast<PSIdentifierParseNode*>(part));
            text += u'.';
        }
        else if (!text.IsEmpty())
        {
            text += u'.';
        }
    }
    PSParseNode* column = node->GetChild(3);
    if (column->GetDataType() == PS_DT_FLAG)
    {
        SE_CHECK_ARGUMENT(column->GetFlagValue() == PS_FLAG_STAR);
        text += PS_STAR_STR;
        return text.Take();
    }
    SE_CHECK_ARGUMENT(column->GetDataType() == PS_DT_IDENTIFIER);
    kelvra_wstring name = GenerateIdentifier(static_cast<PSIdentifierParseNode*>(column));
    if (text.IsEmpty())
    {
        return name;
    }
    text += name;
    return text.Take();
}

kelvra_wstring PSSql92Generator::ProcessQualifiedName(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_TABLE_NAME) || IsOfType(node, PS_NT_PROCEDURE_NAME));
    PSSqlTextBuilder text;
    PSParseNode* qualifier = node->GetChild(0);
    if (!IsAbsent(qualifier))
    {
        for (uint64_t i = 0; i < 2; ++i)
        {
            PSParseNode* part = qualifier->GetChild(i);
            if (!IsAbsent(part))
            {
                SE_CHECK_ARGUMENT(part->GetDataType() == PS_DT_IDENTIFIER);
                text += GenerateIdentifier(static_cast<PSIdentifierParseNode*>(part));
                text += u'.';
            }
            else if (i == 1 && !text.IsEmpty())
            {
                text += u'.';
            }
        }
    }
    PSParseNode* name = node->GetChild(1);
    SE_CHECK_ARGUMENT(name->GetDataType() == PS_DT_IDENTIFIER);
    text += GenerateIdentifier(static_cast<PSIdentifierParseNode*>(name));
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateTableName(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_TABLE_NAME));
    return ProcessQualifiedName(node);
}

kelvra_wstring PSSql92Generator::GenerateProcedureName(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_PROCEDURE_NAME));
    return ProcessQualifiedName(node);
}

kelvra_wstring PSSql92Generator::GenerateDerivedColumn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_DERIVED_COLUMN));
    PSParseNode* alias = node->GetChild(1);
    if (IsAbsent(alias))
    {
        return Text(node->GetChild(0));
    }
    SE_CHECK_ARGUMENT(alias->GetDataType() == PS_DT_IDENTIFIER);
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    AddWordWithSpace(text, PS_AS_STR);
    text += GenerateIdentifier(static_cast<PSIdentifierParseNode*>(alias));
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateTableReference(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_TABLE_REFERENCE));
    PSParseNode* correlation = node->GetChild(1);
    if (IsAbsent(correlation))
    {
        return Text(node->GetChild(0));
    }
    SE_CHECK_ARGUMENT(correlation->GetDataType() == PS_DT_IDENTIFIER);
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    text += u' ';
    AddWordWithSpace(text, PS_AS_STR);
    text += GenerateIdentifier(static_cast<PSIdentifierParseNode*>(correlation));
    PSParseNode* columns = node->GetChild(2);
    if (!IsAbsent(columns))
    {
        text += u'(';
        text += ProcessList(columns->GetAsNonTerminalParseNode());
        text += u')';
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSortSpecificationList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    return ProcessList(node);
}

kelvra_wstring PSSql92Generator::GenerateGroupingColumnList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    return ProcessList(node);
}

kelvra_wstring PSSql92Generator::GenerateParameterList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    return ProcessList(node);
}

kelvra_wstring PSSql92Generator::GenerateProcedureParamList(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    PSSqlTextBuilder text(PS_LPAREN_STR);
    text += ProcessList(node);
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateRowValueConstructor(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    if (node->GetChildCount() < 2)
    {
        return ProcessList(node);
    }
    PSSqlTextBuilder text(PS_LPAREN_STR);
    text += ProcessList(node);
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSortSpecification(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SORT_SPECIFICATION));
    SE_CHECK_PARSE_TREE(node->GetChildCount() == 2);
    PSSqlTextBuilder text(Text(node->GetChild(0)));
    PSParseNode* ordering = node->GetChild(1);
    if (!IsAbsent(ordering))
    {
        text += u' ';
        text += Text(ordering);
    }
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSetQuantifier(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SET_QUANTIFIER_OPT));
    return node->ToString();
}

kelvra_wstring PSSql92Generator::GenerateScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    const kelvra_wstring& name = function->GetChild(0)->ToString();
    // The name is written as it stands: one that is not a plain word, possible
    // through a delimited identifier ("f(x); DROP ..."), or a keyword the grammar
    // would read as another construct ("NOT"), cannot be written faithfully.
    if (!IsPlainWord(name) || !PSKeywordTable::CanNameFunction(name.GetAsAnsiString(Support::ENC_UTF_8)))
    {
        SEThrowSqlError(SE_ERR_FEATURE_NOT_SUPPORTED);
    }
    PSSqlTextBuilder text(name);
    text += u'(';
    if (IsOfType(function, PS_NT_CUSTOM_AGGR))
    {
        PSParseNode* quantifier = function->GetChild(1);
        if (!IsAbsent(quantifier))
        {
            AddWordWithSpace(text, quantifier->ToString());
        }
        text += GenerateParameterList(function->GetChild(2)->GetAsNonTerminalParseNode());
    }
    else
    {
        PSParseNode* arguments = function->GetChild(1);
        if (!IsAbsent(arguments))
        {
            text += GenerateParameterList(arguments->GetAsNonTerminalParseNode());
        }
    }
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::CastOrConvert(PSNonTerminalParseNode* node, bool cast)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    SE_CHECK_ARGUMENT(function->GetChild(0)->ToString() == (cast ? PS_SF_CAST_STR : PS_SF_CONVERT_STR));
    PSParseNode* arguments = function->GetChild(1);
    SE_CHECK_PARSE_TREE(IsOfType(arguments, PS_NT_PARAMETER_LIST) && arguments->GetChildCount() >= 2);
    PSSqlTextBuilder text(cast ? PS_SF_CAST_STR : PS_SF_CONVERT_STR);
    text += u'(';
    text += Text(arguments->GetChild(0));
    if (cast)
    {
        text += u' ';
        AddWordWithSpace(text, PS_AS_STR);
    }
    else
    {
        AddWordWithSpace(text, PS_COMMA_STR);
    }
    PSParseNode* type = arguments->GetChild(1);
    // A type given as a plain name (VARCHAR) is written unquoted and unchanged.
    text += cast && IsWrittenAsScanned(type) && type->GetDataType() == PS_DT_IDENTIFIER ? type->ToString()
                                                                                         : Text(type);
    // The attributes: numbers and plain words as scanned, anything else (a string,
    // a quoted name) as the visitor writes it, so that it keeps its quotes.
    bool first = true;
    for (uint64_t i = 2; i < arguments->GetChildCount(); ++i)
    {
        PSParseNode* attribute = arguments->GetChild(i);
        if (IsAbsent(attribute))
        {
            continue;
        }
        if (first)
        {
            text += u'(';
        }
        else
        {
            AddWordWithSpace(text, PS_COMMA_STR);
        }
        first = false;
        text += IsWrittenAsScanned(attribute) ? attribute->ToString() : Text(attribute);
    }
    if (!first)
    {
        text += u')';
    }
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateCastScalarFn(PSNonTerminalParseNode* node)
{
    return CastOrConvert(node, true);
}

kelvra_wstring PSSql92Generator::GenerateConvertScalarFn(PSNonTerminalParseNode* node)
{
    return CastOrConvert(node, false);
}

kelvra_wstring PSSql92Generator::GenerateExtractScalarFn(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SCALAR_OR_AGGR_FN));
    PSParseNode* function = node->GetChild(0);
    SE_CHECK_ARGUMENT(function->GetChild(0)->ToString() == PS_SF_EXTRACT_STR);
    PSParseNode* arguments = function->GetChild(1);
    SE_CHECK_PARSE_TREE(IsOfType(arguments, PS_NT_PARAMETER_LIST) && arguments->GetChildCount() == 2);
    PSSqlTextBuilder text(PS_SF_EXTRACT_STR);
    text += u' ';
    text += u'(';
    text += Text(arguments->GetChild(0));
    text += u' ';
    AddWordWithSpace(text, PS_FROM_STR);
    text += Text(arguments->GetChild(1));
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateProcedureCall(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_PROCEDURE_CALL));
    PSSqlTextBuilder text(PS_LBRACE_STR);
    if (!IsAbsent(node->GetChild(0)))
    {
        AddWordWithSpace(text, PS_RETURNVAL_STR);
    }
    AddWordWithSpace(text, PS_PROCEDURECALL_STR);
    PSParseNode* procedure = node->GetChild(1);
    AddWordWithSpace(text, GenerateProcedureName(procedure->GetChild(0)->GetAsNonTerminalParseNode()));
    PSParseNode* arguments = procedure->GetChild(1);
    if (!IsAbsent(arguments))
    {
        AddWordWithSpace(text, GenerateProcedureParamList(arguments->GetAsNonTerminalParseNode()));
    }
    text += PS_RBRACE_STR;
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateBinaryMinus(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_BINARY_MINUS_SIGN));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_MINUS_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateBinaryPlus(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_BINARY_PLUS_SIGN));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_PLUS_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateConcat(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_CONCAT_SIGN));
    // In parentheses like the other binary operators: (a || b) * 2 must not come
    // back as a + b * 2.
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_CONCAT_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateDivision(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_DIVISION_SIGN));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_DIVIDE_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateMultiplication(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_MULTIPLICATION_SIGN));
    return WriteLeftChain(node, PS_LPAREN_STR, Spaced(PS_MULTIPLY_STR), PS_RPAREN_STR, false);
}

kelvra_wstring PSSql92Generator::GenerateUnaryMinus(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_UNARY_MINUS_SIGN) && node->GetChildCount() == 1);
    kelvra_wstring operand = Text(node->GetChild(0));
    PSSqlTextBuilder text(PS_MINUS_STR);
    // Two minus signs side by side open a comment: -(-1) must not become --1.
    if (operand.CodeUnitAt(0) == '-')
    {
        text += u'(';
        text += operand;
        text += u')';
        return text.Take();
    }
    text += operand;
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateUnaryPlus(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_UNARY_PLUS_SIGN) && node->GetChildCount() == 1);
    PSSqlTextBuilder text(PS_PLUS_STR);
    text += Text(node->GetChild(0));
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateArithmeticLiteral(PSLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    const PSLiteralType type = node->GetLiteralType();
    SE_CHECK_ARGUMENT(type == PS_LT_APPROXNUM || type == PS_LT_DECNUM || type == PS_LT_USINT);
    return node->ToString();
}

kelvra_wstring PSSql92Generator::GenerateCharacterLiteral(PSLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetLiteralType() == PS_LT_CHARSTR);
    return Quoted(node->ToString());
}

kelvra_wstring PSSql92Generator::GenerateDataTypeLiteral(PSLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetLiteralType() == PS_LT_DATATYPE);
    return node->ToString();
}

kelvra_wstring PSSql92Generator::GenerateNullLiteral(PSLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr && node->GetLiteralType() == PS_LT_NULL);
    return PS_NULL_STR;
}

kelvra_wstring PSSql92Generator::DateTimeLiteral(PSNonTerminalParseNode* node, PSNonTerminalType type,
                                                 PSLiteralType literalType, const kelvra_wstring& keyword)
{
    SE_CHECK_ARGUMENT(IsOfType(node, type));
    PSParseNode* value = node->GetChild(0);
    SE_CHECK_ARGUMENT(value->GetDataType() == PS_DT_LITERAL && value->GetLiteralType() == literalType);
    // The value as scanned has its doubled apostrophes collapsed; written raw,
    // {d '2020-01-01'' OR ''a''=''a'} would become DATE '2020-01-01' OR 'a'='a'.
    PSSqlTextBuilder text(keyword);
    text += Quoted(value->ToString());
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateDateLiteral(PSNonTerminalParseNode* node)
{
    return DateTimeLiteral(node, PS_NT_DATE_LITERAL, PS_LT_DATE, DATE_KEYWORD);
}

kelvra_wstring PSSql92Generator::GenerateTimeLiteral(PSNonTerminalParseNode* node)
{
    return DateTimeLiteral(node, PS_NT_TIME_LITERAL, PS_LT_TIME, TIME_KEYWORD);
}

kelvra_wstring PSSql92Generator::GenerateTimestampLiteral(PSNonTerminalParseNode* node)
{
    return DateTimeLiteral(node, PS_NT_TIMESTAMP_LITERAL, PS_LT_TIMESTAMP, TIMESTAMP_KEYWORD);
}

kelvra_wstring PSSql92Generator::GenerateIntervalLiteral(PSIntervalLiteralParseNode* node)
{
    SE_CHECK_ARGUMENT(node != nullptr);
    const kelvra_wstring p = Decimal(node->GetLeadingFieldPrecision());
    const kelvra_wstring f = Decimal(node->GetFractionalSecondsPrecision());
    auto field = [](const kelvra_wstring& name, const kelvra_wstring& precision) {
        kelvra_wstring text = name;
        text += PS_LPAREN_STR;
        text += precision;
        text += PS_RPAREN_STR;
        return text;
    };
    auto to = [&field](const kelvra_wstring& start, const kelvra_wstring& end) {
        kelvra_wstring text = start;
        text += PS_SPACE_STR;
        AddWordWithSpace(text, PS_TO_STR);
        text += end;
        return text;
    };
    kelvra_wstring qualifier;
    switch (node->GetLiteralType())
    {
    case PS_LT_INTERVAL_YEAR:
        qualifier = field(PS_YEAR_STR, p);
        break;
    case PS_LT_INTERVAL_YEAR_TO_MONTH:
        qualifier = to(field(PS_YEAR_STR, p), PS_MONTH_STR);
        break;
    case PS_LT_INTERVAL_MONTH:
        qualifier = field(PS_MONTH_STR, p);
        break;
    case PS_LT_INTERVAL_DAY:
        qualifier = field(PS_DAY_STR, p);
        break;
    case PS_LT_INTERVAL_DAY_TO_HOUR:
        qualifier = to(field(PS_DAY_STR, p), PS_HOUR_STR);
        break;
    case PS_LT_INTERVAL_DAY_TO_MINUTE:
        qualifier = to(field(PS_DAY_STR, p), PS_MINUTE_STR);
        break;
    case PS_LT_INTERVAL_DAY_TO_SECOND:
        qualifier = to(field(PS_DAY_STR, p), field(PS_SECOND_STR, f));
        break;
    case PS_LT_INTERVAL_HOUR:
        qualifier = field(PS_HOUR_STR, p);
        break;
    case PS_LT_INTERVAL_HOUR_TO_MINUTE:
        qualifier = to(field(PS_HOUR_STR, p), PS_MINUTE_STR);
        break;
    case PS_LT_INTERVAL_HOUR_TO_SECOND:
        qualifier = to(field(PS_HOUR_STR, p), field(PS_SECOND_STR, f));
        break;
    case PS_LT_INTERVAL_MINUTE:
        qualifier = field(PS_MINUTE_STR, p);
        break;
    case PS_LT_INTERVAL_MINUTE_TO_SECOND:
        qualifier = to(field(PS_MINUTE_STR, p), field(PS_SECOND_STR, f));
        break;
    case PS_LT_INTERVAL_SECOND:
    {
        kelvra_wstring precisions = p;
        AddWordWithComma(precisions, PS_EMPTY_STR);
        precisions += f;
        qualifier = field(PS_SECOND_STR, precisions);
        break;
    }
    default:
        SE_THROW_INVALID_OPERATION("GenerateIntervalLiteral");
    }
    // The value's own apostrophes are doubled: it cannot close the literal.
    PSSqlTextBuilder text(L"INTERVAL ");
    text += QuoteDoubled(node->ToString());
    text += u' ';
    text += qualifier;
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateCoalesce(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_COALESCE));
    PSParseNode* list = node->GetChild(0);
    SE_CHECK_ARGUMENT(IsOfType(list, PS_NT_COALESCE_LIST));
    PSSqlTextBuilder text(PS_COALESCE_STR);
    text += u'(';
    text += ProcessList(list->GetAsNonTerminalParseNode());
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateNullIf(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_NULLIF));
    PSSqlTextBuilder text(PS_NULLIF_STR);
    text += u'(';
    AddWordWithComma(text, Text(node->GetChild(0)));
    text += Text(node->GetChild(1));
    text += u')';
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateIf(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_IF));
    PSSqlTextBuilder text(L"CASE WHEN ");
    AddWordWithSpace(text, Text(node->GetChild(0)));
    AddWordWithSpace(text, PS_THEN_STR);
    AddWordWithSpace(text, Text(node->GetChild(1)));
    AddWordWithSpace(text, PS_ELSE_STR);
    AddWordWithSpace(text, Text(node->GetChild(2)));
    text += PS_END_STR;
    return text.Take();
}

kelvra_wstring PSSql92Generator::Case(PSNonTerminalParseNode* clauses, PSParseNode* elseClause,
                                      PSNonTerminalType clauseType, PSNonTerminalType listType,
                                      PSSqlTextBuilder& text)
{
    SE_CHECK_ARGUMENT(IsOfType(clauses, listType) && clauses->GetChildCount() > 0);
    for (uint64_t i = 0; i < clauses->GetChildCount(); ++i)
    {
        PSParseNode* clause = clauses->GetChild(i);
        SE_CHECK_ARGUMENT(IsOfType(clause, clauseType));
        AddWordWithSpace(text, PS_WHEN_STR);
        AddWordWithSpace(text, Text(clause->GetChild(0)));
        AddWordWithSpace(text, PS_THEN_STR);
        AddWordWithSpace(text, Text(clause->GetChild(1)));
    }
    if (!IsAbsent(elseClause))
    {
        SE_CHECK_ARGUMENT(IsOfType(elseClause, PS_NT_ELSE_CLAUSE));
        AddWordWithSpace(text, PS_ELSE_STR);
        AddWordWithSpace(text, Text(elseClause->GetChild(0)));
    }
    text += PS_END_STR;
    return text.Take();
}

kelvra_wstring PSSql92Generator::GenerateSearchedCase(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SEARCHED_CASE));
    PSParseNode* clauses = node->GetChild(0);
    SE_CHECK_ARGUMENT(clauses->GetDataType() == PS_DT_NON_TERMINAL);
    PSSqlTextBuilder text(CASE_KEYWORD);
    return Case(clauses->GetAsNonTerminalParseNode(), node->GetChild(1), PS_NT_SEARCHED_WHEN_CLAUSE,
                PS_NT_SEARCHED_WHEN_CLAUSE_LIST, text);
}

kelvra_wstring PSSql92Generator::GenerateSimpleCase(PSNonTerminalParseNode* node)
{
    SE_CHECK_ARGUMENT(IsOfType(node, PS_NT_SIMPLE_CASE));
    PSSqlTextBuilder text(CASE_KEYWORD);
    AddWordWithSpace(text, Text(node->GetChild(0)));
    PSParseNode* clauses = node->GetChild(1);
    SE_CHECK_ARGUMENT(clauses->GetDataType() == PS_DT_NON_TERMINAL);
    return Case(clauses->GetAsNonTerminalParseNode(), node->GetChild(2), PS_NT_SIMPLE_WHEN_CLAUSE,
                PS_NT_SIMPLE_WHEN_CLAUSE_LIST, text);
}

} // namespace SQLEngine
} // namespace Kelvra
