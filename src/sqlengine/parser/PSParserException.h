#ifndef KELVRA_SQLENGINE_PSPARSEREXCEPTION_H
#define KELVRA_SQLENGINE_PSPARSEREXCEPTION_H

#include "sqlengine/parser/PSErrorInfo.h"
#include "sqlengine/common/SESqlEngineException.h"

namespace Kelvra {
namespace SQLEngine {

/// A statement the parser refused, with a copy of the parse's error record.
/// Without parameters HY000; with them 42000 (a syntax error: the parser's
/// message and the statement marked at the error).
class PSParserException : public SESqlEngineException
{
public:
    PSParserException(const PSErrorInfo& errorInfo, const Support::kelvra_wstring& key);
    PSParserException(const PSErrorInfo& errorInfo, const Support::kelvra_wstring& key,
                      const std::vector<Support::kelvra_wstring>& params);
    ~PSParserException() override;

    const PSErrorInfo& GetErrorInfo() const { return m_errorInfo; }

private:
    PSErrorInfo m_errorInfo;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
