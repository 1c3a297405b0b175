/*
 * Holds the outcomes that a value conversion can report and turns each into an ODBC diagnostic.
 * The predefined outcomes are constant objects built through two macros at load time; the MAKE_
 * accessors return references to them, and the pointer-returning factories clone them for a caller
 * that must delete the copy. Check later combines a result's kind, key and component id with a
 * column and row, then posts to the listener or throws. Overflow and truncation directions travel
 * with the result for callers to query, but Check does not put them in the diagnostic.
 */
#include "support/conversions/ConversionResult.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/exceptions/SupportException.h"
#include "support/interfaces/IWarningListener.h"
#include "support/platform/kelvra_abort.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Component ids whose message files hold the keys of the predefined results.
constexpr std::int32_t TYPE_CONVERSION_COMPONENT = SUPPORT_ERROR;

// Used both by the predefined out-of-range results and by Check, which compares a custom result's
// key with it to decide whether the message gets column and row parameters. The comparison is
// exact, so a custom result with any other spelling is reported without those parameters.
const char* const NUMERIC_OUT_OF_RANGE_KEY = "NumericValOutOfRange";
const char* const UNKNOWN_POSITION = "Unknown";

// Raises InvalidArgumentException for a direction code that a MAKE_ method does not know. File and
// line come from the caller, so the message points at the switch that refused the code and not at
// this helper. The [[noreturn]] mark lets those methods end in this call with no return value
// after it.
[[noreturn]] void ThrowBadSpecifier(const char* argumentName, const char* file, int line)
{
    std::vector<kelvra_wstring> msgParams = {kelvra_wstring(argumentName),
                                             kelvra_wstring(SupportError::SourceFileName(file)),
                                             kelvra_wstring(std::to_string(line))};
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG_PARAM), msgParams));
}

// Gives the message text for a column or row, where 0 stands for a position that is not known: 0
// becomes "Unknown" and 7 becomes "7". Only 0 is special, so -1 would be printed as "-1".
kelvra_wstring PositionText(std::int64_t position)
{
    return kelvra_wstring((0 == position) ? std::string(UNKNOWN_POSITION) : std::to_string(position));
}

// The diagnostic state that Check reports for each error or warning kind.
DiagState StateOfKind(TypeConversionState state)
{
    switch (state)
    {
        // Two kinds share one state here, so in the diagnostic only the message key tells a bad
        // format from a bad value.
        case CONV_INVALID_DATETIME_FORMAT:
        case CONV_INVALID_DATETIME_VALUE: return DIAG_INVALID_DATETIME_FORMAT;
        case CONV_DATETIME_FIELD_OVERFLOW: return DIAG_DATETIME_FIELD_OVERFLOW;
        case CONV_NUMERIC_OUT_OF_RANGE: return DIAG_NUMERIC_VAL_OUT_OF_RANGE;
        case CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION: return DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION;
        case CONV_STRING_TRUNCATION: return DIAG_STR_RIGHT_TRUNC_WARNING;
        case CONV_STRING_TRUNCATION_ERR: return DIAG_STR_RIGHT_TRUNC_ERR;
        case CONV_FRACTIONAL_TRUNCATION: return DIAG_FRACTIONAL_TRUNC;
        case CONV_INTERVAL_FIELD_OVERFLOW: return DIAG_INTERVAL_FIELD_OVERFLOW;
        case CONV_INVALID_CHAR_VAL_FOR_CAST: return DIAG_INVALID_CHAR_VAL_FOR_CAST;
        case CONV_OUT_OF_MEMORY: return DIAG_MEM_MGMT_ERR;
        case CONV_INDICATOR_VAR_NOT_SUPPLIED: return DIAG_INDICATOR_VAR_REQUIRED;
        // CONV_LOGIC_ERROR and CONV_INVALID_DATA have no case of their own and end up here as
        // general errors. A new kind that Check passes in would do the same until it gets a case.
        default: return DIAG_GENERAL_ERROR;
    }
}

} // namespace

// Builds a result of a given kind with no direction: both specifiers are set to their INVALID
// member, even when the kind is an overflow or a truncation. Only the private constructor can set
// a direction. The value is kept for GetValue and plays no part in Check.
ConversionResult::ConversionResult(const kelvra_wstring& messageKey, bool isPreformatted,
                                   std::int32_t componentId, TypeConversionState state,
                                   std::uint64_t value)
    : m_messageKey(messageKey),
      m_isPreformatted(isPreformatted),
      m_componentId(componentId),
      m_state(state),
      m_overflowSpecifier(CONV_OVERFLOW_INVALID),
      m_truncationSpecifier(CONV_TRUNCATION_INVALID),
      m_value(value)
{
}

// The kind is fixed to CONV_CUSTOM_SQLSTATE, which makes Check report the SQLSTATE stored here
// instead of deriving a state from the kind.
ConversionResult::ConversionResult(const kelvra_wstring& messageKey, bool isPreformatted,
                                   std::int32_t componentId, const SQLState& sqlState,
                                   std::uint64_t value)
    : m_messageKey(messageKey),
      m_isPreformatted(isPreformatted),
      m_componentId(componentId),
      m_state(CONV_CUSTOM_SQLSTATE),
      m_overflowSpecifier(CONV_OVERFLOW_INVALID),
      m_truncationSpecifier(CONV_TRUNCATION_INVALID),
      m_sqlState(sqlState),
      m_value(value)
{
}

// Serves the predefined results below and is the one constructor that takes the two specifiers.
// The value is 0 because these results are shared and describe no particular conversion.
ConversionResult::ConversionResult(const char* messageKey, bool isPreformatted, std::int32_t componentId,
                                   TypeConversionState state, TypeConversionOverflowSpecifier overflow,
                                   TypeConversionFractionalTruncationSpecifier truncation)
    : m_messageKey(messageKey),
      m_isPreformatted(isPreformatted),
      m_componentId(componentId),
      m_state(state),
      m_overflowSpecifier(overflow),
      m_truncationSpecifier(truncation),
      m_value(0)
{
}

ConversionResult::~ConversionResult() = default;

// Works in two stages: out-of-range results leave through the first block because their message
// takes parameters, and the remaining kinds go through the switch. On each error path the throw
// comes before the post, so an error is either raised or posted, not both. A return of true
// therefore means that the error was posted.
bool ConversionResult::Check(IWarningListener& listener, std::int32_t columnNumber,
                             std::int64_t rowNumber, bool throwOnError) const
{
    const bool isCustom = (CONV_CUSTOM_SQLSTATE == m_state);

    // A custom result joins this branch when its key is the out-of-range key, since that message
    // needs the same two parameters. The preformatted flag is not looked at here, so the key is
    // handled as a key even if the flag is set.
    if ((CONV_NUMERIC_OUT_OF_RANGE == m_state) ||
        (isCustom && (m_messageKey == kelvra_wstring(NUMERIC_OUT_OF_RANGE_KEY))))
    {
        // Column first, then row. Column 3 with row 0 gives "3" and "Unknown", while the raw
        // numbers 3 and 0 are still passed separately to the exception or listener.
        const std::vector<kelvra_wstring> msgParams = {PositionText(columnNumber), PositionText(rowNumber)};
        if (isCustom)
        {
            // The custom result keeps its own SQLSTATE; the predefined kind in the other branch
            // uses DIAG_NUMERIC_VAL_OUT_OF_RANGE. Key, component and parameters are the same in
            // both.
            if (throwOnError)
            {
                KLTHROW(ErrorException(m_sqlState, m_componentId, m_messageKey, msgParams, rowNumber,
                                       columnNumber));
            }
            listener.PostError(m_sqlState, m_componentId, m_messageKey, msgParams, rowNumber, columnNumber);
        }
        else
        {
            if (throwOnError)
            {
                KLTHROW(ErrorException(DIAG_NUMERIC_VAL_OUT_OF_RANGE, m_componentId, m_messageKey,
                                       msgParams, rowNumber, columnNumber));
            }
            listener.PostError(DIAG_NUMERIC_VAL_OUT_OF_RANGE, m_componentId, m_messageKey, msgParams,
                               rowNumber, columnNumber);
        }
        return true;
    }

    switch (m_state)
    {
        // Custom results with the out-of-range key have already returned above, so what arrives
        // here is reported without message parameters.
        case CONV_CUSTOM_SQLSTATE:
            if (m_isPreformatted)
            {
                if (throwOnError)
                {
                    // For preformatted text m_messageKey already holds the finished message. The
                    // component id is therefore replaced by -1, and the leading true selects the
                    // preformatted form of the exception.
                    KLTHROW(ErrorException(true, m_sqlState, -1, m_messageKey, rowNumber, columnNumber));
                }
                listener.PostPreformattedError(m_sqlState, -1, m_messageKey, rowNumber, columnNumber);
            }
            else
            {
                if (throwOnError)
                {
                    KLTHROW(ErrorException(m_sqlState, m_componentId, m_messageKey, rowNumber, columnNumber));
                }
                listener.PostError(m_sqlState, m_componentId, m_messageKey, rowNumber, columnNumber);
            }
            return true;

        // The two kinds that are only warnings. throwOnError is not consulted, so a truncated
        // string is posted and gives false even when the caller asked for exceptions.
        case CONV_STRING_TRUNCATION:
        case CONV_FRACTIONAL_TRUNCATION:
            if (m_isPreformatted)
            {
                listener.PostPreformattedWarning(StateOfKind(m_state), -1, m_messageKey, rowNumber,
                                                 columnNumber);
            }
            else
            {
                listener.PostWarning(StateOfKind(m_state), m_componentId, m_messageKey, rowNumber,
                                     columnNumber);
            }
            return false;

        // Leaves by exception whatever throwOnError says, and uses neither the listener nor the
        // stored key, column or row.
        case CONV_RETRIEVAL_ERROR:
            // The source value itself could not be read: no later row can be trusted.
            KLTHROW(SupportException(SupportError(KL_ERR_DATA_CONV_ALGORITHM_ERROR)));

        // The kinds that are plain errors. They differ only in the state looked up below, so a new
        // error kind needs a label here as well as a case in StateOfKind; without the label it
        // would reach the abort at the end.
        case CONV_LOGIC_ERROR:
        case CONV_INVALID_DATETIME_FORMAT:
        case CONV_INVALID_DATETIME_VALUE:
        case CONV_DATETIME_FIELD_OVERFLOW:
        case CONV_INVALID_DATA:
        case CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION:
        case CONV_STRING_TRUNCATION_ERR:
        case CONV_INTERVAL_FIELD_OVERFLOW:
        case CONV_INVALID_CHAR_VAL_FOR_CAST:
        case CONV_OUT_OF_MEMORY:
        case CONV_INDICATOR_VAR_NOT_SUPPLIED:
        {
            const DiagState state = StateOfKind(m_state);
            if (m_isPreformatted)
            {
                if (throwOnError)
                {
                    KLTHROW(ErrorException(true, state, -1, m_messageKey, rowNumber, columnNumber));
                }
                listener.PostPreformattedError(state, -1, m_messageKey, rowNumber, columnNumber);
            }
            else
            {
                if (throwOnError)
                {
                    KLTHROW(ErrorException(state, m_componentId, m_messageKey, rowNumber, columnNumber));
                }
                listener.PostError(state, m_componentId, m_messageKey, rowNumber, columnNumber);
            }
            return true;
        }

        // With CONV_NUMERIC_OUT_OF_RANGE handled above, the labels cover the whole enum. Only a
        // number outside it gets here, for example 16 cast to TypeConversionState.
        default:
            break;
    }

    // Only a programming error makes an unknown kind. In a release build the process
    // lives on, so the conversion fails with a logic error instead.
    kelvra_abort(__FILE__, __LINE__, "Should never get here.");
    KLTHROW(SupportException(SupportError(KL_ERR_CONV_LOGIC_ERROR)));
}

// Defines one shared object through the private constructor. The expansion brings its own
// semicolon, which is why the uses below have none.
#define KELVRA_SHARED_RESULT(NAME, KEY, PREFORMATTED, COMPONENT, STATE, OVERFLOW, TRUNCATION)  \
    const ConversionResult ConversionResult::NAME(KEY, PREFORMATTED, COMPONENT, STATE, OVERFLOW, TRUNCATION);

// Short form for a result that has no direction and whose key is looked up under the common
// component.
#define KELVRA_PLAIN_RESULT(NAME, KEY, STATE) \
    KELVRA_SHARED_RESULT(NAME, KEY, false, TYPE_CONVERSION_COMPONENT, STATE, CONV_OVERFLOW_INVALID, \
                         CONV_TRUNCATION_INVALID)

// Objects whose name would clash with a factory method carry the suffix _RES, because a class
// cannot have a data member and a function of the same name. The two precision results reuse
// CONV_INTERVAL_FIELD_OVERFLOW and differ from the undirected interval overflow only in their key.
// Initialisation order between source files is not fixed, so a static initialiser elsewhere must
// not rely on these objects being built.
KELVRA_PLAIN_RESULT(LOGIC_ERROR, "ConvLogicError", CONV_LOGIC_ERROR)
KELVRA_PLAIN_RESULT(INVALID_DATETIME_FORMAT, "InvalidDatetimeFormat", CONV_INVALID_DATETIME_FORMAT)
KELVRA_PLAIN_RESULT(INVALID_DATETIME_VALUE, "InvalidDatetimeValue", CONV_INVALID_DATETIME_VALUE)
KELVRA_PLAIN_RESULT(DATETIME_FIELD_OVERFLOW, "DatetimeFieldOverflow", CONV_DATETIME_FIELD_OVERFLOW)
KELVRA_PLAIN_RESULT(INVALID_DATA, "ConvInvalidData", CONV_INVALID_DATA)
KELVRA_SHARED_RESULT(NUMERIC_OUT_OF_RANGE_TOO_LARGE, NUMERIC_OUT_OF_RANGE_KEY, false, TYPE_CONVERSION_COMPONENT,
                     CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_LARGE, CONV_TRUNCATION_INVALID)
KELVRA_SHARED_RESULT(NUMERIC_OUT_OF_RANGE_TOO_SMALL, NUMERIC_OUT_OF_RANGE_KEY, false, TYPE_CONVERSION_COMPONENT,
                     CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_TOO_SMALL, CONV_TRUNCATION_INVALID)
KELVRA_SHARED_RESULT(NUMERIC_OUT_OF_RANGE_INVALID, NUMERIC_OUT_OF_RANGE_KEY, false, TYPE_CONVERSION_COMPONENT,
                     CONV_NUMERIC_OUT_OF_RANGE, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_INVALID)
KELVRA_PLAIN_RESULT(INVALID_MULTI_FIELD_INTERVAL_CONVERSION_RES, "InvalidMultiFieldIntervalConversion",
                    CONV_INVALID_MULTI_FIELD_INTERVAL_CONVERSION)
KELVRA_PLAIN_RESULT(STRING_TRUNCATION, "StrRightTrunc", CONV_STRING_TRUNCATION)
KELVRA_PLAIN_RESULT(STRING_TRUNCATION_ERR, "StrRightTruncErr", CONV_STRING_TRUNCATION_ERR)
KELVRA_SHARED_RESULT(FRACTIONAL_TRUNCATION_ROUNDED_UP, "FractionalTrunc", false, TYPE_CONVERSION_COMPONENT,
                     CONV_FRACTIONAL_TRUNCATION, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_ROUNDED_UP)
KELVRA_SHARED_RESULT(FRACTIONAL_TRUNCATION_ROUNDED_DOWN, "FractionalTrunc", false, TYPE_CONVERSION_COMPONENT,
                     CONV_FRACTIONAL_TRUNCATION, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_ROUNDED_DOWN)
KELVRA_SHARED_RESULT(FRACTIONAL_TRUNCATION_INVALID, "FractionalTrunc", false, TYPE_CONVERSION_COMPONENT,
                     CONV_FRACTIONAL_TRUNCATION, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_INVALID)
KELVRA_SHARED_RESULT(INTERVAL_FIELD_OVERFLOW_TOO_LARGE, "IntervalFieldOverflow", false, TYPE_CONVERSION_COMPONENT,
                     CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_TOO_LARGE, CONV_TRUNCATION_INVALID)
KELVRA_SHARED_RESULT(INTERVAL_FIELD_OVERFLOW_TOO_SMALL, "IntervalFieldOverflow", false, TYPE_CONVERSION_COMPONENT,
                     CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_TOO_SMALL, CONV_TRUNCATION_INVALID)
KELVRA_SHARED_RESULT(INTERVAL_FIELD_OVERFLOW_INVALID, "IntervalFieldOverflow", false, TYPE_CONVERSION_COMPONENT,
                     CONV_INTERVAL_FIELD_OVERFLOW, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_INVALID)
KELVRA_PLAIN_RESULT(INVALID_LEADING_PRECISION, "InvalidLeadingPrecision", CONV_INTERVAL_FIELD_OVERFLOW)
KELVRA_PLAIN_RESULT(INVALID_FRACTIONAL_PRECISION, "InvalidFractionalPrecision", CONV_INTERVAL_FIELD_OVERFLOW)
KELVRA_PLAIN_RESULT(INVALID_CHAR_VAL_FOR_CAST_RES, "InvalidCharValForCast", CONV_INVALID_CHAR_VAL_FOR_CAST)
KELVRA_PLAIN_RESULT(OUT_OF_MEMORY, "OutOfMemoryError", CONV_OUT_OF_MEMORY)
// Preformatted: the key itself is the diagnostic text.
KELVRA_SHARED_RESULT(INDICATOR_VAR_NOT_SUPPLIED, "NullIndPtrNotSupplied", true, ODBC_ERROR,
                     CONV_INDICATOR_VAR_NOT_SUPPLIED, CONV_OVERFLOW_INVALID, CONV_TRUNCATION_INVALID)
// Never turned into a message: Check raises "DataConvAlgorithmError" for this kind.
KELVRA_SHARED_RESULT(RETRIEVAL_ERROR, "DataRetrievalError", false, DSI_ERROR, CONV_RETRIEVAL_ERROR,
                     CONV_OVERFLOW_INVALID, CONV_TRUNCATION_INVALID)

#undef KELVRA_PLAIN_RESULT
#undef KELVRA_SHARED_RESULT

#define KELVRA_SHARED_ACCESSOR(ACCESSOR, NAME)             \
    const ConversionResult& ConversionResult::ACCESSOR()   \
    {                                                      \
        return NAME;                                       \
    }

KELVRA_SHARED_ACCESSOR(MAKE_LOGIC_ERROR, LOGIC_ERROR)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_DATETIME_FORMAT, INVALID_DATETIME_FORMAT)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_DATETIME_VALUE, INVALID_DATETIME_VALUE)
KELVRA_SHARED_ACCESSOR(MAKE_DATETIME_FIELD_OVERFLOW, DATETIME_FIELD_OVERFLOW)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_DATA, INVALID_DATA)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, INVALID_MULTI_FIELD_INTERVAL_CONVERSION_RES)
KELVRA_SHARED_ACCESSOR(MAKE_STRING_TRUNCATION, STRING_TRUNCATION)
KELVRA_SHARED_ACCESSOR(MAKE_STRING_TRUNCATION_ERR, STRING_TRUNCATION_ERR)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_LEADING_PRECISION, INVALID_LEADING_PRECISION)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_FRACTIONAL_PRECISION, INVALID_FRACTIONAL_PRECISION)
KELVRA_SHARED_ACCESSOR(MAKE_INVALID_CHAR_VAL_FOR_CAST, INVALID_CHAR_VAL_FOR_CAST_RES)
KELVRA_SHARED_ACCESSOR(MAKE_OUT_OF_MEMORY, OUT_OF_MEMORY)
KELVRA_SHARED_ACCESSOR(MAKE_INDICATOR_VAR_NOT_SUPPLIED, INDICATOR_VAR_NOT_SUPPLIED)
KELVRA_SHARED_ACCESSOR(MAKE_RETRIEVAL_ERROR, RETRIEVAL_ERROR)

#undef KELVRA_SHARED_ACCESSOR

const ConversionResult& ConversionResult::MAKE_NUMERIC_OUT_OF_RANGE(std::int32_t overflowInfo)
{
    // The plain integer is compared with the enumerators, so it needs no cast to the enum before
    // it is checked. 1 selects the too-small object, and 3 matches no case and raises.
    switch (overflowInfo)
    {
        case CONV_OVERFLOW_TOO_LARGE: return NUMERIC_OUT_OF_RANGE_TOO_LARGE;
        case CONV_OVERFLOW_TOO_SMALL: return NUMERIC_OUT_OF_RANGE_TOO_SMALL;
        case CONV_OVERFLOW_INVALID: return NUMERIC_OUT_OF_RANGE_INVALID;
        default: ThrowBadSpecifier("in_overflowInfo", __FILE__, __LINE__);
    }
}

// Picks among three objects that share key and kind and differ only in the rounding direction.
// Check reports them alike; GetFractionalTruncationSpecifier tells them apart.
const ConversionResult& ConversionResult::MAKE_FRACTIONAL_TRUNCATION(std::int32_t fractionalTruncationInfo)
{
    switch (fractionalTruncationInfo)
    {
        case CONV_TRUNCATION_ROUNDED_UP: return FRACTIONAL_TRUNCATION_ROUNDED_UP;
        case CONV_TRUNCATION_ROUNDED_DOWN: return FRACTIONAL_TRUNCATION_ROUNDED_DOWN;
        case CONV_TRUNCATION_INVALID: return FRACTIONAL_TRUNCATION_INVALID;
        default: ThrowBadSpecifier("in_fractionalTruncationInfo", __FILE__, __LINE__);
    }
}

// Uses the same direction codes as MAKE_NUMERIC_OUT_OF_RANGE, but the objects are of the interval
// kind, whose message takes no column and row parameters.
const ConversionResult& ConversionResult::MAKE_INTERVAL_FIELD_OVERFLOW(std::int32_t overflowInfo)
{
    switch (overflowInfo)
    {
        case CONV_OVERFLOW_TOO_LARGE: return INTERVAL_FIELD_OVERFLOW_TOO_LARGE;
        case CONV_OVERFLOW_TOO_SMALL: return INTERVAL_FIELD_OVERFLOW_TOO_SMALL;
        case CONV_OVERFLOW_INVALID: return INTERVAL_FIELD_OVERFLOW_INVALID;
        default: ThrowBadSpecifier("in_overflowInfo", __FILE__, __LINE__);
    }
}

// Like the factories that follow, this copies the shared object onto the heap. The caller must
// delete the copy, and assigning to it leaves the shared object untouched.
ConversionResult* ConversionResult::LOGIC_ERROR_CONV_RESULT()
{
    return new ConversionResult(MAKE_LOGIC_ERROR());
}

ConversionResult* ConversionResult::INVALID_DATETIME_FORMAT_CONV_RESULT()
{
    return new ConversionResult(MAKE_INVALID_DATETIME_FORMAT());
}

ConversionResult* ConversionResult::INVALID_DATETIME_VALUE_CONV_RESULT()
{
    return new ConversionResult(MAKE_INVALID_DATETIME_VALUE());
}

ConversionResult* ConversionResult::DATETIME_FIELD_OVERFLOW_CONV_RESULT()
{
    return new ConversionResult(MAKE_DATETIME_FIELD_OVERFLOW());
}

// Check reports this copy under DIAG_GENERAL_ERROR, as it does the logic error; the key
// "ConvInvalidData" marks the difference.
ConversionResult* ConversionResult::INVALID_DATA_CONV_RESULT()
{
    return new ConversionResult(MAKE_INVALID_DATA());
}

ConversionResult* ConversionResult::NUMERIC_OUT_OF_RANGE_CONV_RESULT(std::int32_t overflowInfo)
{
    // The shared form checks the specifier before anything is allocated.
    return new ConversionResult(MAKE_NUMERIC_OUT_OF_RANGE(overflowInfo));
}

ConversionResult* ConversionResult::INVALID_MULTI_FIELD_INTERVAL_CONVERSION()
{
    return new ConversionResult(MAKE_INVALID_MULTI_FIELD_INTERVAL_CONVERSION());
}

// The warning form of string truncation: Check posts it and returns false.
ConversionResult* ConversionResult::STRING_TRUNCATION_CONV_RESULT()
{
    return new ConversionResult(MAKE_STRING_TRUNCATION());
}

// The error form of string truncation: Check throws or returns true, with DIAG_STR_RIGHT_TRUNC_ERR
// as the state.
ConversionResult* ConversionResult::STRING_TRUNCATION_ERR_CONV_RESULT()
{
    return new ConversionResult(MAKE_STRING_TRUNCATION_ERR());
}

// A code other than 0, 1 or 2 raises from the shared form. The caller then gets no pointer and has
// nothing to delete.
ConversionResult* ConversionResult::FRACTIONAL_TRUNCATION_CONV_RESULT(std::int32_t fractionalTruncationInfo)
{
    return new ConversionResult(MAKE_FRACTIONAL_TRUNCATION(fractionalTruncationInfo));
}

ConversionResult* ConversionResult::INTERVAL_FIELD_OVERFLOW_CONV_RESULT(std::int32_t overflowInfo)
{
    return new ConversionResult(MAKE_INTERVAL_FIELD_OVERFLOW(overflowInfo));
}

// GetConversionState gives CONV_INTERVAL_FIELD_OVERFLOW for this copy, so code that must recognise
// a bad leading precision has to look at the message key.
ConversionResult* ConversionResult::INVALID_LEADING_PRECISION_CONV_RESULT()
{
    return new ConversionResult(MAKE_INVALID_LEADING_PRECISION());
}

ConversionResult* ConversionResult::INVALID_CHAR_VAL_FOR_CAST()
{
    return new ConversionResult(MAKE_INVALID_CHAR_VAL_FOR_CAST());
}

// Making this copy needs memory itself. MAKE_OUT_OF_MEMORY hands out the shared object without
// allocating.
ConversionResult* ConversionResult::OUT_OF_MEMORY_CONV_RESULT()
{
    return new ConversionResult(MAKE_OUT_OF_MEMORY());
}

// The copy keeps the preformatted flag, so Check passes its text on as it stands.
ConversionResult* ConversionResult::INDICATOR_VAR_NOT_SUPPLIED_CONV_RESULT()
{
    return new ConversionResult(MAKE_INDICATOR_VAR_NOT_SUPPLIED());
}

ConversionResult* ConversionResult::RETRIEVAL_ERROR_CONV_RESULT()
{
    return new ConversionResult(MAKE_RETRIEVAL_ERROR());
}

} // namespace Support
} // namespace Kelvra
