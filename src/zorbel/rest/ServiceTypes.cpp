#include "zorbel/rest/ServiceTypes.h"

#include "support/text/StringUtilities.h"
#include "zorbel/ZErrors.h"

#include <sqlext.h>

#include <sstream>

namespace ZorbelODBC {

namespace {

std::string TrimmedTypeText(std::string text)
{
    return Kelvra::Support::LTrim(Kelvra::Support::RTrim(text));
}

// A signed 16-bit number as stream extraction reads it: blanks skipped, reading
// stops at the first byte that cannot continue it, no number gives 0.
int16_t ReadNumber(const std::string& text)
{
    std::istringstream stream(text);
    int16_t value = 0;
    stream >> value;
    return stream.fail() ? 0 : value;
}

// The text between `open` and `close` (to the end without `close`).
std::string Between(const std::string& text, size_t open, char close)
{
    const size_t end = text.find(close, open + 1);
    return text.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
}

[[noreturn]] void RaiseInvalidType(const std::string& typeText)
{
    zorbel::ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZInvalidDataTypeError", {typeText});
}

} // namespace

int16_t GetSqlDataType(const std::string& typeName, bool isOdbc3)
{
    static const struct
    {
        const char* m_name;
        int16_t m_type;
    } exact[] = {
        {"int", SQL_INTEGER},       {"integer", SQL_INTEGER},   {"int(11)", SQL_INTEGER}, {"float", SQL_REAL},
        {"real", SQL_REAL},         {"double", SQL_DOUBLE},     {"bigint", SQL_BIGINT},   {"bigint(20)", SQL_BIGINT},
        {"boolean", SQL_BIT},
    };
    for (const auto& entry : exact)
    {
        if (typeName == entry.m_name)
        {
            return entry.m_type;
        }
    }
    if (typeName == "timestamp")
    {
        return isOdbc3 ? SQL_TYPE_TIMESTAMP : SQL_TIMESTAMP;
    }
    if (typeName.compare(0, 7, "decimal") == 0)
    {
        return SQL_DECIMAL;
    }
    if (typeName == "date")
    {
        return isOdbc3 ? SQL_TYPE_DATE : SQL_DATE;
    }
    if (typeName == "time")
    {
        return isOdbc3 ? SQL_TYPE_TIME : SQL_TIME;
    }
    if (typeName == "varbinary" || typeName == "binary")
    {
        return SQL_VARBINARY;
    }
    if (typeName == "interval year to month")
    {
        return SQL_INTERVAL_YEAR_TO_MONTH;
    }
    if (typeName == "interval day to second")
    {
        return SQL_INTERVAL_DAY_TO_SECOND;
    }
    return SQL_VARCHAR;
}

int16_t getPrecision(const std::string& typeText)
{
    const size_t open = typeText.find('(');
    if (open == std::string::npos)
    {
        const std::string name = TrimmedTypeText(typeText);
        if (name == "decimal")
        {
            return 10;
        }
        return (name == "interval year to month" || name == "interval day to second") ? 2 : 0;
    }
    std::string precision;
    const size_t comma = typeText.find(',');
    if (comma != std::string::npos)
    {
        if (TrimmedTypeText(Between(typeText, comma, ')')).empty())
        {
            RaiseInvalidType(typeText);
        }
        precision = typeText.substr(open + 1, comma > open ? comma - open - 1 : 0);
    }
    else
    {
        precision = Between(typeText, open, ')');
    }
    precision = TrimmedTypeText(precision);
    if (precision.empty())
    {
        RaiseInvalidType(typeText);
    }
    return ReadNumber(precision);
}

int16_t getScale(const std::string& typeText)
{
    const size_t comma = typeText.find(',');
    if (comma != std::string::npos && typeText.find(')') != std::string::npos)
    {
        const std::string scale = TrimmedTypeText(Between(typeText, comma, ')'));
        if (scale.empty())
        {
            RaiseInvalidType(typeText);
        }
        return ReadNumber(scale);
    }
    const std::string name = TrimmedTypeText(typeText.substr(0, typeText.find('(')));
    return name == "interval day to second" ? 6 : 0;
}

} // namespace ZorbelODBC
