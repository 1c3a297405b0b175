/*
 * Parses SQL text and gives back either the parse tree or the parse error as a single string that
 * a test can compare. The overload taking a connection does the work: a dumped tree goes through
 * Shorten, an ErrorException through WithoutLineNumbers. The other overload makes a connection for
 * the one call and leaves the limits in force.
 */
#include "testlib/sqlengine/SqlParseHelpers.h"

#include "sqlengine/parser/PSParseTreeDump.h"
#include "sqlengine/parser/PSParser.h"
#include "support/exceptions/ErrorException.h"

namespace Kelvra {
namespace Testing {

namespace {

// Replaces every "<prefix>X<suffix>" whose X holds no parenthesis or comma by
// "<into>X)". Plain string work: parses run on several threads in the tests, and
// std::regex is best kept out of that.
std::string ReplaceShape(const std::string& line, const std::string& prefix, const std::string& suffix,
                         const std::string& into)
{
    std::string out;
    size_t from = 0;
    for (;;)
    {
        const size_t start = line.find(prefix, from);
        if (start == std::string::npos)
        {
            break;
        }
        const size_t name = start + prefix.size();
        // X ends at the first parenthesis or comma, so a nested X cannot match. With the table
        // shape, "TABLE_REFERENCE(TABLE_NAME(SCHEMA_NAME(-, -), t), -, -)" gives X = "t" and the
        // result "TAB(t)".
        const size_t end = line.find_first_of("(),", name);
        if (end == std::string::npos || line.compare(end, suffix.size(), suffix) != 0)
        {
            // Only the prefix is copied and the search resumes right behind it, so a matching
            // shape nested inside this one is still found.
            out.append(line, from, name - from);
            from = name;
            continue;
        }
        out.append(line, from, start - from);
        out += into + line.substr(name, end - name) + ")";
        from = end + suffix.size();
    }
    out.append(line, from, std::string::npos);
    return out;
}

std::string ReplaceAll(std::string line, const std::string& from, const std::string& to)
{
    // The search continues behind the inserted text, so a replacement is not itself replaced
    // again. `from` must not be empty, or the loop would not end.
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
    {
        line.replace(at, from.size(), to);
    }
    return line;
}

std::string Shorten(std::string line)
{
    line = ReplaceShape(line, "TABLE_REFERENCE(TABLE_NAME(SCHEMA_NAME(-, -), ", "), -, -)", "TAB(");
    line = ReplaceShape(line, "COLUMN_REFERENCE(-, -, -, ", ")", "COL(");
    line = ReplaceAll(line, "DERIVED_COLUMN(", "DC(");
    line = ReplaceAll(line, "ROW_VALUE_LIST(", "ROW(");
    return line;
}

} // namespace

std::string WithoutLineNumbers(std::string text)
{
    for (size_t at = text.find(".cpp|"); at != std::string::npos; at = text.find(".cpp|", at + 1))
    {
        const size_t digits = at + 5;
        const size_t end = text.find_first_not_of("0123456789", digits);
        // "a.cpp|120|x" becomes "a.cpp|N|x". When the digits run to the end of the text, `end` is
        // npos and replace cuts the count to what is left.
        if (end != digits)
        {
            text.replace(digits, end - digits, "N");
        }
    }
    return text;
}

std::string ParseToLine(SqlEngineConnection& connection, const std::string& utf8, bool ignoreLimits)
{
    Kelvra::Support::kelvra_wstring statement;
    statement.SetFromUTF8(utf8);
    try
    {
        std::unique_ptr<Kelvra::SQLEngine::PSRootParseNode> root =
            Kelvra::SQLEngine::PSParser::Parse(&connection.Get(), statement, ignoreLimits);
        return Shorten(Kelvra::SQLEngine::PSParseTreeDump::GetOneLine(root->GetRootNode()));
    }
    catch (const Kelvra::Support::ErrorException& e)
    {
        return WithoutLineNumbers("error " + Describe(e));
    }
}

std::string ParseToLine(const std::string& utf8)
{
    SqlEngineConnection connection;
    return ParseToLine(connection, utf8);
}

} // namespace Testing
} // namespace Kelvra
