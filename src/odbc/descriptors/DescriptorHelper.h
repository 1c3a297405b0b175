#ifndef KELVRA_ODBC_DESCRIPTORS_DESCRIPTORHELPER_H
#define KELVRA_ODBC_DESCRIPTORS_DESCRIPTORHELPER_H

#include "odbc/descriptors/DescFieldType.h"
#include "support/settings/AttributeData.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <cstring>
#include <map>

namespace Kelvra {
namespace Support {
class ErrorException;
class IWarningListener;
class SqlDataTypeUtilities;
} // namespace Support

namespace ODBC {

/// Message keys of the descriptors' internal errors.
extern const Support::kelvra_wstring OdbcErrDescFieldNotSupported;
extern const Support::kelvra_wstring OdbcErrInvalidOutputBuff;
extern const Support::kelvra_wstring OdbcErrInvalidDescCount;

/// The vocabulary the four descriptor kinds share: field value types and
/// names, and the rules tying a record's concise type, verbose type and
/// date-time/interval code together.
///
/// Concise date-time types are 91 to 93 (and the ODBC 2 codes 9 to 11),
/// concise interval types 101 to 113; their verbose types are SQL_DATETIME (9)
/// and SQL_INTERVAL (10), their codes 1 to 3 and 1 to 13.
class DescriptorHelper
{
public:
    /// The framework's own fields: the data source's type name, the encoding of
    /// a character value and the data type version.
    static const int16_t FIELD_DATA_SOURCE_TYPE = 16385;
    static const int16_t FIELD_ENCODING = 16386;
    static const int16_t FIELD_DATA_TYPE_VERSION = 16387;

    /// SQL_DATETIME for date-time concise types, SQL_INTERVAL for interval ones,
    /// otherwise the type itself.
    static int16_t GetDescTypeFromConciseType(int16_t conciseType);
    /// The date-time or interval code of a concise type, 0 for other types.
    static int16_t GetIntervalCodeFromConciseType(int16_t conciseType);
    /// 90 + code; HY021 "InvalidDatetimeSubcodeIdent" outside 1 to 3.
    static int16_t GetConciseTypeForDatetimeSubcode(int16_t code);
    /// 100 + code; HY021 "InvalidIntevalSubcodeIdent" outside 1 to 13.
    static int16_t GetConciseTypeForIntervalSubcode(int16_t code);
    static bool IsDatetimeCode(int16_t code);
    static bool IsIntervalCode(int16_t code);
    /// The fields whose value is text.
    static bool IsStringField(int16_t field);
    /// The header fields of an implementation descriptor (parameter or row).
    static bool IsImplHeaderField(int16_t field);
    /// A failure that says the field identifier is not one the descriptor has (HY091).
    static bool IsMissingField(const Support::ErrorException& error);

    /// The standard value type of the field, DESC_FIELD_NONE for an identifier
    /// that has none.
    static DescFieldType GetStandardFieldType(int16_t field);
    /// The standard value type, else the kind the utilities give the field as a
    /// driver-defined one (HY091 when that kind has no value type).
    static DescFieldType GetFieldType(int16_t field, const Support::SqlDataTypeUtilities& utilities);
    /// HY091 "InvalidDescFieldIdent" for a kind without a value type.
    static DescFieldType MapToDescFieldType(Support::AttributeType type);
    /// Date-time concise types as an application of that ODBC version knows them:
    /// 91 to 93 become 9 to 11 for ODBC 2 and the reverse for ODBC 3; other types
    /// pass. Any other version is an internal error.
    static int16_t AdaptConciseTypeWithOdbcVersion(int16_t conciseType, uint32_t odbcVersion);

    /// Copies text into the application's buffer in the driver manager's wide
    /// encoding: bufferLength and *outLength count characters when
    /// lengthsInCharacters, else bytes; a short buffer gets the cut text and 01004
    /// through the listener; *outLength receives the whole text's length.
    static void ExtractStringData(Support::IWarningListener* listener, const Support::kelvra_wstring& text,
                                  int32_t bufferLength, void* out, int32_t* outLength, bool lengthsInCharacters);

    /// The ODBC name of the field for log lines, "Unknown FieldIdentifier" when
    /// it has none.
    static const char* GetFieldName(int16_t field);

    /// The ODBC names of the fields, built at load time and only read after.
    static const std::map<int16_t, const char*> s_descFieldStrings;
};

/// A fixed-size field value of type T from the application's buffer, which
/// need not be aligned for T.
template <typename T>
T ReadField(const void* value)
{
    T result;
    std::memcpy(&result, value, sizeof result);
    return result;
}

/// Writes a fixed-size field value into the application's buffer (when given)
/// and its size into *outLength (when given).
template <typename T>
void WriteField(void* out, int32_t* outLength, const T& field)
{
    if (out != nullptr)
    {
        std::memcpy(out, &field, sizeof field);
    }
    if (outLength != nullptr)
    {
        *outLength = static_cast<int32_t>(sizeof field);
    }
}

} // namespace ODBC
} // namespace Kelvra

#endif
