#ifndef KELVRA_SUPPORT_KELSQLTOCCONVERTER_H
#define KELVRA_SUPPORT_KELSQLTOCCONVERTER_H

#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/SingleRowConversionListener.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"

namespace Kelvra {
namespace Support {

/// The one single-value SQL-to-C converter: F is the functor of the pair (its
/// settings fixed when the converter was built), called directly for each value with
/// the captured capacity and a listener on the stack that keeps the last outcome.
/// Converting allocates nothing unless an outcome is posted.
template <typename F>
class KelSqlToCConverter : public ISqlToCConverter, private F
{
public:
    KelSqlToCConverter(const F& functor, long long capacity) : F(functor), m_length(capacity) {}

    ~KelSqlToCConverter() override {}

    /// A NULL value marks the target NULL and leaves everything else alone; any other
    /// value is converted into the application's buffer at the target's offset (or
    /// only measured when the target has no buffer), and the length stored.
    ConversionResult* Convert(SqlData& source, SqlCData& target) override
    {
        if (source.IsNull())
        {
            target.SetNull(true);
            return nullptr;
        }
        target.SetNull(false);
        long long lengthVariable = m_length;
        SingleRowConversionListener listener;
        std::uint8_t* const buffer = target.GetBuffer();
        void* const destination =
            (target.HasBuffer() && nullptr != buffer) ? static_cast<void*>(buffer + target.GetOffset()) : nullptr;
        F::operator()(source.GetBuffer(), static_cast<long long>(source.GetLength()), destination, lengthVariable,
                      listener);
        target.SetConvertedLength(lengthVariable);
        return listener.TakeResult().Detach();
    }

    /// The functor, for callers that run it themselves.
    const F& GetFunctor() const { return *this; }

    long long GetCapturedLength() const { return m_length; }

private:
    long long m_length;
};

} // namespace Support
} // namespace Kelvra

#endif
