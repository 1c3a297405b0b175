#ifndef ZORBEL_STORAGE_STOREXML_H
#define ZORBEL_STORAGE_STOREXML_H

#include <functional>
#include <string>

namespace zorbel {

/// Reads the small XML documents of object stores (listings, error replies)
/// with expat: each element's path from the root ("ListBucketResult/Contents/Key")
/// and its own text are handed to the caller when the element ends, in
/// document order. No DTD or entity of the document is ever expanded.
class StoreXml
{
public:
    typedef std::function<void(const std::string& path, const std::string& text)> ElementHandler;

    /// False, with expat's description in `problem`, for text that is not
    /// one well-formed document; also (with what is wrong) for a document
    /// whose root element is not `root` (when one is given), or whose
    /// elements nest deeper than a store's replies do.
    static bool Parse(const std::string& document, const ElementHandler& onElement, std::string& problem,
                      const char* root = nullptr);

    /// The text of the first element at the path ("Error/Code"); empty when
    /// the document has none or does not parse.
    static std::string FirstText(const std::string& document, const std::string& path);
};

} // namespace zorbel

#endif
