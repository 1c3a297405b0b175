/*
 * Re-encodes application text into a character column's encoding, ending it with one zero code
 * unit. TargetLengthFor gives the buffer size to provide, and the call operator then takes that
 * size in through length and replaces it with the result's length. The stream converter is kept
 * between calls, so an instance carries state and its calls must not overlap.
 */
#include "support/conversions/ctosql/CToSqlDiffEncodingFunctor.h"

#include "support/conversions/ConversionResult.h"
#include "support/conversions/IConversionListener.h"
#include "support/conversions/ctosql/CToSqlText.h"
#include "support/platform/Platform.h"
#include "support/text/EncodingInfo.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstring>

namespace Kelvra {
namespace Support {

CToSqlDiffEncodingFunctor::CToSqlDiffEncodingFunctor(const SqlCTypeMetadata& cMeta,
                                                     const SqlTypeMetadata& sqlMeta)
    : m_sourceEncoding(cMeta.GetEncoding()), m_targetEncoding(sqlMeta.GetEncoding()),
      m_capturedLength(CToSqlText::GetCapturedLength(sqlMeta)),
      m_columnCharacters(CToSqlText::GetColumnCharacters(sqlMeta))
{
}

CToSqlDiffEncodingFunctor::~CToSqlDiffEncodingFunctor()
{
}

std::uint64_t CToSqlDiffEncodingFunctor::TargetLengthFor(long long sourceLength) const
{
    // The worst-case growth of the text plus a terminator, capped by the column. If 20 bytes may
    // be needed and the unit is 2, needed is 22; a captured length of 12 lowers the answer to 12.
    const std::uint64_t unit = EncodingInfo::GetNumBytesInCodeUnit(m_targetEncoding);
    const std::uint64_t needed =
        EncodingInfo::GetMaxBytesAfterConversion(static_cast<std::size_t>(sourceLength < 0 ? 0 : sourceLength),
                                                 m_sourceEncoding, m_targetEncoding) +
        unit;
    return needed < m_capturedLength ? needed : m_capturedLength;
}

void CToSqlDiffEncodingFunctor::operator()(const void* source, long long sourceLength, void* target,
                                           long long& length, IConversionListener& listener)
{
    // On entry length holds the target's size, so it must be read before it is zeroed below.
    const long long capacity = length;
    const long long size = sourceLength < 0 ? 0 : sourceLength;
    const long long unit = EncodingInfo::GetNumBytesInCodeUnit(m_targetEncoding);
    length = 0;
    // Without room for a terminator the target is not touched. Empty text still passes with length
    // 0; other text is refused.
    if (capacity < unit)
    {
        if (size > 0)
        {
            listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        }
        return;
    }
    std::uint8_t* const out = static_cast<std::uint8_t*>(target);
    // Checked before any conversion, so broken text leaves just a terminator and length 0, not a
    // partly converted value.
    if (!CToSqlText::IsWellFormed(source, size, m_sourceEncoding))
    {
        std::memset(out, 0, static_cast<size_t>(unit));
        listener.Post(ConversionResult::MAKE_INVALID_CHAR_VAL_FOR_CAST());
        return;
    }

    // A kept converter is restarted, dropping what the previous value left in it; one that cannot
    // handle this pair is replaced.
    if (!m_converter.IsNull() && m_converter->CanConvert(m_sourceEncoding, m_targetEncoding))
    {
        m_converter->ReInitialize();
    }
    else
    {
        // This factory ends with the block, while the converter made from it lives on in
        // m_converter.
        WideStreamConverterFactory localFactory;
        IWStreamConverterFactory& factory =
            nullptr != Platform::s_platform
                ? static_cast<IWStreamConverterFactory&>(*Platform::s_platform->GetWStreamConverterFactory())
                : static_cast<IWStreamConverterFactory&>(localFactory);
        m_converter.Attach(factory.MakeNewWStreamConverter(m_sourceEncoding, m_targetEncoding, false));
    }
    // The terminator's room is kept out of the conversion.
    const long long room = capacity - unit;
    m_converter->SetSource(static_cast<const unsigned char*>(source), size);
    m_converter->SetTarget(out, room);
    const int count = m_converter->Convert(true);
    const long long written = count < 0 ? 0 : count;
    const bool left = m_converter->HasTargetDataLeft();

    // Counted in the column's encoding: the converted text must not have more
    // characters than the column, and a cut never splits a character.
    const long long kept = CToSqlText::FitPrefix(out, written, m_targetEncoding, m_columnCharacters, room);
    // Clears the cut characters as well as writing the terminator. With 10 bytes written, 8 kept
    // and a unit of 2, 4 bytes from offset 8 are zeroed, ending at written + unit, which is within
    // capacity.
    std::memset(out + kept, 0, static_cast<size_t>(written - kept + unit));
    // Two causes of a cut: the converter still holds output that found no room, or the column
    // allows fewer characters than were written. Either way the kept bytes are reported negated, 8
    // as -8.
    if (left || kept < written)
    {
        listener.Post(ConversionResult::MAKE_STRING_TRUNCATION_ERR());
        length = -kept;
        return;
    }
    length = written;
}

} // namespace Support
} // namespace Kelvra
