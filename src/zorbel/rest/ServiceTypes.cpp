#include "zorbel/rest/ServiceTypes.h"

#include <sqlext.h>

namespace ZorbelODBC {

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

} // namespace ZorbelODBC
