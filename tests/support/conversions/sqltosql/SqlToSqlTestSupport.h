#ifndef KELVRA_TESTS_SQLTOSQLTESTSUPPORT_H
#define KELVRA_TESTS_SQLTOSQLTESTSUPPORT_H

#include "support/conversions/ConversionResult.h"
#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"
#include "support/types/TDWType.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
namespace SqlToSqlTesting {

/// The interval types by their fields.
const TDWType DAY = TDW_SQL_INTERVAL_DAY;
const TDWType DAY_HOUR = TDW_SQL_INTERVAL_DAY_TO_HOUR;
const TDWType DAY_MINUTE = TDW_SQL_INTERVAL_DAY_TO_MINUTE;
const TDWType DAY_SECOND = TDW_SQL_INTERVAL_DAY_TO_SECOND;
const TDWType HOUR = TDW_SQL_INTERVAL_HOUR;
const TDWType HOUR_MINUTE = TDW_SQL_INTERVAL_HOUR_TO_MINUTE;
const TDWType HOUR_SECOND = TDW_SQL_INTERVAL_HOUR_TO_SECOND;
const TDWType MINUTE = TDW_SQL_INTERVAL_MINUTE;
const TDWType MINUTE_SECOND = TDW_SQL_INTERVAL_MINUTE_TO_SECOND;
const TDWType SECOND = TDW_SQL_INTERVAL_SECOND;
const TDWType MONTH = TDW_SQL_INTERVAL_MONTH;
const TDWType YEAR = TDW_SQL_INTERVAL_YEAR;
const TDWType YEAR_MONTH = TDW_SQL_INTERVAL_YEAR_TO_MONTH;

/// The outcome of a conversion as the tables name it: "" for none, else the SQLSTATE,
/// with the direction after a slash for the results that carry one ("leading" for an
/// invalid leading precision).
std::string Outcome(const ConversionResult* result);

/// Today's local date as "YYYY-MM-DD".
std::string Today();

/// 8-bit text as code units of an encoding (one per character, the byte in the
/// unit's low-order byte).
std::string Encode(const std::string& text, EncodingType encoding);

/// The factory whose table the tests read: the real one, filled by the families.
SqlConverterFactory& Factory();

/// One SQL value with the metadata it owns, made as the driver makes them: the
/// metadata factory (8-bit text in UTF-8, wide text in the given encoding) and the
/// value holder factory (an owned buffer, or an attached one on request).
class Value
{
public:
    explicit Value(TDWType type, EncodingType wideEncoding = ENC_UTF_16LE, bool attached = false);

    SqlTypeMetadata& Metadata() { return *m_metadata; }
    SqlData& Data() { return *m_data; }

    template <typename T>
    T& As()
    {
        return *reinterpret_cast<T*>(m_data->GetBuffer());
    }

    /// Stores a value written as Show writes it (binary data in hexadecimal).
    void Set(const std::string& shown);

    /// Stores 8-bit text, encoded in the metadata's encoding, or bytes as they are.
    void SetText(const std::string& text);
    void SetBytes(const std::string& bytes);

    /// The value's bytes (its length), and the same read back as 8-bit text.
    std::string Bytes();
    std::string Text();

    /// The value as the tables write it: text as 8-bit text, binary data in
    /// hexadecimal, numbers in decimal (REAL with 9 digits, FLOAT and DOUBLE with 17;
    /// NUMERIC and DECIMAL as "digits@scale"), dates, times and timestamps in their
    /// ODBC forms with all nine fraction digits, intervals as their fields joined by
    /// ':' after a '-' for a negative one and before '.' and the fraction.
    std::string Show();

private:
    AutoPtr<SqlTypeMetadata> m_metadata;
    AutoPtr<SqlData> m_data;
};

/// Bytes in upper-case hexadecimal, two digits each.
std::string Hex(const std::string& bytes);

/// A holder that cannot grow: SetLength keeps at most its room, and guard bytes behind
/// the room show any write past it.
class FixedRoomHolder : public SqlData
{
public:
    FixedRoomHolder(SqlTypeMetadata* metadata, std::uint32_t room);
    std::uint8_t* GetBuffer() override { return m_bytes.data(); }
    void SetLength(std::uint32_t length) override;
    bool GuardIntact() const;
    std::string Bytes() const;

private:
    std::uint32_t m_room;
    std::vector<std::uint8_t> m_bytes;
};

/// One conversion through the table: the source set from `input` (as Value::Set
/// reads it), the target set from `initial` when that is not empty, then the target
/// shown and the outcome after a '|': "12|01S07/1".
std::string ConvertShown(TDWType sourceType, const std::string& input, TDWType targetType, const std::string& initial = "",
                EncodingType wideEncoding = ENC_UTF_16LE);

/// Builds the table's converter for the pair and converts once; returns the outcome
/// and deletes the result.
std::string Convert(SqlData& source, SqlData& target);
std::string Convert(Value& source, Value& target);

/// A wide encoding with its name, for tables run in each of them.
struct WideEncoding
{
    EncodingType encoding;
    const char* name;
};
extern const WideEncoding WIDE_ENCODINGS[4];

} // namespace SqlToSqlTesting
} // namespace Support
} // namespace Kelvra

#endif
