#ifndef KELVRA_SUPPORT_SUPPORTERROR_H
#define KELVRA_SUPPORT_SUPPORTERROR_H

#include "support/exceptions/DiagState.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace Support {

/// The errors that the support layer itself raises; each picks a state and a
/// message key of component SUPPORT_ERROR from SupportError::s_errorTable.
enum SupportErrorType
{
    KL_ERR_STR_RIGHT_TRUNC = 0, // "StrRightTrunc"
    KL_ERR_FRACTIONAL_TRUNC = 1, // "FractionalTrunc"
    KL_ERR_RESTRICTED_DATA_TYPE_ATTR_VIOLATION = 2, // "RestrictedDataTypeAttrViolation"
    KL_ERR_INVALID_MULTI_FIELD_INTERVAL_CONVERSION = 3, // "InvalidMultiFieldIntervalConversion"
    KL_ERR_STR_RIGHT_TRUNC_ERR = 4, // "StrRightTruncErr"
    KL_ERR_NUMERIC_VAL_OUT_OF_RANGE = 5, // "NumericValOutOfRange"
    KL_ERR_INVALID_DATETIME_FORMAT = 6, // "InvalidDatetimeFormat"
    KL_ERR_INVALID_DATE_FORMAT = 7, // "InvalidDateFormat"
    KL_ERR_INVALID_TIME_FORMAT = 8, // "InvalidTimeFormat"
    KL_ERR_INVALID_TIMESTAMP_FORMAT = 9, // "InvalidTimestampFormat"
    KL_ERR_INVALID_DATETIME_VALUE = 10, // "InvalidDatetimeValue"
    KL_ERR_INVALID_DATE_VALUE = 11, // "InvalidDateValue"
    KL_ERR_INVALID_TIME_VALUE = 12, // "InvalidTimeValue"
    KL_ERR_INVALID_TIMESTAMP_VALUE = 13, // "InvalidTimestampValue"
    KL_ERR_INVALID_YEARMONTH_INTERVAL_VALUE = 14, // "InvalidYearMonthIntervalValue"
    KL_ERR_INVALID_DAYHOUR_INTERVAL_VALUE = 15, // "InvalidDayHourIntervalValue"
    KL_ERR_INVALID_DAYMINUTE_INTERVAL_VALUE = 16, // "InvalidDayMinuteIntervalValue"
    KL_ERR_INVALID_DAYSECOND_INTERVAL_VALUE = 17, // "InvalidDaySecondIntervalValue"
    KL_ERR_INVALID_HOURMINUTE_INTERVAL_VALUE = 18, // "InvalidHourMinuteIntervalValue"
    KL_ERR_INVALID_HOURSECOND_INTERVAL_VALUE = 19, // "InvalidHourSecondIntervalValue"
    KL_ERR_INVALID_MINUTESECOND_INTERVAL_VALUE = 20, // "InvalidMinuteSecondIntervalValue"
    KL_ERR_INVALID_SECOND_INTERVAL_VALUE = 21, // "InvalidSecondIntervalValue"
    KL_ERR_INVALID_SINGLE_FIELD_INTERVAL_VALUE = 22, // "InvalidSingleFieldIntervalValue"
    KL_ERR_INTERVAL_ARITH_OVERFLOW = 23, // "IntervalArithOverflow"
    KL_ERR_DATETIME_FIELD_OVERFLOW = 24, // "DatetimeFieldOverflow"
    KL_ERR_INTERVAL_FIELD_OVERFLOW = 25, // "IntervalFieldOverflow"
    KL_ERR_LEADING_PRECISION_EXCEEDED = 26, // "LeadingPrecisionExceeded"
    KL_ERR_FRACTIONAL_PRECISION_EXCEEDED = 27, // "FractionalPrecisionExceeded"
    KL_ERR_INVALID_CHAR_VAL_FOR_CAST = 28, // "InvalidCharValForCast"
    KL_ERR_INVALID_GUID_VALUE = 29, // "InvalidGuidValue"
    KL_ERR_CONV_INVALID_DATA = 30, // "ConvInvalidData"
    KL_ERR_CONV_LOGIC_ERROR = 31, // "ConvLogicError"
    KL_ERR_INVALID_ARG = 32, // "InvalidArgument"
    KL_ERR_INVALID_ARG_PARAM = 33, // "InvalidArgumentParam"
    KL_ERR_INVALID_OPR = 34, // "InvalidOperation"
    KL_ERR_DATA_CONV_ALGORITHM_ERROR = 35, // "DataConvAlgorithmError"
    KL_ERR_DATA_CONV_NOT_SUPPORTED = 36, // "DataConvNotSupported"
    KL_ERR_DATA_CONV_ALG_NOT_SUPPORTED = 37, // "DataConvAlgorithmNotSupported"
    KL_ERR_SEMAPHORE_MAX_VALUE = 38, // "ErrSemaphoreMaxValue"
    KL_ERR_SEMAPHORE_INIT = 39, // "ErrSemaphoreInit"
    KL_ERR_TDW_C_TYPE_NOT_FOUND = 40, // "TDWTypeNotFoundForCType"
    KL_ERR_TDW_NUMERIC_ARITHMETIC = 41, // "TDWNumericArithmeticError"
    KL_ERR_TDW_NUMERIC_OPERATION_ON_INVALID = 42, // "TDWNumericOperationOnInvalid"
    KL_ERR_TDW_NUMERIC_STRING = 43, // "TDWNumericStringError"
    KL_ERR_TDW_NUMERIC_VALUE_ERROR = 44, // "TDWNumericValueError"
    KL_ERR_TDW_NUMERIC_RANGE = 45, // "TDWNumericOutOfRangeError"
    KL_ERR_TDW_SQL_TYPE_NOT_FOUND = 46, // "TDWTypeNotFoundForSqlType"
    KL_ERR_UNEXPECTED_BUFFER_END = 47, // "UnexpectedBufferEnd"
    KL_ERR_DETECTED_BUFFER_DESCRIPTOR_LOOP = 48, // "DetectedBufferDescriptorLoop"
    KL_ERR_CANNOT_GENERATE_HANDLE = 49, // "CannotGenerateHandle"
    KL_ERR_WARNING_LISTENER_NOT_VALID = 50, // "WarningListenerNotValid"
    KL_ERR_PREC_LESS_THAN_ZERO = 51, // "PrecLessThanZero"
    KL_ERR_PREC_EXCEEDED = 52, // "MaxPrecisionExceeded"
    KL_ERR_SCALE_LESS_THAN_ZERO = 53, // "ScaleLessThanZero"
    KL_ERR_HANDLE_INSERTION_FAILED = 54, // "HandleInsertionFailed"
    KL_ERR_INVALID_SQL_TDW_TYPE = 55, // "SQLTDWTypeNotSupported"
    KL_ERR_INVALID_SQL_TYPE = 56, // "SQLTypeNotSupported"
    KL_ERR_INVALID_PARAM_SQL_DATA_TYPE = 57, // "InvalidParamSqlDataType"
    KL_ERR_OUT_OF_MEMORY_ERROR = 58, // "OutOfMemoryError"
    KL_ERR_OUT_OF_MEM_TO_SERIALIZE = 59, // "OutOfMemToSerialize"
    KL_ERR_IS_AUTH_FAILED = 60, // "IntegratedSecurityAuthFailed"
    KL_ERR_IS_ACQUIRE_CRED_FAILED = 61, // "FailedToAcquireCredentials"
    KL_ERR_GSSAPI_DELAY_LOAD_FAILED = 62, // "GSSAPILoadFailed"
    KL_ERR_THREAD_IMPERSONATION_FAILED = 63, // "ThreadImpersonationFailed"
    KL_ERR_FAILED_GET_USERNAME = 64, // "FailedToGetUsername"
    KL_ERR_SECURITY_CONTEXT_IN_PROGRESS = 65, // "SecurityContextInProgress"
    KL_ERR_NO_SECURITY_API = 66, // "NoSecurityAPI"
    KL_ERR_INVALID_NUMERIC = 67, // "InvalidNumeric"
    KL_ERR_LIB_LOAD_ERR = 68, // "LibLoadErr"
    KL_ERR_LIB_FUNCT_LOAD_ERR = 69, // "LibFunctLoadErr"
    KL_ERR_SWAP_FILE_ENCRYPT_ERR = 70, // "SwapFileEncryptErr"
    KL_ERR_SWAP_LIMIT_ERR = 71, // "SwapLimitErr"
    KL_ERR_SWAP_WRITE_ERROR = 72 // "SwapWriteError"
};

/// The number of support errors.
const int SUPPORT_ERROR_TYPE_COUNT = 73;

/// One support error: the state and message key of its table row, with the row
/// and column that it concerns (-1 when none). Used only to build an exception.
class SupportError
{
public:
    /// One row of the error table: the type (equal to its index), its state and key.
    struct ErrorTableEntry
    {
        SupportErrorType m_type;
        DiagState m_diagState;
        const char* m_msgKey;
    };

    static const ErrorTableEntry s_errorTable[SUPPORT_ERROR_TYPE_COUNT];

    explicit SupportError(SupportErrorType type);
    SupportError(SupportErrorType type, int64_t rowNumber, int32_t columnNumber);

    /// Takes the state and key of another row; row and column stay.
    void Init(SupportErrorType type);

    /// The file name of a source path (__FILE__), as the place parameters of
    /// the messages show it.
    static const char* SourceFileName(const char* path);

    DiagState GetDiagState() const { return m_diagState; }
    const kelvra_wstring& GetMsgKey() const { return m_msgKey; }
    int64_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetColNumber() const { return m_colNumber; }

private:
    DiagState m_diagState;
    int64_t m_rowNumber;
    int32_t m_colNumber;
    kelvra_wstring m_msgKey;
};

} // namespace Support
} // namespace Kelvra

#endif
