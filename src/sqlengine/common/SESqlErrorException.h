#ifndef KELVRA_SQLENGINE_SESQLERROREXCEPTION_H
#define KELVRA_SQLENGINE_SESQLERROREXCEPTION_H

#include "sqlengine/common/SESqlEngineException.h"
#include "sqlengine/common/SESqlError.h"

namespace Kelvra {
namespace SQLEngine {

/// An error in the user's SQL: state, key, row and column from an SESqlError
/// (component 4); built from a bare key it is HY000 without position.
class SESqlErrorException : public SESqlEngineException
{
public:
    explicit SESqlErrorException(const SESqlError& error);
    SESqlErrorException(const SESqlError& error, const std::vector<Support::kelvra_wstring>& params);
    explicit SESqlErrorException(const Support::kelvra_wstring& key);
    SESqlErrorException(const Support::kelvra_wstring& key, const std::vector<Support::kelvra_wstring>& params);
    ~SESqlErrorException() override;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
