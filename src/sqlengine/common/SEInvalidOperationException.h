#ifndef KELVRA_SQLENGINE_SEINVALIDOPERATIONEXCEPTION_H
#define KELVRA_SQLENGINE_SEINVALIDOPERATIONEXCEPTION_H

#include "support/exceptions/InvalidOperationException.h"

namespace Kelvra {
namespace SQLEngine {

/// A call made where it is not allowed: HY000 in the support component, with
/// the operation's name, the reporting file and line.
class SEInvalidOperationException : public Support::InvalidOperationException
{
public:
    SEInvalidOperationException(const Support::kelvra_wstring& key, const std::vector<Support::kelvra_wstring>& params);
    ~SEInvalidOperationException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
