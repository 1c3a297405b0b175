#include "support/types/TypeMetadata.h"

namespace Kelvra {
namespace Support {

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
