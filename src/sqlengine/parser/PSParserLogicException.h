#ifndef KELVRA_SQLENGINE_PSPARSERLOGICEXCEPTION_H
#define KELVRA_SQLENGINE_PSPARSERLOGICEXCEPTION_H

#include "sqlengine/common/SESqlEngineException.h"

namespace Kelvra {
namespace SQLEngine {

/// A parse that could not run or stopped without a reported error ("LexerScannerInitFail",
/// "UknownParsingFailure"): HY000 without position.
class PSParserLogicException : public SESqlEngineException
{
public:
    explicit PSParserLogicException(const Support::kelvra_wstring& key);
    PSParserLogicException(const Support::kelvra_wstring& key, const std::vector<Support::kelvra_wstring>& params);
    ~PSParserLogicException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
