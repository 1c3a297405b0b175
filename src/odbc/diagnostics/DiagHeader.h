#ifndef KELVRA_ODBC_DIAGNOSTICS_DIAGHEADER_H
#define KELVRA_ODBC_DIAGNOSTICS_DIAGHEADER_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The header fields of a handle's diagnostic area that describe the last
/// result: SQL_DIAG_ROW_COUNT, SQL_DIAG_CURSOR_ROW_COUNT, SQL_DIAG_DYNAMIC_FUNCTION
/// and SQL_DIAG_DYNAMIC_FUNCTION_CODE.
class DiagHeader
{
public:
    /// Both counts 0, the unknown statement's text and code.
    DiagHeader();

    void Reset();

    int64_t m_rowCount;
    int64_t m_cursorRowCount;
    Support::kelvra_wstring m_dynamicFunction;
    /// The DSI's 16-bit code, sign-extended.
    int32_t m_dynamicFunctionCode;
};

} // namespace ODBC
} // namespace Kelvra

#endif
