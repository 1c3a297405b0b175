#ifndef KELVRA_SQLENGINE_SEINVALIDPARSETREEEXCEPTION_H
#define KELVRA_SQLENGINE_SEINVALIDPARSETREEEXCEPTION_H

#include "sqlengine/common/SESqlEngineException.h"

namespace Kelvra {
namespace SQLEngine {

/// The message key of a malformed tree, "InvalidParseTree".
extern const Support::kelvra_wstring SE_EK_INVALID_PT;

/// A tree whose shape is not what a generator or checker expects (HY000,
/// component 4), with the reporting file and line.
class SEInvalidParseTreeException : public SESqlEngineException
{
public:
    SEInvalidParseTreeException(const Support::kelvra_wstring& key, const std::vector<Support::kelvra_wstring>& params);
    ~SEInvalidParseTreeException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
