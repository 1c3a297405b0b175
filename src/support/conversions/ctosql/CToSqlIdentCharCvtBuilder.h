#ifndef KELVRA_SUPPORT_CTOSQLIDENTCHARCVTBUILDER_H
#define KELVRA_SUPPORT_CTOSQLIDENTCHARCVTBUILDER_H

#include "support/conversions/ICToSqlConverter.h"
#include "support/platform/AutoPtr.h"

namespace Kelvra {
namespace Support {

class SqlCTypeMetadata;
class SqlTypeMetadata;

/// The builder of the twelve cells from application text (SQL_C_CHAR, SQL_C_WCHAR) into
/// character columns: a byte copy when the two encodings are the same (by the width
/// of their code units), a re-encoding converter otherwise.
AutoPtr<ICToSqlConverter> CToSqlIdentCharCvtBuilder(const SqlCTypeMetadata& cMeta,
                                                    const SqlTypeMetadata& sqlMeta);

} // namespace Support
} // namespace Kelvra

#endif
