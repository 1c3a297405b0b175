/*
 * Holds the parts of the C buffer description that are not inline: construction with zeroed
 * values, the precision check and the fixed capacity.
 */
#include "support/types/SqlCTypeMetadata.h"

#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/types/OdbcTypeCodes.h"

namespace Kelvra {
namespace Support {

// The type number stays TDW_SQL_NOTYPE until the factory's ResetTypeDefaults fills in the real
// one.
SqlCTypeMetadata::SqlCTypeMetadata(std::int16_t cType, bool requiresPrecision)
    : TypeMetadata(TDW_SQL_NOTYPE),
      m_cType(cType),
      m_fixedCapacity(0),
      m_lengthOrIntervalPrecision(0),
      m_precision(0),
      m_scale(0),
      m_hasFixedCapacity(false),
      m_requiresPrecision(requiresPrecision),
      m_lengthIsDefault(true),
      m_precisionIsDefault(true)
{
}

SqlCTypeMetadata::~SqlCTypeMetadata() = default;

void SqlCTypeMetadata::CheckValidity() const
{
    // A precision of 0 passes, and other C types are not checked here.
    if ((SQL_C_NUMERIC == m_cType) && (m_precision < 0))
    {
        KLTHROW(BadPrecisionException(SupportError(KL_ERR_PREC_LESS_THAN_ZERO)));
    }
}

void SqlCTypeMetadata::SetFixedCapacity(std::int64_t capacity)
{
    // Capacity and flag change together, so HasFixedCapacity() never reports a size that was not
    // stored.
    m_fixedCapacity = capacity;
    m_hasFixedCapacity = true;
}

} // namespace Support
} // namespace Kelvra
