#include "zorbel/dialect/ZSqlScanner.h"

namespace zorbel {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The position after a quoted section that opened at `at` with `quote`: the
// quote doubled stays inside; with `backslashes` a backslash takes the next byte.
size_t SkipSection(const std::string& sql, size_t at, char quote, bool backslashes)
{
    const size_t size = sql.size();
    size_t i = at + 1;
    while (i < size)
    {
        const char c = sql[i];
        if (backslashes && c == '\\')
        {
            i += 2;
            continue;
        }
        if (c == quote)
        {
            if (i + 1 < size && sql[i + 1] == quote)
            {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return size;
}

// The word at `at` in lower case.
std::string WordAt(const std::string& sql, size_t at)
{
    std::string word;
    while (at < sql.size() && IsWordByte(sql[at]))
    {
        word += Lower(sql[at++]);
    }
    return word;
}

bool IsOneOf(const std::string& word, const char* const* words)
{
    for (; *words != nullptr; ++words)
    {
        if (word == *words)
        {
            return true;
        }
    }
    return false;
}

} // namespace

ZSqlScanner::Family ZSqlScanner::FamilyOf(int dataSourceType)
{
    return dataSourceType == 2 ? FAMILY_PRESTO : FAMILY_HIVE;
}

size_t ZSqlScanner::SkipQuoted(const std::string& sql, size_t at, Family family, bool* lineComment)
{
    const size_t size = sql.size();
    const char c = sql[at];
    if (c == '\'')
    {
        return SkipSection(sql, at, '\'', family == FAMILY_HIVE);
    }
    if (c == '"')
    {
        // A string literal of the Hive family, an identifier of Presto.
        return SkipSection(sql, at, '"', family == FAMILY_HIVE);
    }
    if (c == '`')
    {
        return SkipSection(sql, at, '`', false);
    }
    if (c == '-' && at + 1 < size && sql[at + 1] == '-')
    {
        const size_t end = sql.find('\n', at + 2);
        if (end == std::string::npos)
        {
            if (lineComment != nullptr)
            {
                *lineComment = true;
            }
            return size;
        }
        return end + 1;
    }
    if (c == '/' && at + 1 < size && sql[at + 1] == '*')
    {
        const size_t end = sql.find("*/", at + 2);
        return end == std::string::npos ? size : end + 2;
    }
    return at;
}

std::vector<size_t> ZSqlScanner::FindMarkers(const std::string& sql, Family family)
{
    std::vector<size_t> markers;
    size_t i = 0;
    while (i < sql.size())
    {
        const size_t after = SkipQuoted(sql, i, family);
        if (after != i)
        {
            i = after;
            continue;
        }
        if (sql[i] == '?')
        {
            markers.push_back(i);
        }
        ++i;
    }
    return markers;
}

size_t ZSqlScanner::SkipBlanksAndComments(const std::string& sql, size_t at, Family family)
{
    while (at < sql.size())
    {
        if (IsBlank(sql[at]))
        {
            ++at;
            continue;
        }
        const char c = sql[at];
        const bool comment = (c == '-' || c == '/');
        const size_t after = comment ? SkipQuoted(sql, at, family) : at;
        if (after == at)
        {
            break;
        }
        at = after;
    }
    return at;
}

size_t ZSqlScanner::StatementStart(const std::string& sql, Family family)
{
    size_t at = SkipBlanksAndComments(sql, 0, family);
    if (WordAt(sql, at) != "use")
    {
        return at;
    }
    // The USE statement ends at the first semicolon outside quotes and comments.
    while (at < sql.size())
    {
        const size_t after = SkipQuoted(sql, at, family);
        if (after != at)
        {
            at = after;
            continue;
        }
        if (sql[at++] == ';')
        {
            return SkipBlanksAndComments(sql, at, family);
        }
    }
    // A USE statement alone is the statement.
    return SkipBlanksAndComments(sql, 0, family);
}

std::string ZSqlScanner::FirstWord(const std::string& sql, Family family)
{
    return WordAt(sql, StatementStart(sql, family));
}

bool ZSqlScanner::IsQuery(const std::string& sql, Family family)
{
    static const char* const QUERIES[] = {"select", "with", "show", "describe", "explain", nullptr};
    return IsOneOf(FirstWord(sql, family), QUERIES);
}

bool ZSqlScanner::IsDdlOrDml(const std::string& sql, Family family)
{
    static const char* const CHANGES[] = {"insert", "update", "delete", "drop", "create", "analyze", "alter", nullptr};
    return IsOneOf(FirstWord(sql, family), CHANGES);
}

bool ZSqlScanner::EndsInLineComment(const std::string& sql, Family family)
{
    size_t i = 0;
    while (i < sql.size())
    {
        bool lineComment = false;
        const size_t after = SkipQuoted(sql, i, family, &lineComment);
        if (lineComment)
        {
            return true;
        }
        i = after == i ? i + 1 : after;
    }
    return false;
}

std::string ZSqlScanner::QuoteLiteral(const std::string& value, Family family)
{
    std::string out;
    out.reserve(value.size() + 2);
    out += '\'';
    for (char c : value)
    {
        if (family == FAMILY_PRESTO)
        {
            if (c == '\'')
            {
                out += '\'';
            }
        }
        else if (c == '\\' || c == '\'')
        {
            out += '\\';
        }
        out += c;
    }
    out += '\'';
    return out;
}

std::string ZSqlScanner::QuoteIdentifier(const std::string& name, Family family)
{
    const char quote = family == FAMILY_PRESTO ? '"' : '`';
    std::string out(1, quote);
    for (char c : name)
    {
        if (c == quote)
        {
            out += quote;
        }
        out += c;
    }
    out += quote;
    return out;
}

} // namespace zorbel
