/*
 * Supplies the neutral defaults that concrete type descriptions start from. A new object knows
 * only its type number, and driver-defined fields are refused until a derived class overrides the
 * field methods.
 */
#include "support/types/TypeMetadata.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"

#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

// The flags are not derived from the type number; whoever creates or retypes the object must set
// them.
TypeMetadata::TypeMetadata(TDWType type)
    : m_tdwType(type),
      m_numPrecRadix(0),
      m_octetLength(0),
      m_encoding(-1),
      m_isApproximateNumeric(false),
      m_isBinary(false),
      m_isCharacter(false),
      m_isDatetime(false),
      m_isExactNumeric(false),
      m_isInteger(false),
      m_isInterval(false),
      m_isLOB(false),
      m_isTime(false),
      m_isWideCharacter(false)
{
}

TypeMetadata::~TypeMetadata() = default;

namespace {

// Being noreturn lets GetField end without a return value. File and line are passed in so that the
// message points at the calling method.
[[noreturn]] void ThrowNoCustomFields(const char* function, const char* file, int line)
{
    std::vector<kelvra_wstring> msgParams = {kelvra_wstring(function),
                                             kelvra_wstring(SupportError::SourceFileName(file)),
                                             kelvra_wstring(std::to_string(line))};
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), msgParams));
}

} // namespace

void TypeMetadata::SetField(std::int16_t, AutoPtr<AttributeData>)
{
    ThrowNoCustomFields("TypeMetadata::SetField", __FILE__, __LINE__);
}

const AttributeData* TypeMetadata::GetField(std::int16_t) const
{
    ThrowNoCustomFields("TypeMetadata::GetField", __FILE__, __LINE__);
}

const std::map<std::int16_t, AttributeType>& TypeMetadata::GetCustomFields() const
{
    // One empty map shared by all objects, so the returned reference stays valid after the object
    // is gone.
    static const std::map<std::int16_t, AttributeType> s_noFields;
    return s_noFields;
}

// Leaves type number, radix, length and encoding untouched.
void TypeMetadata::ClearTypeFlags()
{
    m_isApproximateNumeric = false;
    m_isBinary = false;
    m_isCharacter = false;
    m_isDatetime = false;
    m_isExactNumeric = false;
    m_isInteger = false;
    m_isInterval = false;
    m_isLOB = false;
    m_isTime = false;
    m_isWideCharacter = false;
}

} // namespace Support
} // namespace Kelvra
