#include "zorbel/storage/oracle/RestResponse.h"

#include "support/text/StringUtilities.h"

namespace RestAction {

const std::string* Response::Header(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (Kelvra::Support::IsEqualCI(header.first, name))
        {
            return &header.second;
        }
    }
    return nullptr;
}

} // namespace RestAction
