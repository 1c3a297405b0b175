#ifndef KELVRA_TESTS_RECORDINGCONVERSIONLISTENER_H
#define KELVRA_TESTS_RECORDINGCONVERSIONLISTENER_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

/// Keeps every outcome posted, so a test can check each one and their number.
class RecordingConversionListener : public IConversionListener
{
public:
    void Post(const ConversionResult& result) override { m_posts.push_back(&result); }

    size_t Count() const { return m_posts.size(); }
    const ConversionResult* Last() const { return m_posts.empty() ? nullptr : m_posts.back(); }
    void Clear() { m_posts.clear(); }

private:
    std::vector<const ConversionResult*> m_posts;
};

/// The outcomes the tables name: "" for none, else a short code with its direction.
inline std::string Describe(const ConversionResult* result)
{
    if (nullptr == result)
    {
        return "";
    }
    switch (result->GetConversionState())
    {
    case CONV_NUMERIC_OUT_OF_RANGE:
        return "22003/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_INTERVAL_FIELD_OVERFLOW:
        return "22015/" + std::to_string(result->GetOverflowSpecifier());
    case CONV_FRACTIONAL_TRUNCATION:
        return "01S07/" + std::to_string(result->GetFractionalTruncationSpecifier());
    case CONV_STRING_TRUNCATION:
        return "01004";
    case CONV_DATETIME_FIELD_OVERFLOW:
        return "22008";
    default:
        return "state " + std::to_string(result->GetConversionState());
    }
}

/// Wide text as bytes of the given unit width and order, for comparisons.
inline std::string WideBytes(const std::string& text, int unit, bool bigEndian, bool terminate)
{
    std::string out;
    const std::string withEnd = terminate ? text + std::string(1, '\0') : text;
    for (char c : withEnd)
    {
        std::string codeUnit(static_cast<size_t>(unit), '\0');
        codeUnit[bigEndian ? unit - 1 : 0] = c;
        out += codeUnit;
    }
    return out;
}

} // namespace Support
} // namespace Kelvra

#endif
