#ifndef KELVRA_SQLENGINE_PSERRORINFO_H
#define KELVRA_SQLENGINE_PSERRORINFO_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <vector>

namespace Kelvra {
namespace SQLEngine {

/// The error record of one parse: whether an error was reported, and either a
/// message key with its parameters or the parser's message text, with the error
/// position (a 1-based byte column of the UTF-8 statement).
class PSErrorInfo
{
public:
    PSErrorInfo() : m_error(false), m_hasMessageText(false), m_position(0) {}

    bool m_error;
    Support::kelvra_wstring m_messageKey;
    std::vector<Support::kelvra_wstring> m_messageParams;
    bool m_hasMessageText;
    Support::kelvra_wstring m_messageText;
    int32_t m_position;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
