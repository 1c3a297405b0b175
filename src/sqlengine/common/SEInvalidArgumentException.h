#ifndef KELVRA_SQLENGINE_SEINVALIDARGUMENTEXCEPTION_H
#define KELVRA_SQLENGINE_SEINVALIDARGUMENTEXCEPTION_H

#include "support/exceptions/InvalidArgumentException.h"

namespace Kelvra {
namespace SQLEngine {

/// An argument the engine cannot take (a null node, a node of an unexpected
/// type): HY000 in the support component, with the reporting file and line.
class SEInvalidArgumentException : public Support::InvalidArgumentException
{
public:
    SEInvalidArgumentException(const Support::kelvra_wstring& key, const std::vector<Support::kelvra_wstring>& params);
    ~SEInvalidArgumentException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
