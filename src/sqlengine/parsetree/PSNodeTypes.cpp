/*
 * Defines the name constants, by hand for the node classes and from the shared list for the
 * non-terminal types. The header has to come first: a const object at namespace scope is private
 * to its source file unless an extern declaration precedes it.
 */
#include "sqlengine/parsetree/PSNodeTypes.h"

namespace Kelvra {
namespace SQLEngine {

const Support::kelvra_wstring PS_DT_IDENTIFIER_STR(L"PS_DT_IDENTIFIER");
const Support::kelvra_wstring PS_DT_NULL_STR(L"PS_DT_NULL");
const Support::kelvra_wstring PS_DT_FLAG_STR(L"PS_DT_FLAG");
const Support::kelvra_wstring PS_DT_SCALARORAGGRFN_STR(L"PS_DT_SCALARORAGGRFN");
const Support::kelvra_wstring PS_DT_LITERAL_STR(L"PS_DT_LITERAL");
const Support::kelvra_wstring PS_DT_PARAMETER_STR(L"PS_DT_PARAMETER");
const Support::kelvra_wstring PS_DT_INTERVAL_LITERAL_STR(L"PS_DT_INTERVAL_LITERAL");
const Support::kelvra_wstring PS_DT_INTERVAL_DATATYPE_STR(L"PS_DT_INTERVAL_DATATYPE");

// Token pasting builds the identifier: the PS_NT_AND row defines PS_NT_AND_STR.
#define KELVRA_PS_NT_DEFINE_NAME(type, value, name) const Support::kelvra_wstring type##_STR(name);
KELVRA_PS_NON_TERMINAL_TYPES(KELVRA_PS_NT_DEFINE_NAME)
#undef KELVRA_PS_NT_DEFINE_NAME
const Support::kelvra_wstring PS_NT_INVALID_STR(L"PS_NT_INVALID");

} // namespace SQLEngine
} // namespace Kelvra
