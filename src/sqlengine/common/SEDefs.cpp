#include "sqlengine/common/SEDefs.h"

namespace Kelvra {
namespace SQLEngine {

#define KELVRA_SE_DEFINE_TEXT(name, text) const Support::kelvra_wstring name(text);
KELVRA_SE_WIDE_DEFINITIONS(KELVRA_SE_DEFINE_TEXT)
KELVRA_SE_NARROW_DEFINITIONS(KELVRA_SE_DEFINE_TEXT)
#undef KELVRA_SE_DEFINE_TEXT

const std::wstring SE_WHITESPACE(L" \r\f\n\t");

} // namespace SQLEngine
} // namespace Kelvra
