/*
 * Works out the column and display sizes that a held value reports, and checks precisions before
 * storing them. The size methods and checks go by the type flags and, for intervals, by the ODBC
 * code, so the type has to be set first. Types without a formula report the sizes the factory
 * stored. Sign changes go back to the factory, since they can change the type number and sizes
 * too.
 */
#include "support/types/SqlTypeMetadata.h"

#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/BadScaleException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/types/OdbcTypeCodes.h"
#include "support/types/SqlTypeMetadataFactory.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

bool SqlTypeMetadata::s_keepNumstringLeadingZero = false;

namespace {

// The largest leading or fractional precision of intervals, times and timestamps.
constexpr std::int16_t MAX_FRACTION_PRECISION = 9;

// Message parameters in a fixed order: the rejected value, then the limit of 9.
std::vector<kelvra_wstring> ExceededParams(long long value)
{
    return {kelvra_wstring(std::to_string(value)), kelvra_wstring(std::to_string(MAX_FRACTION_PRECISION))};
}

// Sizes are computed wide and then saturated: application-set lengths near the
// 32-bit limit must not wrap into small sizes.
std::uint32_t Saturate(std::int64_t value)
{
    if (value < 0)
    {
        return 0;
    }
    // A binary value of 3000000000 bytes needs 6000000000 display digits; the cap reports
    // 4294967295, where a plain cast would give 1705032704.
    return static_cast<std::uint32_t>(
        std::min<std::int64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

// TDW_SQL_NOTYPE marks metadata that has no type yet; the factory's SetStandardTypeDefaults tests
// for it when choosing a sign. The factory pointer has to stay valid for as long as SetIsUnsigned
// can be called.
SqlTypeMetadata::SqlTypeMetadata(SqlTypeMetadataFactory* factory)
    : TypeMetadata(TDW_SQL_NOTYPE),
      m_factory(factory),
      m_columnSize(0),
      m_displaySize(0),
      m_dataSourceType(0),
      m_sqlType(0),
      m_userDataType(0),
      m_verboseType(0),
      m_dataTypeVersion(1),
      m_intervalCode(0),
      m_lengthOrIntervalPrecision(0),
      m_scale(0),
      m_precision(0),
      m_bufferOwnership(TDW_BUFFER_OWNED),
      m_isFixedPrecScale(false),
      m_isUnsigned(false),
      m_isWideType(false),
      m_hasPrecision(false)
{
}

SqlTypeMetadata::SqlTypeMetadata(const SqlTypeMetadata& other) = default;

SqlTypeMetadata::~SqlTypeMetadata() = default;

// The copy keeps the same factory pointer. A derived class must override this, or its own part is
// lost in the copy.
SqlTypeMetadata* SqlTypeMetadata::Clone() const
{
    return new SqlTypeMetadata(*this);
}

void SqlTypeMetadata::CheckValidity() const
{
    // SetScale accepts any value, so a negative scale on a NUMERIC or DECIMAL is reported here,
    // not when it is stored.
    if (!IsExactNumericType())
    {
        return;
    }
    if (m_precision < 0)
    {
        KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_LESS_THAN_ZERO)));
    }
    if (m_scale < 0)
    {
        KLTHROW(BadScaleException(SupportError(KL_ERR_SCALE_LESS_THAN_ZERO)));
    }
}

void SqlTypeMetadata::SetScale(std::int16_t scale)
{
    m_scale = scale;
}

// The type flags choose the check. Intervals, times and timestamps take 0 to 9, exact numerics
// anything from 0 up, and the remaining types are stored unchecked.
void SqlTypeMetadata::SetPrecision(std::int16_t precision)
{
    if (IsIntervalType())
    {
        if (precision > MAX_FRACTION_PRECISION)
        {
            std::vector<kelvra_wstring> msgParams = ExceededParams(precision);
            KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_EXCEEDED), msgParams));
        }
        if (precision < 0)
        {
            KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_LESS_THAN_ZERO)));
        }
    }
    else if (IsExactNumericType())
    {
        if (precision < 0)
        {
            KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_LESS_THAN_ZERO)));
        }
        // Two bytes more than the digits: precision 38 gives 40, the octet length in the factory's
        // NUMERIC row. The negative check has to come first, as the cast would turn a negative
        // number into a huge one.
        SetOctetLength(static_cast<std::uint64_t>(precision) + 2);
    }
    else if ((TDW_SQL_TYPE_TIME == GetTDWType()) || (TDW_SQL_TYPE_TIMESTAMP == GetTDWType()))
    {
        if (precision < 0)
        {
            KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_LESS_THAN_ZERO)));
        }
        if (precision > MAX_FRACTION_PRECISION)
        {
            std::vector<kelvra_wstring> msgParams = ExceededParams(precision);
            KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_EXCEEDED), msgParams));
        }
    }
    m_precision = precision;
}

void SqlTypeMetadata::SetLengthOrIntervalPrecision(std::uint64_t value)
{
    if (IsIntervalType() && (value > static_cast<std::uint64_t>(MAX_FRACTION_PRECISION)))
    {
        std::vector<kelvra_wstring> msgParams = {kelvra_wstring(std::to_string(value)),
                                                 kelvra_wstring(std::to_string(MAX_FRACTION_PRECISION))};
        KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_EXCEEDED), msgParams));
    }
    m_lengthOrIntervalPrecision = value;
}

void SqlTypeMetadata::SetIsUnsigned(bool value)
{
    if (nullptr != m_factory)
    {
        m_factory->SetTypeSign(*this, value);
    }
    else
    {
        SqlTypeMetadataFactory::GetProcessWide().SetTypeSign(*this, value);
    }
}

// Reads the type flags, so it must run after they are set. A date without a time part has only the
// datetime flag and ends up without a precision.
void SqlTypeMetadata::OnSqlTypeSet()
{
    m_hasPrecision = IsApproximateNumericType() || IsExactNumericType() || IsTimeType() ||
                     IsIntervalType();
}

std::uint32_t SqlTypeMetadata::GetColumnSize(std::uint32_t dataLength) const
{
    const std::int64_t p = m_precision;
    // Capped at 32 bits so that the cast cannot turn negative and the small additions below cannot
    // overflow.
    const std::int64_t lead = static_cast<std::int64_t>(
        std::min<std::uint64_t>(m_lengthOrIntervalPrecision, std::numeric_limits<std::uint32_t>::max()));

    if (IsBinaryType() || IsCharacterType() || IsWideCharacterType())
    {
        return dataLength;
    }
    if (IsExactNumericType())
    {
        return Saturate(p);
    }
    if (TDW_SQL_TYPE_TIME == GetTDWType())
    {
        // hh:mm:ss takes 8; a fraction adds its digits and a point, so precision 3 gives 12.
        return (0 == p) ? 8 : Saturate(p + 9);
    }
    if (TDW_SQL_TYPE_TIMESTAMP == GetTDWType())
    {
        return (0 == p) ? 19 : Saturate(p + 20);
    }
    if (IsIntervalType())
    {
        switch (m_sqlType)
        {
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE: return Saturate(lead);
            case SQL_INTERVAL_SECOND: return Saturate((p > 0) ? lead + p + 1 : lead);
            case SQL_INTERVAL_YEAR_TO_MONTH:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_HOUR_TO_MINUTE: return Saturate(lead + 3);
            case SQL_INTERVAL_DAY_TO_MINUTE: return Saturate(lead + 6);
            // With a leading precision of 2, "DD hh:mm:ss" takes 2 + 9 = 11; precision 6 adds the
            // point and six digits for 18.
            case SQL_INTERVAL_DAY_TO_SECOND: return Saturate((p > 0) ? lead + p + 10 : lead + 9);
            case SQL_INTERVAL_HOUR_TO_SECOND: return Saturate((p > 0) ? lead + p + 7 : lead + 6);
            case SQL_INTERVAL_MINUTE_TO_SECOND: return Saturate((p > 0) ? lead + p + 4 : lead + 3);
            default: break;
        }
    }
    return m_columnSize;
}

std::uint32_t SqlTypeMetadata::GetDisplaySize(std::uint32_t dataLength) const
{
    const std::int64_t p = m_precision;
    const std::int64_t lead = static_cast<std::int64_t>(
        std::min<std::uint64_t>(m_lengthOrIntervalPrecision, std::numeric_limits<std::uint32_t>::max()));

    if (IsCharacterType() || IsWideCharacterType())
    {
        return dataLength;
    }
    if (IsBinaryType())
    {
        // Two hexadecimal digits per byte.
        return Saturate(2 * static_cast<std::int64_t>(dataLength));
    }
    if (IsExactNumericType())
    {
        // Sign and point; a leading "0" too when every digit is a fraction digit.
        const bool leadingZero = (p == m_scale) && s_keepNumstringLeadingZero;
        // Precision 5 with scale 2 needs 7 for "-123.45"; with scale 5 and the leading zero kept,
        // "-0.12345" needs 8.
        return Saturate(leadingZero ? p + 3 : p + 2);
    }
    if (TDW_SQL_TYPE_TIME == GetTDWType())
    {
        return (0 == p) ? 8 : Saturate(p + 9);
    }
    if (TDW_SQL_TYPE_TIMESTAMP == GetTDWType())
    {
        return (0 == p) ? 19 : Saturate(p + 20);
    }
    if (IsIntervalType())
    {
        switch (m_sqlType)
        {
            case SQL_INTERVAL_YEAR:
            case SQL_INTERVAL_MONTH:
            case SQL_INTERVAL_DAY:
            case SQL_INTERVAL_HOUR:
            case SQL_INTERVAL_MINUTE: return Saturate(lead + 1);
            // The point is counted even at precision 0, unlike in GetColumnSize: leading precision
            // 2 then gives 4 here and 2 there.
            case SQL_INTERVAL_SECOND: return Saturate(lead + p + 2);
            case SQL_INTERVAL_YEAR_TO_MONTH:
            case SQL_INTERVAL_DAY_TO_HOUR:
            case SQL_INTERVAL_HOUR_TO_MINUTE: return Saturate(lead + 4);
            case SQL_INTERVAL_DAY_TO_MINUTE: return Saturate(lead + 7);
            case SQL_INTERVAL_DAY_TO_SECOND: return Saturate(lead + p + 11);
            case SQL_INTERVAL_HOUR_TO_SECOND: return Saturate(lead + p + 8);
            case SQL_INTERVAL_MINUTE_TO_SECOND: return Saturate(lead + p + 5);
            default: break;
        }
    }
    // Integers, approximate numerics, dates, BIT and GUID end here with the size the factory
    // stored.
    return m_displaySize;
}

} // namespace Support
} // namespace Kelvra
