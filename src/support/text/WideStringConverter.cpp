/*
 * Converts text between raw bytes and the UTF-16 held by kelvra_wstring, and between single ASCII
 * bytes and wider code units. Decoding and encoding try a direct copy first, then a siconv
 * routine, then ICU; when a routine does not finish, ICU does the whole text again from the start.
 * Each ICU step borrows a converter through AutoPoolConverter, and the pools behind it are the
 * state that concurrent calls share. A converter is reset after any status other than
 * U_ZERO_ERROR, because the next borrower gets it as it was left.
 */
#include "support/text/WideStringConverter.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/text/EncodingInfo.h"
#include "support/text/ICUCallGuard.h"
#include "support/text/kelvra_wstring.h"
#include "tools/kelvra_buf.h"
#include "tools/kelvra_siconv.h"

#include <sql.h>

#include <unicode/unistr.h>

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// GetRoutineCode answers this for an encoding that has no siconv number. It must stay at or above
// SICONV_COUNT, or it would pass for a real code.
const unsigned int NO_ROUTINE = 7;

// A BUF record over memory that is not ours: it never grows.
BUF MappedBuf(const void* data, uint64_t size, uint64_t put)
{
    // size is the capacity and put the end of the valid bytes: a source is built with put equal to
    // size, a target with put 0. Once a routine is done, the target's put is the number of bytes
    // it wrote. The const is cast away because one record type serves both directions.
    BUF b;
    b.data = static_cast<unsigned char*>(const_cast<void*>(data));
    b.size = size;
    b.flags = BUF_MAPPED;
    b.get = 0;
    b.put = put;
    return b;
}

// Caps the upper side only: 1,500,000,000 UTF-16 units need 3,000,000,000 bytes and come back as
// INT_MAX rather than wrapping to a negative length. Negative values pass through, so callers rule
// them out first.
int ClampToInt(long long value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The byte offset of the first code unit of the given width whose bytes are all
// zero. Byte-wise, so that unaligned application buffers are read safely.
size_t MeasureZeroTerminated(const unsigned char* p, unsigned int width)
{
    if (width == 1)
    {
        return std::strlen(reinterpret_cast<const char*>(p));
    }
    // Moves by whole units, so zero bytes that straddle two units do not end the text: with width
    // 2, the bytes 41 00 00 42 00 00 give 4, not 1. Nothing bounds the scan; the caller must
    // guarantee a terminator.
    size_t count = 0;
    for (;; count += width)
    {
        bool allZero = true;
        for (unsigned int i = 0; i < width; ++i)
        {
            if (p[count + i] != 0)
            {
                allZero = false;
                break;
            }
        }
        if (allZero)
        {
            return count;
        }
    }
}

// The top six bits mark the first half of a pair, D800 to DBFF: D83D & FC00 is D800.
bool IsHighSurrogate(UChar unit)
{
    return (unit & 0xFC00) == 0xD800;
}

// Unpaired surrogates become U+FFFD, one for one, as ICU's own UTF-16 decoder
// makes them: decoded text never holds half a character.
void ReplaceUnpairedSurrogates(UChar* units, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const UChar unit = units[i];
        // This wider mask keeps five bits and so catches both halves, D800 to DFFF; all other
        // units pass untouched.
        if ((unit & 0xF800) != 0xD800)
        {
            continue;
        }
        // In D83D DE00 DC00 the first two units form a pair and stay, while the DC00 after them
        // has no partner and becomes FFFD. The second half of a pair is skipped here, or the next
        // round would take it for an unpaired one.
        if (IsHighSurrogate(unit) && i + 1 < count && (units[i + 1] & 0xFC00) == 0xDC00)
        {
            ++i;
            continue;
        }
        units[i] = 0xFFFD;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The pools.

WideStringConverter::AutoPoolConverter::AutoPoolConverter(WideStringConverter& owner, EncodingType encoding)
    : m_pool(owner.m_pools[EncodingInfo::CheckEncodingType(static_cast<int16_t>(encoding))]),
      m_lock(m_pool.m_lock),
      m_converter(nullptr)
{
    {
        // The converter returned last is lent first. m_pool has to stay declared before m_lock,
        // because m_lock is bound through it.
        CriticalSectionLock lock(m_lock);
        if (!m_pool.m_idle.empty())
        {
            m_converter = m_pool.m_idle.back();
            m_pool.m_idle.pop_back();
        }
    }
    // If opening raises, this object was never completed: its destructor does not run, and nothing
    // goes back to the pool.
    if (m_converter == nullptr)
    {
        // Opened outside the lock: opening can take a while and can raise.
        m_converter = OpenConverter(encoding);
    }
}

// A converter opened for this loan joins the pool as well, so a pool holds at most as many
// converters as were on loan for its encoding at one time.
WideStringConverter::AutoPoolConverter::~AutoPoolConverter()
{
    {
        CriticalSectionLock lock(m_lock);
        // push_back can run out of memory, and an exception leaving a destructor would end the
        // process. Catching it inside the block also lets the lock go before the converter is
        // closed.
        try
        {
            m_pool.m_idle.push_back(m_converter);
            return;
        }
        catch (...)
        {
        }
    }
    // No memory to keep it idle: close it rather than lose it.
    CloseConverter(m_converter);
}

UConverter* WideStringConverter::OpenConverter(EncodingType encoding)
{
    const char* name = EncodingInfo::GetEncodingName(encoding);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = nullptr;
    {
        // The guard spans ucnv_open alone; its scope ends before CloseConverter below takes a
        // guard of its own.
        ICUCallGuard call;
        converter = ucnv_open(name, &status);
    }
    // An alias that several converters share is accepted; any other warning counts as a failure.
    // ICU may have returned a converter along with the warning, so it is closed before the error
    // is raised.
    if (converter == nullptr || (status != U_ZERO_ERROR && status != U_AMBIGUOUS_ALIAS_WARNING))
    {
        CloseConverter(converter);
        std::vector<kelvra_wstring> params(1, kelvra_wstring(name));
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUCreateUConverterErr"), params,
                               -1, -1));
    }
    return converter;
}

void WideStringConverter::CloseConverter(UConverter* converter)
{
    if (converter != nullptr)
    {
        ICUCallGuard call;
        ucnv_close(converter);
    }
}

// m_forkRegistration is declared after m_pools, so the pools already exist when this object is
// registered as a fork listener.
WideStringConverter::WideStringConverter() : m_forkRegistration(FORK_RANK_RESET, *this) {}

void WideStringConverter::PrepareFork()
{
}

void WideStringConverter::AfterForkInParent()
{
}

// Only the forking thread lives on in the child, so the pools can be rebuilt here without taking
// their locks.
void WideStringConverter::AfterForkInChild()
{
    for (ConverterPool& pool : m_pools)
    {
        // Not destroyed: a thread of the parent may have left it half changed.
        new (&pool.m_idle) std::vector<UConverter*>();
        pool.m_lock.ResetInForkedChild();
    }
}

// Closes idle converters only, and without locking. Every AutoPoolConverter must be gone by now,
// since its destructor still uses the pool it refers to.
WideStringConverter::~WideStringConverter()
{
    for (ConverterPool& pool : m_pools)
    {
        for (UConverter* converter : pool.m_idle)
        {
            CloseConverter(converter);
        }
    }
}

// Converters out on loan are not counted, and the number may be outdated as soon as the lock is
// released.
size_t WideStringConverter::GetIdleConverterCount(EncodingType encoding)
{
    ConverterPool& pool = m_pools[EncodingInfo::CheckEncodingType(static_cast<int16_t>(encoding))];
    CriticalSectionLock lock(pool.m_lock);
    return pool.m_idle.size();
}

unsigned int WideStringConverter::GetRoutineCode(EncodingType encoding)
{
    if (encoding == ENC_IBM_5348)
    {
        return SICONV_CP1252;
    }
    // Below SICONV_COUNT the encoding's own value serves as the siconv code, so the two numberings
    // must stay in step. The unsigned cast also sends a negative value to NO_ROUTINE.
    if (static_cast<unsigned int>(encoding) < SICONV_COUNT)
    {
        return static_cast<unsigned int>(encoding);
    }
    return NO_ROUTINE;
}

// ---------------------------------------------------------------------------
// Decoding.

void WideStringConverter::ConvertToWString(const unsigned char* in, int length, EncodingType encoding,
                                           kelvra_wstring& out)
{
    // Null input gives a null string, while a length of zero further down gives an empty one;
    // kelvra_wstring treats the two as different.
    if (in == nullptr)
    {
        out.Clear();
        return;
    }
    // SQL_NTS is itself negative, so it has to be replaced by a measured length before the test
    // for zero and negative lengths.
    if (length == SQL_NTS)
    {
        const size_t measured = GetNulTerminatedStringLength(in, encoding);
        if (measured > static_cast<size_t>(INT_MAX))
        {
            KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUConvErr"), -1, -1));
        }
        length = static_cast<int>(measured);
    }
    if (length <= 0)
    {
        // Zero is the empty text; any other negative count carries no text either.
        out.SetImpl(new icu::UnicodeString());
        return;
    }

    // The bytes already have the layout of UChar on a little-endian host, so a copy is enough. An
    // odd last byte is dropped: 5 bytes give 2 units, and a single byte gives the empty text.
    if (encoding == ENC_UTF_16LE)
    {
        const int units = length / 2;
        if (units == 0)
        {
            out.SetImpl(new icu::UnicodeString());
            return;
        }
        UChar* buffer = out.GetWritableBuffer(units * 2);
        if (buffer == nullptr)
        {
            throw std::bad_alloc();
        }
        std::memcpy(buffer, in, static_cast<size_t>(units) * 2);
        // The copy checks nothing, so stray halves are replaced while the buffer is still open.
        ReplaceUnpairedSurrogates(buffer, units);
        out.ReleaseWritableBuffer(units * 2);
        return;
    }

    const unsigned int code = GetRoutineCode(encoding);
    SICONV_PROC routine = siconv_proc(code, SICONV_UTF16LE);
    if (routine != nullptr)
    {
        const long size = siconv_size(code, SICONV_UTF16LE, static_cast<unsigned long>(length));
        // INT_MAX itself is excluded because GetWritableBuffer adds 1 to the byte count when it
        // rounds up to whole units. Sizes outside this range leave the text to ICU.
        if (size > 0 && size < INT_MAX)
        {
            UChar* buffer = out.GetWritableBuffer(static_cast<int>(size));
            if (buffer == nullptr)
            {
                throw std::bad_alloc();
            }
            BUF source = MappedBuf(in, static_cast<uint64_t>(length), static_cast<uint64_t>(length));
            BUF target = MappedBuf(buffer, static_cast<uint64_t>(size), 0);
            // The buffer was sized by an upper bound, so the string is cut to the bytes actually
            // written. On any other result it is released with length 0, which closes it before
            // the ICU path replaces the string's contents.
            if (routine(&source, &target) == SICONV_DONE)
            {
                out.ReleaseWritableBuffer(static_cast<int>(target.put));
                return;
            }
            // Invalid or cut-short input: ICU decodes it with its substitutions.
            out.ReleaseWritableBuffer(0);
        }
    }

    AutoPoolConverter converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::UnicodeString> text(
        new icu::UnicodeString(reinterpret_cast<const char*>(in), length, converter.Get(), status));
    // The reset comes before the raise, since unwinding hands the converter back to the pool.
    if (U_FAILURE(status))
    {
        ucnv_reset(converter.Get());
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUConvErr"), -1, -1));
    }
    if (status != U_ZERO_ERROR)
    {
        ucnv_reset(converter.Get());
    }
    // The string takes ownership; until this point the unique_ptr frees the text if anything
    // raises.
    out.SetImpl(text.release());
}

size_t WideStringConverter::GetNulTerminatedStringLength(const void* in, EncodingType encoding)
{
    return MeasureNulTerminated(in, encoding);
}

size_t WideStringConverter::MeasureNulTerminated(const void* in, EncodingType encoding)
{
    return MeasureZeroTerminated(static_cast<const unsigned char*>(in), EncodingInfo::GetNumBytesInCodeUnit(encoding));
}

// ---------------------------------------------------------------------------
// Measuring.

int WideStringConverter::GetUpperBoundLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding)
{
    return GetUpperBoundLengthAsEncoding(in.GetConstBuffer(), static_cast<unsigned int>(in.GetLength()), encoding);
}

int WideStringConverter::GetUpperBoundLengthAsEncoding(const void* utf16, unsigned int codeUnits,
                                                       EncodingType encoding)
{
    if (utf16 == nullptr)
    {
        return 0;
    }
    // Two bytes a unit is exact here, so neither siconv nor ICU is asked.
    if (encoding == ENC_UTF_16LE)
    {
        return ClampToInt(2LL * codeUnits);
    }
    const long size = siconv_size(SICONV_UTF16LE, GetRoutineCode(encoding), 2UL * codeUnits);
    // A negative size means siconv has no bound for the pair; ICU then measures the text exactly,
    // at the cost of a full conversion pass.
    if (size < 0)
    {
        return GetLengthAsEncoding(utf16, codeUnits, encoding);
    }
    return ClampToInt(size);
}

int WideStringConverter::GetLengthAsEncoding(const kelvra_wstring& in, EncodingType encoding)
{
    return GetLengthAsEncoding(in.GetConstBuffer(), static_cast<unsigned int>(in.GetLength()), encoding);
}

int WideStringConverter::GetLengthAsEncoding(const void* utf16, unsigned int codeUnits, EncodingType encoding)
{
    if (utf16 == nullptr)
    {
        return 0;
    }
    if (encoding == ENC_UTF_16LE)
    {
        return ClampToInt(2LL * codeUnits);
    }
    AutoPoolConverter converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    // With no buffer and capacity 0, ICU writes nothing and returns the length the text would
    // need. It reports that as U_BUFFER_OVERFLOW_ERROR, which is therefore the normal outcome and
    // is let through below.
    const int32_t length = ucnv_fromUChars(converter.Get(), nullptr, 0, static_cast<const UChar*>(utf16),
                                           static_cast<int32_t>(codeUnits), &status);
    if (status != U_ZERO_ERROR)
    {
        ucnv_reset(converter.Get());
    }
    if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUConvErrNotRecog"), -1, -1));
    }
    return length;
}

// ---------------------------------------------------------------------------
// Encoding.

int WideStringConverter::ConvertFromWString(const kelvra_wstring& in, unsigned char* out, int outLength,
                                            EncodingType encoding, bool& truncated)
{
    return ConvertFromWString(in.GetConstBuffer(), static_cast<unsigned int>(in.GetLength()), out, outLength,
                              encoding, truncated);
}

int WideStringConverter::ConvertFromWString(const void* utf16, unsigned int codeUnits, unsigned char* out,
                                            int outLength, EncodingType encoding, bool& truncated)
{
    truncated = false;
    if (utf16 == nullptr)
    {
        return 0;
    }
    // A missing buffer counts as one of length 0. On the ICU path, text that is not empty then
    // comes back as the length needed with truncated set; on the UTF-16LE path the result is 0
    // bytes.
    if (outLength < 0 || out == nullptr)
    {
        outLength = 0;
    }
    const unsigned long byteLength = 2UL * codeUnits;

    if (encoding == ENC_UTF_16LE)
    {
        unsigned long bytes = byteLength < static_cast<unsigned long>(outLength) ? byteLength
                                                                                  : static_cast<unsigned long>(outLength);
        // Whole units only. With 8 bytes of text and room for 5, bytes goes from 5 to 4; if the
        // unit ending there is a first half, it drops to 2.
        bytes &= ~1UL;
        // A first half that ends the complete text is left alone, since nothing was cut there.
        if (bytes < byteLength && bytes >= 2)
        {
            // Never leave the first half of a surrogate pair at the cut.
            UChar last;
            std::memcpy(&last, static_cast<const unsigned char*>(utf16) + bytes - 2, 2);
            if (IsHighSurrogate(last))
            {
                bytes -= 2;
            }
        }
        if (bytes > 0)
        {
            std::memcpy(out, utf16, bytes);
        }
        // Here the return value is the number of bytes copied even when the text was cut, unlike
        // the ICU path below, which returns the full length needed.
        truncated = bytes < byteLength;
        return static_cast<int>(bytes);
    }

    const unsigned int code = GetRoutineCode(encoding);
    SICONV_PROC routine = siconv_proc(SICONV_UTF16LE, code);
    if (routine != nullptr)
    {
        const long size = siconv_size(SICONV_UTF16LE, code, byteLength);
        // The routine runs only when its worst case fits, so it never has to cut the text. A
        // smaller buffer goes to ICU, even if the real output would have fitted.
        if (size >= 0 && outLength >= size)
        {
            BUF source = MappedBuf(utf16, byteLength, byteLength);
            BUF target = MappedBuf(out, static_cast<uint64_t>(outLength), 0);
            if (routine(&source, &target) == SICONV_DONE)
            {
                return static_cast<int>(target.put);
            }
            // Unpaired surrogates and characters the code page lacks: ICU substitutes.
        }
    }

    AutoPoolConverter converter(*this, encoding);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter.Get(), reinterpret_cast<char*>(out), outLength,
                                           static_cast<const UChar*>(utf16), static_cast<int32_t>(codeUnits), &status);
    // This status means the text fitted and there was room left for ICU's terminating zero, which
    // the returned length does not count.
    if (status == U_ZERO_ERROR)
    {
        return length;
    }
    ucnv_reset(converter.Get());
    // The text filled the buffer exactly and only the terminating zero found no room. Nothing is
    // missing, so truncated stays false.
    if (status == U_STRING_NOT_TERMINATED_WARNING)
    {
        return length;
    }
    // length is what the whole text needs and so exceeds outLength; Encode in kelvra_wstring uses
    // it to size its second attempt.
    if (status == U_BUFFER_OVERFLOW_ERROR)
    {
        truncated = true;
        return length;
    }
    if (U_SUCCESS(status))
    {
        return length;
    }
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICUConvErrNotRecog"), -1, -1));
}

// ---------------------------------------------------------------------------
// ASCII widening and narrowing.

namespace {

// The byte of a code unit that carries an ASCII value: the last for big-endian
// encodings, the first otherwise.
unsigned int SignificantByte(EncodingType encoding, unsigned int width)
{
    // With four-byte units this gives 3 for big-endian and 0 for little-endian.
    return (encoding == ENC_UTF_16BE || encoding == ENC_UTF_32BE) ? width - 1 : 0;
}

} // namespace

bool WideStringConverter::ConvertFromASCIIString(const char* in, int length, void* out, int outLength,
                                                 EncodingType encoding, bool withNullTerminator)
{
    // A negative length counts as success, and the output is left untouched, without a terminator.
    if (length < 0)
    {
        return true;
    }
    const unsigned int width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // Computed in 64 bits because length times width can exceed an int. Three characters in
    // two-byte units need 6 bytes, or 8 with the terminator.
    const long long need = static_cast<long long>(length) * width + (withNullTerminator ? width : 0);
    unsigned char* target = static_cast<unsigned char*>(out);
    if (outLength < need)
    {
        // When the room is too small nothing is converted; the buffer is zeroed, so the caller
        // finds no stale bytes in it.
        if (outLength > 0)
        {
            std::memset(target, 0, static_cast<size_t>(outLength));
        }
        return false;
    }
    // Zeroing first supplies the terminator and the other bytes of every unit, so the loop sets
    // one byte a character: "AB" in UTF-16BE becomes 00 41 00 42, written at offsets 1 and 3.
    std::memset(target, 0, static_cast<size_t>(need));
    const unsigned int significant = SignificantByte(encoding, width);
    for (int i = 0; i < length; ++i)
    {
        target[static_cast<size_t>(i) * width + significant] = static_cast<unsigned char>(in[i]);
    }
    return true;
}

bool WideStringConverter::ConvertToASCIIString(const void* in, int length, EncodingType encoding, char* out,
                                               int outLength)
{
    if (length < 0)
    {
        return true;
    }
    const unsigned int width = EncodingInfo::GetNumBytesInCodeUnit(encoding);
    // length is in bytes, and a partial unit at the end is ignored: 7 bytes of two-byte units
    // count as 3.
    const int count = length / static_cast<int>(width);
    // Equality fails too, because the terminator needs a place of its own; out is not written in
    // that case.
    if (count >= outLength)
    {
        return false;
    }
    const unsigned char* source = static_cast<const unsigned char*>(in);
    const unsigned int significant = SignificantByte(encoding, width);
    bool result = true;
    for (int i = 0; i < count; ++i)
    {
        const unsigned char* unit = source + static_cast<size_t>(i) * width;
        out[i] = static_cast<char>(unit[significant]);
        for (unsigned int b = 0; b < width; ++b)
        {
            // A unit with anything in its other bytes does not fit one char: 41 01 in UTF-16LE is
            // stored as 41 and turns the result false. The loop goes on, so out is still filled
            // and terminated.
            if (b != significant && unit[b] != 0)
            {
                result = false;
            }
        }
    }
    out[count] = '\0';
    return result;
}

} // namespace Support
} // namespace Kelvra
