#include "support/text/WideStreamBlitter.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"

#include <cstring>

namespace Kelvra {
namespace Support {

namespace {

// The largest cut at or before n that splits no character of the encoding; the
// bytes from n onwards exist.
long long CharacterBoundary(const unsigned char* p, long long n, EncodingType encoding)
{
    switch (encoding)
    {
    case ENC_UTF_8:
        while (n > 0 && (p[n] & 0xC0) == 0x80)
        {
            --n;
        }
        return n;
    case ENC_UTF_16LE:
        return (n >= 2 && (p[n - 1] & 0xFC) == 0xD8) ? n - 2 : n;
    case ENC_UTF_16BE:
        return (n >= 2 && (p[n - 2] & 0xFC) == 0xD8) ? n - 2 : n;
    default:
        return n;
    }
}

} // namespace

WideStreamBlitter::WideStreamBlitter(EncodingType source, EncodingType target, bool nullTerminated)
    : AbstractWideStreamConverter(source, target, nullTerminated)
{
}

void WideStreamBlitter::Copy(long long room, bool wholeCharacters)
{
    const long long left = SourceLeft();
    if (left < 0)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("InvalidBuffPos"), -1, -1));
    }
    long long count = room < left ? room : left;
    if (room < left && wholeCharacters)
    {
        count = CharacterBoundary(m_sourcePosition, count, m_targetEncoding);
    }
    if (count > 0)
    {
        std::memcpy(m_targetPosition, m_sourcePosition, static_cast<size_t>(count));
    }
    m_sourcePosition += count;
    m_targetPosition += count;
    m_bytesWritten += count;
    if (room < left)
    {
        m_sourceFinished = false;
        m_targetFull = true;
        m_outputPending = true;
    }
    else
    {
        m_sourceFinished = true;
        m_outputPending = false;
        m_targetFull = room == left;
    }
}

void WideStreamBlitter::DoConvert()
{
    const long long room = TargetRoom();
    if (room < 0)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("InvalidBuffPos"), -1, -1));
    }
    Copy(room, false);
}

void WideStreamBlitter::DoConvertWithNul()
{
    const long long unit = m_targetCodeUnitSize;
    long long room = TargetRoom();
    if (room < 0)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("InvalidBuffPos"), -1, -1));
    }
    if (room < unit)
    {
        m_targetFull = true;
        m_outputPending = true;
        return;
    }
    // Whole code units before the terminator, so that it is read as one.
    room -= unit;
    room -= room % unit;
    Copy(room, true);
    std::memset(m_targetPosition, 0, static_cast<size_t>(unit));
}

} // namespace Support
} // namespace Kelvra
