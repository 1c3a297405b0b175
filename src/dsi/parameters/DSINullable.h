#ifndef KELVRA_DSI_PARAMETERS_DSINULLABLE_H
#define KELVRA_DSI_PARAMETERS_DSINULLABLE_H

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// Whether a parameter or column admits NULL, numbered as ODBC's SQL_NO_NULLS,
/// SQL_NULLABLE and SQL_NULLABLE_UNKNOWN.
enum DSINullable : int16_t
{
    NULLABLE_NO_NULLS = 0,
    NULLABLE_NULLABLE = 1,
    NULLABLE_UNKNOWN = 2
};

} // namespace DSI
} // namespace Kelvra

#endif
