/*
 * Turns a support error type into the state and message key that an exception carries. The type
 * serves as an index into a constant table, so a lookup needs no search, but the rows have to
 * follow the order of the enumeration. Both constructors end in Init, which copies the state and
 * key of one row into the object; the row and column numbers come from the caller and have no part
 * in the lookup. SupportException then reads the finished object through its getters. A separate
 * helper cuts source paths down to file names for message parameters.
 */
#include "support/exceptions/SupportError.h"

#include <cstring>

namespace Kelvra {
namespace Support {

// Row n must belong to the enumerator with value n: Init indexes by the type and never compares
// m_type, so a misplaced row would silently give another error's state and key. A new error
// therefore needs its enumerator, its row at the same position and a higher
// SUPPORT_ERROR_TYPE_COUNT; with too few rows the last ones would be zero-filled and have a null
// key. Several types may share a state, and then only the key tells them apart: type 11 picks
// DIAG_INVALID_DATETIME_FORMAT with "InvalidDateValue", while type 12 picks the same state with
// "InvalidTimeValue".
const SupportError::ErrorTableEntry SupportError::s_errorTable[SUPPORT_ERROR_TYPE_COUNT] = {
    { KL_ERR_STR_RIGHT_TRUNC, DIAG_STR_RIGHT_TRUNC_WARNING, "StrRightTrunc" },
    { KL_ERR_FRACTIONAL_TRUNC, DIAG_FRACTIONAL_TRUNC, "FractionalTrunc" },
    { KL_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "RestrictedDataTypeAttrViolation" },
    { KL_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION, DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, "InvalidMultiFieldIntervalConversion" },
    { KL_ERR_STR_RIGHT_TRUNC_ERR, DIAG_STR_RIGHT_TRUNC_ERR, "StrRightTruncErr" },
    { KL_ERR_NUMERIC_VAL_OUT_OF_RANGE, DIAG_NUMERIC_VAL_OUT_OF_RANGE, "NumericValOutOfRange" },
    { KL_ERR_INVALID_DATETIME_FORMAT, DIAG_INVALID_DATETIME_FORMAT, "InvalidDatetimeFormat" },
    { KL_ERR_INVALID_DATE_FORMAT, DIAG_INVALID_DATETIME_FORMAT, "InvalidDateFormat" },
    { KL_ERR_INVALID_TIME_FORMAT, DIAG_INVALID_DATETIME_FORMAT, "InvalidTimeFormat" },
    { KL_ERR_INVALID_TIMESTAMP_FORMAT, DIAG_INVALID_DATETIME_FORMAT, "InvalidTimestampFormat" },
    { KL_ERR_INVALID_DATETIME_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidDatetimeValue" },
    { KL_ERR_INVALID_DATE_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidDateValue" },
    { KL_ERR_INVALID_TIME_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidTimeValue" },
    { KL_ERR_INVALID_TIMESTAMP_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidTimestampValue" },
    { KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidYearMonthIntervalValue" },
    { KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidDayHourIntervalValue" },
    { KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidDayMinuteIntervalValue" },
    { KL_ERR_INVALID_DAYSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidDaySecondIntervalValue" },
    { KL_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidHourMinuteIntervalValue" },
    { KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidHourSecondIntervalValue" },
    { KL_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidMinuteSecondIntervalValue" },
    { KL_ERR_INVALID_SECOND_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidSecondIntervalValue" },
    { KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE, DIAG_INVALID_DATETIME_FORMAT, "InvalidSingleFieldIntervalValue" },
    { KL_ERR_INTERVAL_ARITH_OVERFLOW, DIAG_DATETIME_FIELD_OVERFLOW, "IntervalArithOverflow" },
    { KL_ERR_DATETIME_FIELD_OVERFLOW, DIAG_DATETIME_FIELD_OVERFLOW, "DatetimeFieldOverflow" },
    { KL_ERR_INTERVAL_FIELD_OVERFLOW, DIAG_INTERVAL_FIELD_OVERFLOW, "IntervalFieldOverflow" },
    { KL_ERR_LEADING_PRECISION_EXCEEDED, DIAG_INTERVAL_FIELD_OVERFLOW, "LeadingPrecisionExceeded" },
    { KL_ERR_FRACTIONAL_PRECISION_EXCEEDED, DIAG_INTERVAL_FIELD_OVERFLOW, "FractionalPrecisionExceeded" },
    { KL_ERR_INVALID_CHAR_VAL_FOR_CAST, DIAG_INVALID_CHAR_VAL_FOR_CAST, "InvalidCharValForCast" },
    { KL_ERR_INVALID_GUID_VALUE, DIAG_INVALID_CHAR_VAL_FOR_CAST, "InvalidGuidValue" },
    { KL_ERR_CONV_INVALID_DATA, DIAG_GENERAL_ERROR, "ConvInvalidData" },
    { KL_ERR_CONV_LOGIC_ERROR, DIAG_GENERAL_ERROR, "ConvLogicError" },
    { KL_ERR_INVALID_ARG, DIAG_GENERAL_ERROR, "InvalidArgument" },
    { KL_ERR_INVALID_ARG_PARAM, DIAG_GENERAL_ERROR, "InvalidArgumentParam" },
    { KL_ERR_INVALID_OPR, DIAG_GENERAL_ERROR, "InvalidOperation" },
    { KL_ERR_DATA_CONV_ALGORITHM_ERROR, DIAG_GENERAL_ERROR, "DataConvAlgorithmError" },
    { KL_ERR_DATA_CONV_NOT_SUPPORTED, DIAG_GENERAL_ERROR, "DataConvNotSupported" },
    { KL_ERR_DATA_CONV_ALG_NOT_SUPPORTED, DIAG_GENERAL_ERROR, "DataConvAlgorithmNotSupported" },
    { KL_ERR_SEMAPHORE_MAX_VALUE, DIAG_GENERAL_ERROR, "ErrSemaphoreMaxValue" },
    { KL_ERR_SEMAPHORE_INIT, DIAG_GENERAL_ERROR, "ErrSemaphoreInit" },
    { KL_ERR_TDW_C_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR, "TDWTypeNotFoundForCType" },
    { KL_ERR_TDW_NUMERIC_ARITHMETIC, DIAG_GENERAL_ERROR, "TDWNumericArithmeticError" },
    { KL_ERR_TDW_NUMERIC_OPERATION_ON_INVALID, DIAG_GENERAL_ERROR, "TDWNumericOperationOnInvalid" },
    { KL_ERR_TDW_NUMERIC_STRING, DIAG_GENERAL_ERROR, "TDWNumericStringError" },
    { KL_ERR_TDW_NUMERIC_VALUE_ERROR, DIAG_GENERAL_ERROR, "TDWNumericValueError" },
    { KL_ERR_TDW_NUMERIC_RANGE, DIAG_GENERAL_ERROR, "TDWNumericOutOfRangeError" },
    { KL_ERR_TDW_SQL_TYPE_NOT_FOUND, DIAG_GENERAL_ERROR, "TDWTypeNotFoundForSqlType" },
    { KL_ERR_UNEXPECTED_BUFFER_END, DIAG_GENERAL_ERROR, "UnexpectedBufferEnd" },
    { KL_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP, DIAG_GENERAL_ERROR, "DetectedBufferDescriptorLoop" },
    { KL_ERR_CANNOT_GENERATE_HANDLE, DIAG_GENERAL_ERROR, "CannotGenerateHandle" },
    { KL_ERR_WARNING_LISTENER_NOT_VALID, DIAG_GENERAL_ERROR, "WarningListenerNotValid" },
    { KL_ERR_PREC_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, "PrecLessThanZero" },
    { KL_ERR_PREC_EXCEEDED, DIAG_GENERAL_ERROR, "MaxPrecisionExceeded" },
    { KL_ERR_SCALE_LESS_THAN_ZERO, DIAG_GENERAL_ERROR, "ScaleLessThanZero" },
    { KL_ERR_HANDLE_INSERTION_FAILED, DIAG_GENERAL_ERROR, "HandleInsertionFailed" },
    { KL_ERR_INVALID_SQL_TDW_TYPE, DIAG_GENERAL_ERROR, "SQLTDWTypeNotSupported" },
    { KL_ERR_INVALID_SQL_TYPE, DIAG_GENERAL_ERROR, "SQLTypeNotSupported" },
    { KL_ERR_INVALID_PARAM_SQL_DATA_TYPE, DIAG_INVALID_SQL_DATA_TYPE, "InvalidParamSqlDataType" },
    { KL_ERR_OUT_OF_MEMORY_ERROR, DIAG_MEM_MGMT_ERR, "OutOfMemoryError" },
    { KL_ERR_OUT_OF_MEM_TO_SERIALIZE, DIAG_MEM_MGMT_ERR, "OutOfMemToSerialize" },
    { KL_ERR_IS_AUTH_FAILED, DIAG_GENERAL_ERROR, "IntegratedSecurityAuthFailed" },
    { KL_ERR_IS_ACQUIRE_CRED_FAILED, DIAG_GENERAL_ERROR, "FailedToAcquireCredentials" },
    { KL_ERR_GSSAPI_DELAY_LOAD_FAILED, DIAG_GENERAL_ERROR, "GSSAPILoadFailed" },
    { KL_ERR_THREAD_IMPERSONATION_FAILED, DIAG_GENERAL_ERROR, "ThreadImpersonationFailed" },
    { KL_ERR_FAILED_GET_USERNAME, DIAG_GENERAL_ERROR, "FailedToGetUsername" },
    { KL_ERR_SECURITY_CONTEXT_IN_PROGRESS, DIAG_GENERAL_ERROR, "SecurityContextInProgress" },
    { KL_ERR_NO_SECURITY_API, DIAG_GENERAL_ERROR, "NoSecurityAPI" },
    { KL_ERR_INVALID_NUMERIC, DIAG_GENERAL_ERROR, "InvalidNumeric" },
    { KL_ERR_LIB_LOAD_ERR, DIAG_GENERAL_ERROR, "LibLoadErr" },
    { KL_ERR_LIB_FUNCT_LOAD_ERR, DIAG_GENERAL_ERROR, "LibFunctLoadErr" },
    { KL_ERR_SWAP_FILE_ENCRYPT_ERR, DIAG_GENERAL_ERROR, "SwapFileEncryptErr" },
    { KL_ERR_SWAP_LIMIT_ERR, DIAG_GENERAL_ERROR, "SwapLimitErr" },
    { KL_ERR_SWAP_WRITE_ERROR, DIAG_GENERAL_ERROR, "SwapWriteError" },
};

// For errors not tied to a data cell. Delegating with -1 for both numbers keeps "no row, no
// column" distinct from position 0, and leaves the table lookup to one constructor.
SupportError::SupportError(SupportErrorType type)
    : SupportError(type, -1, -1)
{
}

// The numbers are stored as given, without a range check. DIAG_INVALID only fills the state until
// the body runs; Init replaces it and sets the key, which starts out default-constructed.
SupportError::SupportError(SupportErrorType type, int64_t rowNumber, int32_t columnNumber)
    : m_diagState(DIAG_INVALID), m_rowNumber(rowNumber), m_colNumber(columnNumber)
{
    Init(type);
}

// Can be called again on a finished object to change which error it stands for. State and key are
// replaced together, so they come from the same row, and a position set earlier still applies to
// the new error.
void SupportError::Init(SupportErrorType type)
{
    // The type has to lie between 0 and SUPPORT_ERROR_TYPE_COUNT - 1, since it is used as an index
    // without a check. A reference is enough here because the table lives as long as the program.
    const ErrorTableEntry& entry = s_errorTable[type];
    m_diagState = entry.m_diagState;
    // The keys are ASCII, so they read the same in any application encoding.
    m_msgKey.SetFromUTF8(entry.m_msgKey, -3);
}

// The result points into the argument and nothing is allocated, so it stays valid only as long as
// the path does; for __FILE__, a string literal, that is the whole run. The path must not be null.
const char* SupportError::SourceFileName(const char* path)
{
    // The last slash counts, so "src/support/files/BinaryFile.cpp" becomes "BinaryFile.cpp". A
    // name without a slash comes back whole, and a path ending in one gives an empty string.
    const char* slash = std::strrchr(path, '/');
    return (nullptr == slash) ? path : slash + 1;
}

} // namespace Support
} // namespace Kelvra
