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

} // namespace ZorbelODBC

#endif
