/*
 * Turns a parse tree into text in two forms: an indented listing of log strings, one node a line,
 * and a compact single line with children in parentheses. Both refuse a null top, then let
 * PSTreeWalker flatten the tree and rebuild the nesting from each node's level alone, without
 * recursion. The level is read before the node is taken, since it describes the node that comes
 * next. The compact form gets its node texts from Label, which marks the kinds apart by prefixes
 * and delimiters.
 */
#include "sqlengine/parser/PSParseTreeDump.h"

#include "sqlengine/common/SEThrow.h"
#include "sqlengine/parsetree/PSIntervalLiteralParseNode.h"
#include "sqlengine/parsetree/PSParameterParseNode.h"
#include "sqlengine/parsetree/PSTreeWalker.h"

#include <vector>

namespace Kelvra {
namespace SQLEngine {

namespace {

std::string Utf8(const Support::kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

// The flag's numeric value is the table index, so the entries must keep the enum's order; 16 and
// 22 print as their own numbers, and values outside 0 to 26 give "?".
const char* FlagName(PSFlagValue flag)
{
    static const char* const NAMES[] = {"ALL",      "ALL_PRIVILEGES", "AND",      "ANY",    "AS",     "ASC",
                                        "CASCADE",  "DEFAULT",        "DELETE",   "DESC",   "DISTINCT", "IS",
                                        "NOT",      "NOTNULL",        "NULL",     "OR",     "16",     "PRIMARY_KEY",
                                        "RETURNVAL", "PUBLIC",        "RESTRICT", "SELECT", "22",     "STAR",
                                        "UNIQUE",   "USAGE",          "USER"};
    const int index = static_cast<int>(flag);
    return index >= 0 && index < 27 ? NAMES[index] : "?";
}

// Indexes by distance from PS_LT_INTERVAL_YEAR, so the enum's 13 interval types must stay
// contiguous and in this order: a distance of 3 gives "DAY".
const char* IntervalKind(PSLiteralType type)
{
    static const char* const KINDS[] = {"YEAR",          "YEAR_TO_MONTH",  "MONTH",           "DAY",
                                        "DAY_TO_HOUR",   "DAY_TO_MINUTE",  "DAY_TO_SECOND",   "HOUR",
                                        "HOUR_TO_MINUTE", "HOUR_TO_SECOND", "MINUTE",         "MINUTE_TO_SECOND",
                                        "SECOND"};
    const int index = static_cast<int>(type) - PS_LT_INTERVAL_YEAR;
    return index >= 0 && index < 13 ? KINDS[index] : "?";
}

std::string Label(PSParseNode* node)
{
    // Flags without a keyword text (CASCADE, PUBLIC, ...) have no ToString.
    const std::string text = node->GetDataType() == PS_DT_FLAG ? std::string() : Utf8(node->ToString());
    switch (node->GetDataType())
    {
    case PS_DT_NON_TERMINAL:
    {
        const std::string name = Utf8(node->GetLogString());
        // Drops the six-character prefix, so PS_NT_DATA_TYPE becomes DATA_TYPE; a name without it
        // stays whole.
        return name.compare(0, 6, "PS_NT_") == 0 ? name.substr(6) : name;
    }
    case PS_DT_NULL:
        return "-";
    case PS_DT_IDENTIFIER:
        return node->IsQuoted() ? "\"" + text + "\"" : text;
    case PS_DT_FLAG:
        return std::string("!") + FlagName(node->GetFlagValue());
    case PS_DT_SCALARORAGGRFN:
        return "fn:" + text;
    case PS_DT_PARAMETER:
    {
        PSParameterParseNode* parameter = static_cast<PSParameterParseNode*>(node);
        // A left-out argument shows as "?default" instead of its placeholder index.
        return parameter->IsDefaultValue() ? std::string("?default") : "?" + std::to_string(parameter->GetIndex());
    }
    case PS_DT_LITERAL:
        switch (node->GetLiteralType())
        {
        case PS_LT_DATATYPE:
            return "@" + text;
        case PS_LT_DATE:
            return "d" + text;
        case PS_LT_TIME:
            return "t" + text;
        case PS_LT_TIMESTAMP:
            return "ts" + text;
        case PS_LT_GUID:
            return "guid" + text;
        default:
            return text;
        }
    case PS_DT_INTERVAL_LITERAL:
    {
        PSIntervalLiteralParseNode* interval = static_cast<PSIntervalLiteralParseNode*>(node);
        // Adds the apostrophes and both precisions, as in iv:DAY'5'(9,9).
        return std::string("iv:") + IntervalKind(interval->GetLiteralType()) + "'" + text + "'(" +
               std::to_string(interval->GetLeadingFieldPrecision()) + "," +
               std::to_string(interval->GetFractionalSecondsPrecision()) + ")";
    }
    case PS_DT_INTERVAL_DATATYPE:
        return "{" + text + "}";
    }
    return text;
}

} // namespace

Support::kelvra_wstring PSParseTreeDump::GetStringRepresentation(PSParseNode* top)
{
    if (top == nullptr)
    {
        SE_THROW_INVALID_OPERATION("GetStringRepresentation");
    }
    Support::kelvra_wstring lines(L"");
    const Support::kelvra_wstring tab(L"\t");
    const Support::kelvra_wstring newline(L"\n");
    PSTreeWalker walker(top);
    while (walker.HasMore())
    {
        const size_t level = walker.GetNextLevel();
        PSParseNode* node = walker.GetNext();
        for (size_t i = 0; i < level; ++i)
        {
            lines += tab;
        }
        lines += node->GetLogString();
        lines += newline;
    }
    return lines;
}

std::string PSParseTreeDump::GetOneLine(PSParseNode* top)
{
    if (top == nullptr)
    {
        SE_THROW_INVALID_OPERATION("GetOneLine");
    }
    std::string line;
    // open: parentheses not yet closed; separate[level]: a sibling came before.
    size_t open = 0;
    std::vector<bool> separate(1, false);
    PSTreeWalker walker(top);
    while (walker.HasMore())
    {
        const size_t level = walker.GetNextLevel();
        PSParseNode* node = walker.GetNext();
        // A node at a shallower level ends the lists below it. In A(B(C), D), open is 2 after C; D
        // at level 1 closes one parenthesis before its comma.
        for (; open > level; --open)
        {
            line += ")";
        }
        if (separate.size() <= level)
        {
            separate.resize(level + 1, false);
        }
        if (separate[level])
        {
            line += ", ";
        }
        separate[level] = true;
        line += Label(node);
        if (node->GetDataType() == PS_DT_NON_TERMINAL)
        {
            if (node->GetChildCount() == 0)
            {
                // Without children no deeper level follows, so the pair is closed here and open
                // stays as it was.
                line += "()";
            }
            else
            {
                line += "(";
                open = level + 1;
                if (separate.size() <= open)
                {
                    separate.resize(open + 1, false);
                }
                // Starts a fresh child list; a flag left by an earlier list at this depth would
                // turn A(B(C), D(E)) into A(B(C), D(, E)).
                separate[open] = false;
            }
        }
    }
    // No later node closes the lists around the last one, so they are closed here.
    for (; open > 0; --open)
    {
        line += ")";
    }
    return line;
}

} // namespace SQLEngine
} // namespace Kelvra
