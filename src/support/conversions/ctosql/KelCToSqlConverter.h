#ifndef KELVRA_SUPPORT_KELCTOSQLCONVERTER_H
#define KELVRA_SUPPORT_KELCTOSQLCONVERTER_H

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ICToSqlConverter.h"
#include "support/conversions/SingleRowConversionListener.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlData.h"

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Kelvra {
namespace Support {

namespace KelCToSqlConverterDetail {

/// Whether F sizes its value from the source's length (TargetLengthFor) rather than
/// from its captured values alone (TargetLength).
template <typename F, typename = void>
struct SizesFromSource : std::false_type
{
};

template <typename F>
struct SizesFromSource<F, decltype(void(std::declval<const F&>().TargetLengthFor(0LL)))> : std::true_type
{
};

} // namespace KelCToSqlConverterDetail

/// The one single-value C-to-SQL converter: F is the functor of the pair, holding the
/// values its builder captured. F gives the size the SQL value takes before the call
/// (TargetLength, or TargetLengthFor the source's length when the size depends on it,
/// so that a column declared far wider than its values costs only what a value needs)
/// and converts one value through its call operator.
///
/// Converting allocates nothing unless an outcome is posted (and unless the SQL value
/// must grow its own buffer).
template <typename F>
class KelCToSqlConverter : public ICToSqlConverter, private F
{
public:
    template <typename... Args>
    explicit KelCToSqlConverter(Args&&... args) : F(std::forward<Args>(args)...)
    {
    }

    ~KelCToSqlConverter() override {}

    /// A NULL value marks the target NULL and touches nothing else. Any other value
    /// sizes the target, runs the functor on the application's bytes (at their
    /// offset) and stores the length it produced: -N counts as N, the four length
    /// markers as 0. The second sizing never grows the value past what the functor
    /// wrote, so the bytes written stay.
    ConversionResult* Convert(SqlCData& source, SqlData& target) override
    {
        if (source.IsNull())
        {
            target.SetNull(true);
            return nullptr;
        }
        target.SetNull(false);
        std::uint64_t wanted = 0;
        if constexpr (KelCToSqlConverterDetail::SizesFromSource<F>::value)
        {
            wanted = F::TargetLengthFor(source.GetInputLength());
        }
        else
        {
            wanted = F::TargetLength();
        }
        target.SetLength(static_cast<std::uint32_t>(
            wanted < static_cast<std::uint64_t>(MAX_SQL_VALUE_LENGTH) ? wanted
                                                                       : static_cast<std::uint64_t>(MAX_SQL_VALUE_LENGTH)));
        long long length = static_cast<long long>(target.GetLength());
        SingleRowConversionListener listener;
        const std::uint8_t* const bytes = source.GetBuffer();
        F::operator()((nullptr != bytes) ? static_cast<const void*>(bytes + source.GetOffset()) : nullptr,
                      source.GetInputLength(), target.GetBuffer(), length, listener);
        length = GetCToSqlValueLength(length);
        target.SetConvertedLength(length);
        target.SetLength(static_cast<std::uint32_t>(length));
        return listener.TakeResult().Detach();
    }

    /// The functor, for tests and for callers that run it themselves.
    const F& GetFunctor() const { return *this; }

private:
    KelCToSqlConverter(const KelCToSqlConverter&) = delete;
    KelCToSqlConverter& operator=(const KelCToSqlConverter&) = delete;
};

} // namespace Support
} // namespace Kelvra

#endif
