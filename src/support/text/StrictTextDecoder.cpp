#include "support/text/StrictTextDecoder.h"

#include "support/text/WideStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unistr.h>

#include <memory>
#include <new>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// Closes the converter of one decoding on every path.
struct ClosingConverter
{
    explicit ClosingConverter(UConverter* converter) : m_converter(converter) {}
    ~ClosingConverter() { WideStringConverter::CloseConverter(m_converter); }
    ClosingConverter(const ClosingConverter&) = delete;
    ClosingConverter& operator=(const ClosingConverter&) = delete;
    UConverter* m_converter;
};

} // namespace

StrictTextDecoder::Outcome StrictTextDecoder::Decode(const void* text, size_t length, EncodingType encoding,
                                                     kelvra_wstring& out)
{
    Outcome outcome = {true, length, 0};
    std::unique_ptr<icu::UnicodeString> decoded(new icu::UnicodeString());
    if (length == 0 || text == nullptr)
    {
        outcome.faultOffset = 0;
        out.SetImpl(decoded.release());
        return outcome;
    }
    ClosingConverter converter(WideStringConverter::OpenConverter(encoding));
    UErrorCode status = U_ZERO_ERROR;
    // The converter stops at the first byte sequence that is no character,
    // where the lenient ones substitute.
    ucnv_setToUCallBack(converter.m_converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

    const char* const begin = static_cast<const char*>(text);
    const char* source = begin;
    const char* const end = begin + length;
    std::vector<UChar> piece(4096);
    for (;;)
    {
        UChar* target = piece.data();
        status = U_ZERO_ERROR;
        ucnv_toUnicode(converter.m_converter, &target, piece.data() + piece.size(), &source, end, nullptr, true,
                       &status);
        decoded->append(piece.data(), static_cast<int32_t>(target - piece.data()));
        if (status == U_BUFFER_OVERFLOW_ERROR)
        {
            continue;
        }
        if (status == U_MEMORY_ALLOCATION_ERROR)
        {
            throw std::bad_alloc();
        }
        if (U_FAILURE(status))
        {
            // The bytes ICU took for the character it could not make were
            // consumed: the fault begins where they do.
            char invalid[32];
            int8_t invalidLength = static_cast<int8_t>(sizeof invalid);
            UErrorCode ignored = U_ZERO_ERROR;
            ucnv_getInvalidChars(converter.m_converter, invalid, &invalidLength, &ignored);
            outcome.wellFormed = false;
            outcome.faultOffset = static_cast<size_t>(source - begin) - static_cast<size_t>(invalidLength);
        }
        break;
    }
    if (decoded->isBogus())
    {
        throw std::bad_alloc();
    }
    outcome.faultCharacter = static_cast<size_t>(decoded->countChar32());
    out.SetImpl(decoded.release());
    return outcome;
}

long long StrictTextDecoder::FindNul(const kelvra_wstring& text)
{
    const icu::UnicodeString* impl = text.GetImpl();
    const int32_t unit = impl == nullptr ? -1 : impl->indexOf(static_cast<UChar>(0));
    return unit < 0 ? -1 : impl->countChar32(0, unit);
}

} // namespace Support
} // namespace Kelvra
