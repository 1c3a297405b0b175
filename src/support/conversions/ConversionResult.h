#ifndef KELVRA_SUPPORT_CONVERSIONRESULT_H
#define KELVRA_SUPPORT_CONVERSIONRESULT_H

#include "support/exceptions/SQLState.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

class IWarningListener;

/// The outcome kind of a value conversion.
enum TypeConversionState : std::int32_t
{
    CONV_LOGIC_ERROR = 0,
    CONV_INVALID_DATETIME_FORMAT = 1,
    CONV_INVALID_DATETIME_VALUE = 2,
    CONV_DATETIME_FIELD_OVERFLOW = 3,
    CONV_INVALID_DATA = 4,
    CONV_NUMERIC_OUT_OF_RANGE = 5,
    CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION = 6,
    CONV_STRING_TRUNCATION = 7,
    CONV_STRING_TRUNCATION_ERR = 8,
    CONV_FRACTIONAL_TRUNCATION = 9,
    CONV_INTERVAL_FIELD_OVERFLOW = 10,
    CONV_INVALID_CHAR_VAL_FOR_CAST = 11,
    CONV_OUT_OF_MEMORY = 12,
    CONV_INDICATOR_VAR_NOT_SUPPLIED = 13,
    CONV_RETRIEVAL_ERROR = 14,
    CONV_CUSTOM_SQLSTATE = 15
};

/// The direction of a numeric or interval overflow.
enum TypeConversionOverflowSpecifier : std::int32_t
{
    CONV_OVERFLOW_TOO_LARGE = 0,
    CONV_OVERFLOW_TOO_SMALL = 1,
    CONV_OVERFLOW_INVALID = 2
};

/// The direction in which dropped fraction digits moved the value.
enum TypeConversionFractionalTruncationSpecifier : std::int32_t
{
    CONV_TRUNCATION_ROUNDED_UP = 0,
    CONV_TRUNCATION_ROUNDED_DOWN = 1,
    CONV_TRUNCATION_INVALID = 2
};

/// What a value conversion reports instead of throwing: the outcome kind, the message
/// key (or finished text), the direction of an overflow or truncation and, for special
/// cases, an explicit SQLSTATE. Check() later turns it into an ODBC warning or error.
///
/// The predefined results come twice: MAKE_X() returns a shared immutable result that
/// is never freed; X_CONV_RESULT() returns a new copy that the caller owns.
class ConversionResult
{
public:
    ConversionResult(const kelvra_wstring& messageKey, bool isPreformatted, std::int32_t componentId,
                     TypeConversionState state, std::uint64_t value);
    /// A result of kind CONV_CUSTOM_SQLSTATE with its own SQLSTATE.
    ConversionResult(const kelvra_wstring& messageKey, bool isPreformatted, std::int32_t componentId,
                     const SQLState& sqlState, std::uint64_t value);
    ConversionResult(const ConversionResult& other) = default;
    ConversionResult& operator=(const ConversionResult& other) = default;
    ~ConversionResult();

    /// Reports the result on the listener, or raises it. Returns true for an error
    /// (posted, or raised when throwOnError is set), false for a posted warning.
    /// Warnings are posted even when throwOnError is set; a retrieval error always
    /// raises. A column or row of 0 is reported as "Unknown".
    bool Check(IWarningListener& listener, std::int32_t columnNumber, std::int64_t rowNumber,
               bool throwOnError) const;

    const kelvra_wstring& GetMessageKey() const { return m_messageKey; }
    bool IsPreformatted() const { return m_isPreformatted; }
    std::int32_t GetComponentId() const { return m_componentId; }
    TypeConversionState GetConversionState() const { return m_state; }
    TypeConversionOverflowSpecifier GetOverflowSpecifier() const { return m_overflowSpecifier; }
    TypeConversionFractionalTruncationSpecifier GetFractionalTruncationSpecifier() const
    {
        return m_truncationSpecifier;
    }
    const SQLState& GetSQLState() const { return m_sqlState; }
    std::uint64_t GetValue() const { return m_value; }

    static const ConversionResult& MAKE_LOGIC_ERROR();
    static const ConversionResult& MAKE_INVALID_DATETIME_FORMAT();
    static const ConversionResult& MAKE_INVALID_DATETIME_VALUE();
    static const ConversionResult& MAKE_DATETIME_FIELD_OVERFLOW();
    static const ConversionResult& MAKE_INVALID_DATA();
    /// 0 too large, 1 too small, 2 no direction; anything else raises InvalidArgumentException.
    static const ConversionResult& MAKE_NUMERIC_OUT_OF_RANGE(std::int32_t overflowInfo);
    static const ConversionResult& MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
    static const ConversionResult& MAKE_STRING_TRUNCATION();
    static const ConversionResult& MAKE_STRING_TRUNCATION_ERR();
    /// 0 rounded up, 1 rounded down, 2 no direction; anything else raises InvalidArgumentException.
    static const ConversionResult& MAKE_FRACTIONAL_TRUNCATION(std::int32_t fractionalTruncationInfo);
    /// 0 too large, 1 too small, 2 no direction; anything else raises InvalidArgumentException.
    static const ConversionResult& MAKE_INTERVAL_FIELD_OVERFLOW(std::int32_t overflowInfo);
    static const ConversionResult& MAKE_INVALID_LEADING_PRECISION();
    static const ConversionResult& MAKE_INVALID_FRACTIONAL_PRECISION();
    static const ConversionResult& MAKE_INVALID_CHAR_VAL_FOR_CAST();
    static const ConversionResult& MAKE_OUT_OF_MEMORY();
    static const ConversionResult& MAKE_INDICATOR_VAR_NOT_SUPPLIED();
    static const ConversionResult& MAKE_RETRIEVAL_ERROR();

    static ConversionResult* LOGIC_ERROR_CONV_RESULT();
    static ConversionResult* INVALID_DATETIME_FORMAT_CONV_RESULT();
    static ConversionResult* INVALID_DATETIME_VALUE_CONV_RESULT();
    static ConversionResult* DATETIME_FIELD_OVERFLOW_CONV_RESULT();
    static ConversionResult* INVALID_DATA_CONV_RESULT();
    static ConversionResult* NUMERIC_OUT_OF_RANGE_CONV_RESULT(std::int32_t overflowInfo);
    static ConversionResult* INVALID_MULTI_FIELD_INTERVAL_CONVERSION();
    static ConversionResult* STRING_TRUNCATION_CONV_RESULT();
    static ConversionResult* STRING_TRUNCATION_ERR_CONV_RESULT();
    static ConversionResult* FRACTIONAL_TRUNCATION_CONV_RESULT(std::int32_t fractionalTruncationInfo);
    static ConversionResult* INTERVAL_FIELD_OVERFLOW_CONV_RESULT(std::int32_t overflowInfo);
    static ConversionResult* INVALID_LEADING_PRECISION_CONV_RESULT();
    static ConversionResult* INVALID_CHAR_VAL_FOR_CAST();
    static ConversionResult* OUT_OF_MEMORY_CONV_RESULT();
    static ConversionResult* INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT();
    static ConversionResult* RETRIEVAL_ERROR_CONV_RESULT();

    // The shared results, built at load time and never changed.
    static const ConversionResult LOGIC_ERROR;
    static const ConversionResult INVALID_DATETIME_FORMAT;
    static const ConversionResult INVALID_DATETIME_VALUE;
    static const ConversionResult DATETIME_FIELD_OVERFLOW;
    static const ConversionResult INVALID_DATA;
    static const ConversionResult NUMERIC_OUT_OF_RANGE_TOO_LARGE;
    static const ConversionResult NUMERIC_OUT_OF_RANGE_TOO_SMALL;
    static const ConversionResult NUMERIC_OUT_OF_RANGE_INVALID;
    static const ConversionResult INVALID_MULTI_FIELD_INTERVAL_CONVERSION_RES;
    static const ConversionResult STRING_TRUNCATION;
    static const ConversionResult STRING_TRUNCATION_ERR;
    static const ConversionResult FRACTIONAL_TRUNCATION_ROUNDED_UP;
    static const ConversionResult FRACTIONAL_TRUNCATION_ROUNDED_DOWN;
    static const ConversionResult FRACTIONAL_TRUNCATION_INVALID;
    static const ConversionResult INTERVAL_FIELD_OVERFLOW_TOO_LARGE;
    static const ConversionResult INTERVAL_FIELD_OVERFLOW_TOO_SMALL;
    static const ConversionResult INTERVAL_FIELD_OVERFLOW_INVALID;
    static const ConversionResult INVALID_LEADING_PRECISION;
    static const ConversionResult INVALID_FRACTIONAL_PRECISION;
    static const ConversionResult INVALID_CHAR_VAL_FOR_CAST_RES;
    static const ConversionResult OUT_OF_MEMORY;
    static const ConversionResult INDICATOR_VAR_NOT_SUPPLIED;
    static const ConversionResult RETRIEVAL_ERROR;

private:
    ConversionResult(const char* messageKey, bool isPreformatted, std::int32_t componentId,
                     TypeConversionState state, TypeConversionOverflowSpecifier overflow,
                     TypeConversionFractionalTruncationSpecifier truncation);

    kelvra_wstring m_messageKey;
    bool m_isPreformatted;
    std::int32_t m_componentId;
    TypeConversionState m_state;
    TypeConversionOverflowSpecifier m_overflowSpecifier;
    TypeConversionFractionalTruncationSpecifier m_truncationSpecifier;
    SQLState m_sqlState;
    std::uint64_t m_value;
};

} // namespace Support
} // namespace Kelvra

#endif
