#include "sqlengine/common/PSSqlSyntax.h"

namespace Kelvra {
namespace SQLEngine {

#define KELVRA_PS_DEFINE_SYNTAX(name, text) const Support::kelvra_wstring name(text);
KELVRA_PS_SQL_SYNTAX(KELVRA_PS_DEFINE_SYNTAX)
#undef KELVRA_PS_DEFINE_SYNTAX

} // namespace SQLEngine
} // namespace Kelvra
