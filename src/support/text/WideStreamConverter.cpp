#include "support/text/WideStreamConverter.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/WideStringConverter.h"

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

[[noreturn]] void RaiseSupportError(const char* key)
{
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring(key), -1, -1));
}

} // namespace

WideStreamConverter::WideStreamConverter(EncodingType source, EncodingType target, bool nullTerminated)
    : AbstractWideStreamConverter(source, target, nullTerminated),
      m_sourceConverter(nullptr),
      m_targetConverter(nullptr),
      m_intermediatePosition(m_intermediate),
      m_intermediateEnd(m_intermediate),
      m_heldCount(0)
{
    m_sourceConverter = WideStringConverter::OpenConverter(source);
    try
    {
        m_targetConverter = WideStringConverter::OpenConverter(target);
    }
    catch (...)
    {
        WideStringConverter::CloseConverter(m_sourceConverter);
        throw;
    }
}

WideStreamConverter::~WideStreamConverter()
{
    WideStringConverter::CloseConverter(m_sourceConverter);
    WideStringConverter::CloseConverter(m_targetConverter);
}

void WideStreamConverter::ReInitialize()
{
    AbstractWideStreamConverter::ReInitialize();
    m_heldCount = 0;
    // Both converters start clean: a value that ended inside a character, or on an
    // unpaired surrogate, must leave nothing behind for the next value.
    ucnv_reset(m_sourceConverter);
    ucnv_reset(m_targetConverter);
    m_intermediatePosition = m_intermediate;
    m_intermediateEnd = m_intermediate;
}

void WideStreamConverter::FillIntermediate()
{
    UChar* target = m_intermediate;
    const char* source = reinterpret_cast<const char*>(m_sourcePosition);
    const char* const sourceEnd = reinterpret_cast<const char*>(m_sourceStart + m_sourceLength);
    UErrorCode status = U_ZERO_ERROR;
    // After EndSource a character cut at the end is ill-formed input, which ICU
    // substitutes as it does any other.
    ucnv_toUnicode(m_sourceConverter, &target, m_intermediate + INTERMEDIATE_UNITS, &source, sourceEnd, nullptr,
                   m_sourceIsLast, &status);
    m_sourcePosition = reinterpret_cast<const unsigned char*>(source);
    m_intermediatePosition = m_intermediate;
    m_intermediateEnd = target;
    m_outputPending = true;
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        return;
    }
    if (U_FAILURE(status))
    {
        RaiseSupportError("ICUConvErrNotRecog");
    }
    m_sourceFinished = true;
}

bool WideStreamConverter::ConvertUpTo(unsigned char* limit)
{
    for (;;)
    {
        char* target = reinterpret_cast<char*>(m_targetPosition);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &target, reinterpret_cast<char*>(limit), &m_intermediatePosition,
                         m_intermediateEnd, nullptr, false, &status);
        m_bytesWritten += reinterpret_cast<unsigned char*>(target) - m_targetPosition;
        m_targetPosition = reinterpret_cast<unsigned char*>(target);
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            return false;
        }
        if (U_FAILURE(status))
        {
            RaiseSupportError("ICUConvErrNotRecog");
        }
        if (m_intermediatePosition < m_intermediateEnd)
        {
            return false;
        }
        if (m_sourceFinished)
        {
            return true;
        }
        FillIntermediate();
    }
}

void WideStreamConverter::DoConvert()
{
    unsigned char* const limit = m_targetStart + m_targetLength;
    const bool done = ConvertUpTo(limit);
    m_outputPending = !done;
    m_targetFull = !done || m_targetPosition == limit;
}

void WideStreamConverter::HoldBack(unsigned char* from)
{
    const long long count = m_targetPosition - from;
    if (count > m_targetMaxBytesInCodePoint || count > static_cast<long long>(sizeof m_held))
    {
        RaiseSupportError("InvalidNumCodePtInBuffer");
    }
    std::memcpy(m_held, from, static_cast<size_t>(count));
    std::memset(from, 0, static_cast<size_t>(count));
    m_heldCount = static_cast<uint8_t>(count);
    m_bytesWritten -= count;
    m_targetPosition = from;
    m_targetFull = true;
    m_outputPending = true;
}

bool WideStreamConverter::DrainConverter(unsigned char* limit, unsigned char* restart)
{
    char* target = reinterpret_cast<char*>(m_targetPosition);
    const UChar* empty = m_intermediatePosition;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(m_targetConverter, &target, reinterpret_cast<char*>(limit), &empty, empty, nullptr, false,
                     &status);
    m_bytesWritten += reinterpret_cast<unsigned char*>(target) - m_targetPosition;
    m_targetPosition = reinterpret_cast<unsigned char*>(target);
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        HoldBack(restart);
        return false;
    }
    if (U_FAILURE(status))
    {
        RaiseSupportError("ICUConvErrNotRecog");
    }
    return true;
}

void WideStreamConverter::DoConvertWithNul()
{
    const long long unit = m_targetCodeUnitSize;
    if (TargetRoom() < unit)
    {
        m_targetFull = true;
        m_outputPending = true;
        return;
    }
    unsigned char* const limit = m_targetStart + m_targetLength - unit;
    ConvertWholeCharacters(limit);
    if (0 == m_bytesWritten && m_heldCount > 0)
    {
        // Not even one character fits: its first code units go now, the rest with
        // the next target; a piece that returned none would be asked for again and
        // again.
        HandOutHeldUnits(limit);
    }
    std::memset(m_targetPosition, 0, static_cast<size_t>(unit));
}

void WideStreamConverter::HandOutHeldUnits(unsigned char* limit)
{
    const long long unit = m_targetCodeUnitSize;
    const long long count = std::min<long long>(m_heldCount, (limit - m_targetPosition) / unit * unit);
    if (count <= 0)
    {
        return;
    }
    std::memcpy(m_targetPosition, m_held, static_cast<size_t>(count));
    std::memmove(m_held, m_held + count, static_cast<size_t>(m_heldCount - count));
    m_heldCount = static_cast<uint8_t>(m_heldCount - count);
    m_targetPosition += count;
    m_bytesWritten += count;
    m_targetFull = true;
    m_outputPending = true;
}

void WideStreamConverter::ConvertWholeCharacters(unsigned char* const limit)
{
    unsigned char* const end = m_targetStart + m_targetLength;
    unsigned char* const stepStart = m_targetPosition;

    // The character that did not fit last time goes first, with whatever ICU kept of it.
    if (m_heldCount > 0)
    {
        if (m_heldCount > limit - m_targetPosition)
        {
            // Nothing of it fits whole; the piece is still terminated, as there is
            // room for a terminator.
            m_targetFull = true;
            m_outputPending = true;
            return;
        }
        std::memcpy(m_targetPosition, m_held, m_heldCount);
        m_targetPosition += m_heldCount;
        m_bytesWritten += m_heldCount;
        m_heldCount = 0;
    }
    if (!DrainConverter(limit, stepStart))
    {
        return;
    }

    // Bulk up to one character and a terminator before the end.
    const long long spare = static_cast<long long>(m_targetMaxBytesInCodePoint) + m_targetCodeUnitSize;
    if (end - m_targetPosition > spare)
    {
        if (ConvertUpTo(end - spare))
        {
            m_targetFull = false;
            m_outputPending = false;
            return;
        }
        // Drain what ICU held back of a character cut at the bulk limit.
        if (!DrainConverter(limit, m_targetPosition))
        {
            return;
        }
    }

    // One code unit at a time up to the terminator's place.
    for (;;)
    {
        if (m_intermediatePosition == m_intermediateEnd)
        {
            if (m_sourceFinished)
            {
                m_targetFull = m_targetPosition == limit;
                m_outputPending = false;
                return;
            }
            FillIntermediate();
            continue;
        }
        unsigned char* const before = m_targetPosition;
        char* target = reinterpret_cast<char*>(m_targetPosition);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(m_targetConverter, &target, reinterpret_cast<char*>(limit), &m_intermediatePosition,
                         m_intermediatePosition + 1, nullptr, false, &status);
        m_bytesWritten += reinterpret_cast<unsigned char*>(target) - m_targetPosition;
        m_targetPosition = reinterpret_cast<unsigned char*>(target);
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            HoldBack(before);
            return;
        }
        if (U_FAILURE(status))
        {
            RaiseSupportError("ICUConvErrNotRecog");
        }
    }
}

bool WideStreamConverter::HoldsIncompleteCharacter() const
{
    UErrorCode status = U_ZERO_ERROR;
    const int32_t pending = ucnv_toUCountPending(m_sourceConverter, &status);
    return U_SUCCESS(status) && pending > 0;
}

} // namespace Support
} // namespace Kelvra
