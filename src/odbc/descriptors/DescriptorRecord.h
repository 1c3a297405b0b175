#ifndef KELVRA_ODBC_DESCRIPTORS_DESCRIPTORRECORD_H
#define KELVRA_ODBC_DESCRIPTORS_DESCRIPTORRECORD_H

#include "support/exceptions/DiagState.h"

#include <cstdint>

namespace Kelvra {
namespace Support {
class ErrorException;
class TypeMetadata;
} // namespace Support

namespace DSI {
class IConnection;
} // namespace DSI

namespace ODBC {

/// What the records of application descriptors and of the implementation
/// parameter descriptor share: the verbose type, the date-time/interval code and
/// the rules that keep them in step with the concise type, which each kind keeps
/// in its own type metadata. The DSI connection (not owned) supplies the type
/// utilities, metadata factories and value pools the record uses.
class DescriptorRecord
{
public:
    /// Verbose type SQL_C_DEFAULT (99), code 0.
    explicit DescriptorRecord(DSI::IConnection& connection);
    virtual ~DescriptorRecord();

    DescriptorRecord(const DescriptorRecord&) = delete;
    DescriptorRecord& operator=(const DescriptorRecord&) = delete;

    /// The kind's own plain types (C types, or SQL types).
    virtual bool IsLegalGeneralType(int16_t type) const = 0;
    /// Sets the concise type; the verbose type and code follow it.
    virtual void SetConciseType(int16_t conciseType) = 0;

    /// A plain type of the kind or a custom type; SQL_INTERVAL and SQL_DATETIME
    /// only with an interval or date-time concise type.
    bool IsLegalType(int16_t type, int16_t conciseType) const;
    /// A plain type of the kind, a date-time or interval type, or a custom type.
    bool IsLegalConciseType(int16_t conciseType) const;
    void SetTypeAndIntervalCode(int16_t conciseType);
    /// SQL_DESC_TYPE: SQL_INTERVAL and SQL_DATETIME take their concise type from
    /// the code set before (HY021 when it does not fit); another type must be a
    /// plain type of the kind (HY021). A refusal changes nothing.
    void SetType(int16_t type);
    /// Run when a data pointer is set and after the data source described the
    /// parameters: the type fields agree, the metadata is valid (HY104 for a
    /// precision or scale, HY021 otherwise) and the application's precisions and
    /// scales lie within what the type can hold (HY104), before anything is
    /// sized from them.
    void CheckConsistency(int16_t conciseType, const Support::TypeMetadata& metadata) const;

    int16_t GetType() const { return m_type; }
    int16_t GetIntervalCode() const { return m_intervalCode; }
    void SetIntervalCode(int16_t code) { m_intervalCode = code; }
    DSI::IConnection& GetConnection() const { return m_connection; }

protected:
    /// The range check of the consistency check; HY104 when a value is out of range.
    virtual void CheckPrecisionAndScale() const = 0;
    /// HY104 "PrecisionOutOfRange" or "ScaleOutOfRange" (by isScale) when value
    /// lies outside low to high.
    static void CheckRange(int64_t value, int64_t low, int64_t high, bool isScale);
    /// The largest precisions the range check allows, what the C types can carry:
    /// SQL_NUMERIC_STRUCT holds 38 digits, fractions and interval leading fields at most 9.
    static constexpr int64_t MAX_NUMERIC_PRECISION = 38;
    static constexpr int64_t MAX_FRACTION_PRECISION = 9;
    static constexpr int64_t MAX_LEADING_PRECISION = 9;
    /// The same failure under another state, keeping its component, key or text and parameters.
    [[noreturn]] static void RethrowWithState(const Support::ErrorException& failure, Support::DiagState state);

    int16_t m_type;
    int16_t m_intervalCode;
    DSI::IConnection& m_connection;
};

} // namespace ODBC
} // namespace Kelvra

#endif
