#ifndef KELVRA_SUPPORT_CHARSOURCECTOSQLFUNCTORS_H
#define KELVRA_SUPPORT_CHARSOURCECTOSQLFUNCTORS_H

// The C-to-SQL functors whose source is application text (SQL_C_CHAR, SQL_C_WCHAR)
// and whose target is not a character column: the text is read as a literal of the
// target type. Wide text is first narrowed to 8 bits; a character above U+00FF makes
// it an invalid character value. Included only by the translation unit that fills
// these cells.

#include "support/conversions/ConversionFunctors.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ctosql/CToSqlFunctorMacros.h"
#include "support/conversions/ctosql/CharSourceCToSqlReaders.h"
#include "support/conversions/ctosql/CharToSqlIntervalConversion.h"
#include "support/conversions/ctosql/KelCToSqlDefaultBuilder.h"
#include "support/conversions/ctosql/SqlIntervalRecords.h"
#include "support/conversions/sqltoc/StringTypesConversion.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWDate.h"
#include "support/types/TDWExactNumericType.h"
#include "support/types/TDWGuid.h"
#include "support/types/TDWTime.h"
#include "support/types/TDWTimestamp.h"
#include "support/types/intervalparser/IntervalParserFacade.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace Kelvra {
namespace Support {
namespace CToSqlFunctorBodies {

constexpr bool IsWideSource(TDWType c)
{
    return TDW_SQL_C_WCHAR == c;
}

/// Hands the application's text to a reader: as it is for SQL_C_CHAR, narrowed from
/// the application's wide encoding for SQL_C_WCHAR.
template <bool Wide>
struct TextSource;

template <>
struct TextSource<false>
{
    explicit TextSource(const SqlCTypeMetadata&) {}

    template <typename R>
    void WithText(const void* source, long long sourceLength, IConversionListener&, R read) const
    {
        read(static_cast<const char*>(source), static_cast<unsigned long>(sourceLength < 0 ? 0 : sourceLength));
    }
};

template <>
struct TextSource<true>
{
    explicit TextSource(const SqlCTypeMetadata& c) : m_encoding(c.GetEncoding()) {}

    template <typename R>
    void WithText(const void* source, long long sourceLength, IConversionListener& listener, R read) const
    {
        StringTypesConversion::NarrowedText narrow(source, sourceLength < 0 ? 0 : sourceLength, m_encoding);
        if (!narrow.IsValid())
        {
            listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
            return;
        }
        read(narrow.GetText(), narrow.GetLength());
    }

    EncodingType m_encoding;
};

/// The integer type stored for an SQL integer type number.
template <TDWType S>
struct SqlIntegerOf;
template <>
struct SqlIntegerOf<TDW_SQL_STINYINT>
{
    typedef signed char type;
};
template <>
struct SqlIntegerOf<TDW_SQL_UTINYINT>
{
    typedef unsigned char type;
};
template <>
struct SqlIntegerOf<TDW_SQL_SSMALLINT>
{
    typedef short type;
};
template <>
struct SqlIntegerOf<TDW_SQL_USMALLINT>
{
    typedef unsigned short type;
};
template <>
struct SqlIntegerOf<TDW_SQL_SINTEGER>
{
    typedef int type;
};
template <>
struct SqlIntegerOf<TDW_SQL_UINTEGER>
{
    typedef unsigned int type;
};
template <>
struct SqlIntegerOf<TDW_SQL_SBIGINT>
{
    typedef long long type;
};
template <>
struct SqlIntegerOf<TDW_SQL_UBIGINT>
{
    typedef unsigned long long type;
};

template <TDWType C, TDWType S>
struct TextToBit : TextSource<IsWideSource(C)>
{
    TextToBit(const SqlCTypeMetadata& c, const SqlTypeMetadata&) : TextSource<IsWideSource(C)>(c) {}
    std::uint64_t TargetLength() const { return 1; }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = 1;
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            unsigned char bit = 0;
            if (StringTypesConversion::ConvertCharToBit(text, static_cast<long long>(size), bit, listener))
            {
                *static_cast<unsigned char*>(target) = bit;
            }
        });
    }
};

template <TDWType C, TDWType S>
struct TextToInteger : TextSource<IsWideSource(C)>
{
    typedef typename SqlIntegerOf<S>::type Integer;
    TextToInteger(const SqlCTypeMetadata& c, const SqlTypeMetadata&) : TextSource<IsWideSource(C)>(c) {}
    std::uint64_t TargetLength() const { return sizeof(Integer); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(Integer));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            CharSourceCToSqlReaders::ConvertToInteger<Integer>(text, size, target, listener);
        });
    }
};

/// REAL takes a float, FLOAT and DOUBLE a double.
template <TDWType C, TDWType S>
struct TextToApprox : TextSource<IsWideSource(C)>
{
    static constexpr bool IS_DOUBLE = TDW_SQL_REAL != S;
    TextToApprox(const SqlCTypeMetadata& c, const SqlTypeMetadata&) : TextSource<IsWideSource(C)>(c) {}
    std::uint64_t TargetLength() const { return IS_DOUBLE ? 8 : 4; }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = IS_DOUBLE ? 8 : 4;
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            long long ignored = length;
            StringTypesConversion::ConvertCharToApproxNum(text, static_cast<long long>(size), target, ignored,
                                                          listener, IS_DOUBLE);
        });
    }
};

template <TDWType C, TDWType S>
struct TextToNumeric : TextSource<IsWideSource(C)>
{
    TextToNumeric(const SqlCTypeMetadata& c, const SqlTypeMetadata& s)
        : TextSource<IsWideSource(C)>(c), m_precision(s.GetPrecision()), m_scale(s.GetScale())
    {
    }
    std::uint64_t TargetLength() const { return sizeof(TDWExactNumericType); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(TDWExactNumericType));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            CharSourceCToSqlReaders::ConvertToExactNumeric(text, size, target, m_precision, m_scale, listener);
        });
    }
    std::int16_t m_precision;
    std::int16_t m_scale;
};

template <TDWType C, TDWType S>
struct TextToDate : TextSource<IsWideSource(C)>
{
    TextToDate(const SqlCTypeMetadata& c, const SqlTypeMetadata&) : TextSource<IsWideSource(C)>(c) {}
    std::uint64_t TargetLength() const { return sizeof(TDWDate); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(TDWDate));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            CharSourceCToSqlReaders::ConvertToDate(text, size, target, listener);
        });
    }
};

/// TIME and TIMESTAMP keep the column's fractional-seconds precision.
template <TDWType C, TDWType S>
struct TextToTime : TextSource<IsWideSource(C)>
{
    static constexpr bool IS_TIMESTAMP = TDW_SQL_TYPE_TIMESTAMP == S;
    TextToTime(const SqlCTypeMetadata& c, const SqlTypeMetadata& s)
        : TextSource<IsWideSource(C)>(c), m_precision(s.GetPrecision())
    {
    }
    std::uint64_t TargetLength() const { return IS_TIMESTAMP ? sizeof(TDWTimestamp) : sizeof(TDWTime); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(TargetLength());
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            if (IS_TIMESTAMP)
            {
                CharSourceCToSqlReaders::ConvertToTimestamp(text, size, target, m_precision, listener);
            }
            else
            {
                CharSourceCToSqlReaders::ConvertToTime(text, size, target, m_precision, listener);
            }
        });
    }
    std::int16_t m_precision;
};

template <TDWType C, TDWType S>
struct TextToGuid : TextSource<IsWideSource(C)>
{
    TextToGuid(const SqlCTypeMetadata& c, const SqlTypeMetadata&) : TextSource<IsWideSource(C)>(c) {}
    std::uint64_t TargetLength() const { return sizeof(TDWGuid); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        length = static_cast<long long>(sizeof(TDWGuid));
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            CharSourceCToSqlReaders::ConvertToGuid(text, size, target, listener);
        });
    }
};

/// Hexadecimal text into BINARY, VARBINARY and LONGVARBINARY, within the column's
/// length in bytes.
template <TDWType C, TDWType S>
struct TextToBinary : TextSource<IsWideSource(C)>
{
    TextToBinary(const SqlCTypeMetadata& c, const SqlTypeMetadata& s)
        : TextSource<IsWideSource(C)>(c),
          m_capacity(c.HasFixedCapacity() ? static_cast<long long>(c.GetFixedCapacity())
                                            : static_cast<long long>(c.GetOctetLength())),
          m_length(s.GetLengthOrIntervalPrecision())
    {
    }
    std::uint64_t TargetLength() const { return m_length; }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        this->WithText(source, sourceLength, listener, [&](const char* text, unsigned long size) {
            CharSourceCToSqlReaders::ConvertHexaStringToBinary(text, size, target, length, false, listener);
        });
    }
    long long m_capacity;
    std::uint64_t m_length;
};

/// Interval text into the thirteen interval types. Each converter owns one literal
/// parser, made by its builder and reused for every value.
template <TDWType C, TDWType S>
struct TextToInterval
{
    static constexpr bool HAS_SECONDS = TDW_SQL_INTERVAL_DAY_TO_SECOND == S || TDW_SQL_INTERVAL_HOUR_TO_SECOND == S ||
                                        TDW_SQL_INTERVAL_MINUTE_TO_SECOND == S || TDW_SQL_INTERVAL_SECOND == S;
    TextToInterval(const SqlCTypeMetadata& c, const SqlTypeMetadata& s)
        : m_encoding(c.GetEncoding()), m_precision(HAS_SECONDS ? s.GetPrecision() : 0),
          m_leadingPrecision(s.GetLengthOrIntervalPrecision()), m_parser(new IntervalParserFacade())
    {
    }
    std::uint64_t TargetLength() const { return SqlIntervalRecords::GetRecordSize(S); }
    void Run(const void* source, long long sourceLength, void* target, long long& length,
             IConversionListener& listener) const
    {
        if (IsWideSource(C))
        {
            CharToIntervalTypesConversion::ConvertWCharToSqlInterval<S>(source, sourceLength, m_encoding, target,
                                                                        length, m_precision, m_leadingPrecision,
                                                                        listener, *m_parser);
            return;
        }
        const char* text = static_cast<const char*>(source);
        const unsigned long size = static_cast<unsigned long>(sourceLength < 0 ? 0 : sourceLength);
        if (HAS_SECONDS)
        {
            CharToIntervalTypesConversion::ConvertToSqlIntervalSeconds<S>(text, size, target, length, m_precision,
                                                                          m_leadingPrecision, listener, *m_parser);
        }
        else
        {
            CharToIntervalTypesConversion::ConvertToSqlInterval<S>(text, size, target, length, m_leadingPrecision,
                                                                   listener, *m_parser);
        }
    }
    EncodingType m_encoding;
    std::int16_t m_precision;
    std::uint64_t m_leadingPrecision;
    std::unique_ptr<IntervalParserFacade> m_parser;
};

} // namespace CToSqlFunctorBodies

// ---- The pairs, declared once ----------------------------------------------------

/// X(C, S, SHAPE, BODY) for every non-character target of a text source C.
#define KELVRA_CTOSQL_CHAR_VALUE_TARGETS(X, C)                                                              \
    X(C, TDW_SQL_BIT, BASE, TextToBit)                                                                      \
    X(C, TDW_SQL_BINARY, PLAIN, TextToBinary)                                                               \
    X(C, TDW_SQL_VARBINARY, PLAIN, TextToBinary)                                                            \
    X(C, TDW_SQL_LONGVARBINARY, PLAIN, TextToBinary)                                                        \
    X(C, TDW_SQL_NUMERIC, BASE, TextToNumeric)                                                              \
    X(C, TDW_SQL_DECIMAL, BASE, TextToNumeric)                                                              \
    X(C, TDW_SQL_STINYINT, BASE, TextToInteger)                                                             \
    X(C, TDW_SQL_UTINYINT, BASE, TextToInteger)                                                             \
    X(C, TDW_SQL_SSMALLINT, BASE, TextToInteger)                                                            \
    X(C, TDW_SQL_USMALLINT, BASE, TextToInteger)                                                            \
    X(C, TDW_SQL_SINTEGER, BASE, TextToInteger)                                                             \
    X(C, TDW_SQL_UINTEGER, BASE, TextToInteger)                                                             \
    X(C, TDW_SQL_SBIGINT, BASE, TextToInteger)                                                              \
    X(C, TDW_SQL_UBIGINT, BASE, TextToInteger)                                                              \
    X(C, TDW_SQL_REAL, BASE, TextToApprox)                                                                  \
    X(C, TDW_SQL_FLOAT, BASE, TextToApprox)                                                                 \
    X(C, TDW_SQL_DOUBLE, BASE, TextToApprox)                                                                \
    X(C, TDW_SQL_TYPE_DATE, BASE, TextToDate)                                                               \
    X(C, TDW_SQL_TYPE_TIME, BASE, TextToTime)                                                               \
    X(C, TDW_SQL_TYPE_TIMESTAMP, BASE, TextToTime)                                                          \
    X(C, TDW_SQL_INTERVAL_DAY, PLAIN, TextToInterval)                                                       \
    X(C, TDW_SQL_INTERVAL_DAY_TO_HOUR, PLAIN, TextToInterval)                                               \
    X(C, TDW_SQL_INTERVAL_DAY_TO_MINUTE, PLAIN, TextToInterval)                                             \
    X(C, TDW_SQL_INTERVAL_DAY_TO_SECOND, PLAIN, TextToInterval)                                             \
    X(C, TDW_SQL_INTERVAL_HOUR, PLAIN, TextToInterval)                                                      \
    X(C, TDW_SQL_INTERVAL_HOUR_TO_MINUTE, PLAIN, TextToInterval)                                            \
    X(C, TDW_SQL_INTERVAL_HOUR_TO_SECOND, PLAIN, TextToInterval)                                            \
    X(C, TDW_SQL_INTERVAL_MINUTE, PLAIN, TextToInterval)                                                    \
    X(C, TDW_SQL_INTERVAL_MINUTE_TO_SECOND, PLAIN, TextToInterval)                                          \
    X(C, TDW_SQL_INTERVAL_MONTH, PLAIN, TextToInterval)                                                     \
    X(C, TDW_SQL_INTERVAL_SECOND, PLAIN, TextToInterval)                                                    \
    X(C, TDW_SQL_INTERVAL_YEAR, PLAIN, TextToInterval)                                                      \
    X(C, TDW_SQL_INTERVAL_YEAR_TO_MONTH, PLAIN, TextToInterval)                                             \
    X(C, TDW_SQL_GUID, BASE, TextToGuid)

/// X(C, S) for the six character targets, which share CToSqlIdentCharCvtBuilder.
#define KELVRA_CTOSQL_CHAR_TEXT_TARGETS(X, C)                                                               \
    X(C, TDW_SQL_CHAR) X(C, TDW_SQL_VARCHAR) X(C, TDW_SQL_LONGVARCHAR) X(C, TDW_SQL_WCHAR)                   \
    X(C, TDW_SQL_WVARCHAR) X(C, TDW_SQL_WLONGVARCHAR)

#define KELVRA_CTOSQL_CHAR_SOURCES(X, LIST) LIST(X, TDW_SQL_C_CHAR) LIST(X, TDW_SQL_C_WCHAR)

#define KELVRA_CTOSQL_CHAR_FUNCTOR(C, S, SHAPE, BODY) KELVRA_CTOSQL_DEFINE_##SHAPE(C, S, CToSqlFunctorBodies::BODY<C, S>)
KELVRA_CTOSQL_CHAR_SOURCES(KELVRA_CTOSQL_CHAR_FUNCTOR, KELVRA_CTOSQL_CHAR_VALUE_TARGETS)
#undef KELVRA_CTOSQL_CHAR_FUNCTOR

/// Enters every pair of the two text rows into the C-to-SQL table: the value targets
/// with their default builders, the character targets with `textBuilder`.
template <typename Table, typename TextBuilder>
void RegisterCharSourceCToSqlPairs(Table table, TextBuilder textBuilder)
{
#define KELVRA_CTOSQL_CHAR_REGISTER(C, S, SHAPE, BODY) table[C][S] = &KelCToSqlDefaultBuilder<C, S>::Builder;
#define KELVRA_CTOSQL_CHAR_REGISTER_TEXT(C, S) table[C][S] = textBuilder;
    KELVRA_CTOSQL_CHAR_SOURCES(KELVRA_CTOSQL_CHAR_REGISTER, KELVRA_CTOSQL_CHAR_VALUE_TARGETS)
    KELVRA_CTOSQL_CHAR_SOURCES(KELVRA_CTOSQL_CHAR_REGISTER_TEXT, KELVRA_CTOSQL_CHAR_TEXT_TARGETS)
#undef KELVRA_CTOSQL_CHAR_REGISTER
#undef KELVRA_CTOSQL_CHAR_REGISTER_TEXT
}

} // namespace Support
} // namespace Kelvra

#endif
