#ifndef ZORBEL_REST_COMMANDROWS_H
#define ZORBEL_REST_COMMANDROWS_H

#include <string>
#include <vector>

namespace zorbel {

/// Where the final status of a command says its rows are: inline, as text
/// (one row a line), or in result files at the locations (the file, then its
/// directory).
struct CommandRows
{
    bool m_inline = false;
    /// The inline rows, without the trailer of rows the service cut.
    std::string m_inlineText;
    /// The service cut the inline rows short ("Results are limited by").
    bool m_truncated = false;
    std::vector<std::string> m_locations;
};

} // namespace zorbel

#endif
