#ifndef KELVRA_TOOLS_SPLIT_H
#define KELVRA_TOOLS_SPLIT_H

#include <string>
#include <vector>

/// Appends every non-empty run of `text` free of the delimiter characters.
void Split(const std::string& text, std::vector<std::string>& fields, const std::string& delimiters);

#endif
