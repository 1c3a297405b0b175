#ifndef ZORBEL_REST_RESULTCOLUMN_H
#define ZORBEL_REST_RESULTCOLUMN_H

#include <string>

namespace zorbel {

/// One column of a command's result as its query log names it: the name and
/// the service's whole type text (decimal(12,2) keeps its precision and scale).
struct ResultColumn
{
    std::string m_name;
    std::string m_type;
};

} // namespace zorbel

#endif
