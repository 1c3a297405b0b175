#include "support/conversions/ctosql/CharToSqlIntervalConversion.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/SqlIntervalRecords.h"
#include "support/conversions/sqltoc/CharToIntervalConversion.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"

#include <sqlext.h>

namespace Kelvra {
namespace Support {
namespace CharToIntervalTypesConversion {

namespace {

/// The fetch side reports lost lower fields and fraction digits as a warning, since
/// an application's buffer may round; here the loss is an interval field overflow in
/// the same direction (a negative interval's loss rounds up). Remembers that anything
/// came, so that no record is written for a value with a problem.
class IntervalParameterListener : public IConversionListener
{
public:
    explicit IntervalParameterListener(IConversionListener& next) : m_next(next), m_posted(false) {}
    void Post(const ConversionResult& result) override
    {
        m_posted = true;
        if (CONV_FRACTIONAL_TRUNCATION == result.GetConversionState())
        {
            m_next.Post(ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(
                CONV_TRUNCATION_ROUNDED_UP == result.GetFractionalTruncationSpecifier() ? CONV_OVERFLOW_TOO_SMALL
                                                                                        : CONV_OVERFLOW_TOO_LARGE));
            return;
        }
        m_next.Post(result);
    }
    bool HasPosted() const { return m_posted; }

private:
    IConversionListener& m_next;
    bool m_posted;
};

} // namespace

void ConvertTextToSqlInterval(TDWType sqlType, const char* text, unsigned long length, void* target,
                              long long& targetLength, short fractionPrecision, std::uint64_t leadingPrecision,
                              IConversionListener& listener, IntervalParserFacade& parser)
{
    targetLength = static_cast<long long>(SqlIntervalRecords::GetRecordSize(sqlType));
    IntervalParameterListener mapped(listener);
    SQL_INTERVAL_STRUCT value;
    long long ignored = 0;
    ConvertTextToCInterval(static_cast<TDWType>(sqlType - TDW_SQL_C_INTERVAL_OFFSET), text, length, &value, ignored,
                           fractionPrecision, leadingPrecision, mapped, parser);
    if (!mapped.HasPosted())
    {
        SqlIntervalRecords::Store(sqlType, value, target);
    }
}

void ConvertWideTextToSqlInterval(TDWType sqlType, const void* text, long long length, EncodingType encoding,
                                  void* target, long long& targetLength, short fractionPrecision,
                                  std::uint64_t leadingPrecision, IConversionListener& listener,
                                  IntervalParserFacade& parser)
{
    targetLength = static_cast<long long>(SqlIntervalRecords::GetRecordSize(sqlType));
    StringTypesConversion::NarrowedText narrow(text, length < 0 ? 0 : length, encoding);
    if (!narrow.IsValid())
    {
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }
    ConvertTextToSqlInterval(sqlType, narrow.GetText(), narrow.GetLength(), target, targetLength, fractionPrecision,
                             leadingPrecision, listener, parser);
}

} // namespace CharToIntervalTypesConversion
} // namespace Support
} // namespace Kelvra
