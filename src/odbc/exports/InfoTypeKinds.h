#ifndef KELVRA_ODBC_EXPORTS_INFOTYPEKINDS_H
#define KELVRA_ODBC_EXPORTS_INFOTYPEKINDS_H

#include "support/settings/AttributeData.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The kind of each SQLGetInfo value: the wide-string kind marks the answers
/// that are text, the other kinds how wide a numeric answer is. It knows the
/// types 0 to 173, 10000 to 10005 and 10021 to 10025.
class InfoTypeKinds
{
public:
    /// An unknown type is HY096 "InvalidGetInfoField".
    static Support::AttributeType GetInfoSqlType(uint16_t infoType);
};

} // namespace ODBC
} // namespace Kelvra

#endif
