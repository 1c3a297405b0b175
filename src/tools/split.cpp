/*
 * Walks the text from one field's start to the next, so leading, trailing and repeated delimiters
 * yield no empty fields; what `fields` already holds stays.
 */
#include "tools/split.h"

void Split(const std::string& text, std::vector<std::string>& fields, const std::string& delimiters)
{
    std::string::size_type start = text.find_first_not_of(delimiters);
    while (start != std::string::npos)
    {
        std::string::size_type end = text.find_first_of(delimiters, start);
        fields.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}
