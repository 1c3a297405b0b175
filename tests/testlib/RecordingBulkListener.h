#ifndef KELVRA_TESTLIB_RECORDINGBULKLISTENER_H
#define KELVRA_TESTLIB_RECORDINGBULKLISTENER_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IBulkConversionListener.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A bulk listener that keeps a copy of every posted result under the row counter's
/// value when it was posted, for tests of the bulk converters.
class RecordingBulkListener : public Support::IBulkConversionListener
{
public:
    void Post(const Support::ConversionResult& result) override { m_posts[m_row].push_back(result); }
    std::uint64_t* GetRowNumberSource() const override
    {
        ++m_counterRequests;
        return &m_row;
    }
    void RegisterRowNumberSource(std::uint64_t& source) override { m_row = source; }
    void Reset() override { m_posts.clear(); }

    /// The results posted for a row, in order.
    const std::vector<Support::ConversionResult>& PostsOf(std::uint64_t row) const
    {
        static const std::vector<Support::ConversionResult> none;
        const auto found = m_posts.find(row);
        return found == m_posts.end() ? none : found->second;
    }

    std::map<std::uint64_t, std::vector<Support::ConversionResult>> m_posts;
    mutable std::uint64_t m_row = 1;
    mutable int m_counterRequests = 0;
};

} // namespace Testing
} // namespace Kelvra

#endif
