#include "zorbel/storage/oracle/RestResponse.h"

#include <strings.h>

namespace RestAction {

const std::string* Response::Header(const std::string& name) const
{
    for (const auto& header : headers)
    {
        if (strcasecmp(header.first.c_str(), name.c_str()) == 0)
        {
            return &header.second;
        }
    }
    return nullptr;
}

} // namespace RestAction
