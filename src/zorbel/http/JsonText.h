#ifndef ZORBEL_HTTP_JSONTEXT_H
#define ZORBEL_HTTP_JSONTEXT_H

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace zorbel {

/// Reads the JSON of the service's replies (and the stores' JSON listings)
/// without recursion on the process stack, and refuses nesting deeper than
/// MAX_DEPTH, so that a reply can neither overflow the stack of the thread
/// that reads it nor hand a deep document to code that walks it recursively
/// (serialising an error member for a message, say).
class JsonText
{
public:
    /// Deeper than any reply of the service or a store has a reason to be.
    static const unsigned MAX_DEPTH = 256;

    enum Outcome
    {
        PARSED,
        NOT_JSON,
        TOO_DEEP
    };

    /// Parses the whole text as one JSON value into the document (UTF-8, no
    /// comments). On failure the document is null.
    static Outcome Parse(const char* text, size_t length, rapidjson::Document& document);
    static Outcome Parse(const std::string& text, rapidjson::Document& document)
    {
        return Parse(text.data(), text.size(), document);
    }
    /// Parse, without copying the strings: their escapes are decoded within
    /// the text itself, and the document's strings and names point into it.
    /// The text must outlive the document and stay unchanged while the
    /// document is read; afterwards it no longer holds the JSON it held. Takes
    /// and refuses what Parse does.
    static Outcome ParseInPlace(std::string& text, rapidjson::Document& document);

    /// Raises "ZReplyTooDeep" (HY000) with the excerpt of the reply for
    /// TOO_DEEP; returns for the other outcomes.
    static void RaiseIfTooDeep(Outcome outcome, const std::string& excerpt);
};

} // namespace zorbel

#endif
