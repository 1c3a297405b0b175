#ifndef ZORBEL_REST_SERVICETYPES_H
#define ZORBEL_REST_SERVICETYPES_H

#include <cstdint>
#include <string>

namespace ZorbelODBC {

/// The ODBC SQL type of a service type name, compared exactly (case counts),
/// in this order: int/integer/int(11) INTEGER; float/real REAL; double DOUBLE;
/// bigint/bigint(20) BIGINT; boolean BIT; timestamp TYPE_TIMESTAMP (ODBC 3) or
/// TIMESTAMP; any name starting "decimal" DECIMAL; date DATE; time TIME;
/// varbinary/binary VARBINARY; the two interval types; VARCHAR for every
/// other name.
int16_t GetSqlDataType(const std::string& typeName, bool isOdbc3);

/// The precision of a service type text: the number before "," or ")" inside
/// its parentheses; bare "decimal" 10, the two interval types 2, others 0.
/// Empty numbers raise "ZInvalidDataTypeError" with the text.
int16_t getPrecision(const std::string& typeText);
/// The scale of a service type text: the number between "," and ")"; bare
/// "interval day to second" 6, anything else 0.
int16_t getScale(const std::string& typeText);

} // namespace ZorbelODBC

#endif
