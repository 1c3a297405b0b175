#include "testlib/sqlengine/SqlParseHelpers.h"

#include "sqlengine/builder/PSParseTreeDump.h"
#include "sqlengine/builder/PSParser.h"
#include "support/exceptions/ErrorException.h"

#include <regex>

namespace Kelvra {
namespace Testing {

namespace {

std::string Shorten(std::string line)
{
    static const std::regex table("TABLE_REFERENCE\\(TABLE_NAME\\(SCHEMA_NAME\\(-, -\\), ([^(),]+)\\), -, -\\)");
    static const std::regex column("COLUMN_REFERENCE\\(-, -, -, ([^(),]+)\\)");
    line = std::regex_replace(line, table, "TAB($1)");
    line = std::regex_replace(line, column, "COL($1)");
    line = std::regex_replace(line, std::regex("DERIVED_COLUMN\\("), "DC(");
    line = std::regex_replace(line, std::regex("ROW_VALUE_LIST\\("), "ROW(");
    return line;
}

} // namespace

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
        return std::regex_replace("error " + Describe(e), std::regex("(\\.cpp\\|)[0-9]+"), "$1N");
    }
}

std::string ParseToLine(const std::string& utf8)
{
    SqlEngineConnection connection;
    return ParseToLine(connection, utf8);
}

} // namespace Testing
} // namespace Kelvra
