// Search, editing, splitting, regular expressions and character classes of the
// wide string. They work on UTF-16 code units and keep the null/empty rules of
// the wide string: the null string finds nothing and editing leaves it null.
#include "support/text/kelvra_wstring.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/platform/Impl.h"
#include "support/text/ICUCallGuard.h"
#include "tools/kelvra_trace.h"

#include <unicode/locid.h>
#include <unicode/regex.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace Kelvra {
namespace Support {

namespace {

// U+FFFF is a Unicode noncharacter, so it does not stand for real text. A string can still hold
// that code unit, so a caller that must tell it from "outside" has to compare the index with the
// length.
const UChar32 NO_CHARACTER = 0xFFFF;
const UChar BACKSLASH = 0x5C;

// Clips an index to 0..length.
int32_t ClipIndex(int index, int32_t length)
{
    // The length itself is a valid result: it is the position behind the last unit, where an
    // insertion appends and a search finds nothing.
    return index < 0 ? 0 : (index > length ? length : index);
}

// Clips the range [start, start + count) to the string; returns its start and
// stores its length (0 when the range lies outside or count is not positive).
int32_t ClipRange(int start, int count, int32_t length, int32_t& clippedCount)
{
    // The sum is formed in 64 bits because start + count may exceed the int range, for example
    // with a count of INT_MAX meaning "the rest".
    long long begin = start;
    // The end is computed from the unclipped start, so units asked for before the string use up
    // count: start -2, count 5 and length 10 give begin 0, end 3 and a clipped count of 3.
    long long end = begin + (count > 0 ? count : 0);
    begin = std::max(0LL, std::min<long long>(begin, length));
    // Taking begin as the lower bound keeps the count from going negative: start 12, count 4 and
    // length 10 give 10 for both ends, an empty range at the end.
    end = std::max(begin, std::min<long long>(end, length));
    clippedCount = static_cast<int32_t>(end - begin);
    return static_cast<int32_t>(begin);
}

// The text to search in: the null string searches like the empty one.
const icu::UnicodeString& TextOf(const icu::UnicodeString* impl)
{
    // The object is static because a RegexMatcher keeps a reference to its input text instead of a
    // copy; a temporary would be gone before the search runs.
    static const icu::UnicodeString empty;
    return impl != nullptr ? *impl : empty;
}

bool IsSpaceOrTab(UChar unit)
{
    return unit == 0x20 || unit == 0x09;
}

// The pattern becomes the one parameter of the error. ICU's name for the failure goes to the trace
// alone, so the exception does not say whether the pattern, the start index or the replacement was
// at fault.
[[noreturn]] void ThrowRegexError(const kelvra_wstring& pattern, UErrorCode status)
{
    if (kelvra_trace_mode)
    {
        Impl::TraceError("kelvra_wstring", __FILE__, __LINE__, "ICURegexError = %s", u_errorName(status));
    }
    std::vector<kelvra_wstring> parameters(1, pattern);
    KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, kelvra_wstring("ICURegexError"),
                           parameters, -1, -1));
}

// Compiles the pattern against the text with the flags that ICU knows.
std::unique_ptr<icu::RegexMatcher> Compile(const kelvra_wstring& pattern, const icu::UnicodeString& text,
                                           unsigned int flags)
{
    // ICU reports failure through this status and does not throw. It must start as U_ZERO_ERROR,
    // since ICU functions return at once when handed a failed status.
    UErrorCode status = U_ZERO_ERROR;
    // Declared outside the inner block so that the matcher outlives the guard, which covers the
    // construction only. The returned matcher refers to text, so the caller must keep that string
    // alive and unchanged while using it.
    std::unique_ptr<icu::RegexMatcher> matcher;
    {
        // A property set in the pattern (\p{Alphabetic}, say) is read under ICU's own lock.
        ICUCallGuard call;
        // The mask drops this class's own bits: KELVRA_REGEX_REPLACE_FIRST_ONLY together with
        // KELVRA_REGEX_CASE_INSENSITIVE is 0x80000002, and ICU receives 2.
        matcher.reset(new icu::RegexMatcher(TextOf(pattern.GetImpl()), text,
                                            flags & kelvra_wstring::KELVRA_REGEX_VALID_FLAGS, status));
    }
    if (U_FAILURE(status))
    {
        ThrowRegexError(pattern, status);
    }
    return matcher;
}

} // namespace

int kelvra_wstring::Find(const kelvra_wstring& text, int start) const
{
    if (m_impl == nullptr || text.m_impl == nullptr || text.m_impl->isEmpty())
    {
        return -1;
    }
    return m_impl->indexOf(*text.m_impl, ClipIndex(start, m_impl->length()));
}

int kelvra_wstring::FindLast(const kelvra_wstring& text, int start) const
{
    if (m_impl == nullptr || text.m_impl == nullptr || text.m_impl->isEmpty())
    {
        return -1;
    }
    // The start bounds the match from the left; the search does not run backwards from it. In
    // "abcabc", looking for "abc" from 1 gives 3, and from 4 gives -1 because only "bc" is left.
    return m_impl->lastIndexOf(*text.m_impl, ClipIndex(start, m_impl->length()));
}

int kelvra_wstring::FindFirstNotOf(const kelvra_wstring& set, int start) const
{
    if (m_impl == nullptr || set.m_impl == nullptr)
    {
        return -1;
    }
    // A plain code-unit scan: ICU's indexOf would not find a surrogate that is
    // half of a pair.
    const int32_t length = m_impl->length();
    const int32_t setLength = set.m_impl->length();
    const UChar* units = m_impl->getBuffer();
    const UChar* members = set.m_impl->getBuffer();
    for (int32_t i = ClipIndex(start, length); i < length; ++i)
    {
        // With an empty set no unit is a member, so the clipped start itself is returned if it
        // lies inside the string.
        if (std::char_traits<UChar>::find(members, static_cast<size_t>(setLength), units[i]) == nullptr)
        {
            return i;
        }
    }
    return -1;
}

bool kelvra_wstring::RegexMatch(const kelvra_wstring& pattern, int& start, int& length, unsigned int flags) const
{
    const icu::UnicodeString& text = TextOf(m_impl);
    std::unique_ptr<icu::RegexMatcher> matcher = Compile(pattern, text, flags);
    UErrorCode status = U_ZERO_ERROR;
    // The start is passed on unclipped, unlike in Find, so that ICU rejects a bad index through
    // status. A null string is searched as empty text here, so a pattern that matches nothing,
    // such as "a*", succeeds at start 0 with length 0.
    bool found = matcher->find(static_cast<int64_t>(start), status);
    int32_t matchStart = found ? matcher->start(status) : 0;
    int32_t matchEnd = found ? matcher->end(status) : 0;
    if (U_FAILURE(status))
    {
        ThrowRegexError(pattern, status);
    }
    if (!found)
    {
        return false;
    }
    // The outputs are written only after every failure check has passed, which keeps the caller's
    // values intact on no match and on an exception.
    start = matchStart;
    length = matchEnd - matchStart;
    return true;
}

kelvra_wstring& kelvra_wstring::Insert(int index, const kelvra_wstring& text)
{
    if (m_impl != nullptr && text.m_impl != nullptr)
    {
        m_impl->insert(ClipIndex(index, m_impl->length()), *text.m_impl);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::Remove(int start, int count)
{
    if (m_impl != nullptr)
    {
        int32_t clipped = 0;
        int32_t begin = ClipRange(start, count, m_impl->length(), clipped);
        m_impl->remove(begin, clipped);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::Replace(const kelvra_wstring& from, const kelvra_wstring& to)
{
    // An empty from is excluded because it has no occurrence to look for. Replaced text is not
    // searched again, so turning "a" into "aa" ends, and "aaa" with "aa" replaced by "b" gives
    // "ba".
    if (m_impl != nullptr && from.m_impl != nullptr && to.m_impl != nullptr && !from.m_impl->isEmpty())
    {
        if (this == &from || this == &to)
        {
            // The arguments must not change under the search.
            const kelvra_wstring fromCopy(from);
            const kelvra_wstring toCopy(to);
            m_impl->findAndReplace(*fromCopy.m_impl, *toCopy.m_impl);
        }
        else
        {
            m_impl->findAndReplace(*from.m_impl, *to.m_impl);
        }
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::Replace(int start, int count, wchar_t ch)
{
    if (m_impl != nullptr)
    {
        int32_t clipped = 0;
        int32_t begin = ClipRange(start, count, m_impl->length(), clipped);
        // The length changes unless the range holds exactly one unit: "abcd" with start 1, count 2
        // and 'x' becomes "axd". An empty range replaces nothing and so inserts ch at begin.
        m_impl->replace(begin, clipped, static_cast<UChar>(ch & 0xFFFF));
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::ShrinkToNullChar(int start)
{
    if (m_impl != nullptr)
    {
        int32_t at = m_impl->indexOf(static_cast<UChar>(0), ClipIndex(start, m_impl->length()));
        if (at >= 0)
        {
            m_impl->truncate(at);
        }
    }
    return *this;
}

bool kelvra_wstring::PadTrailing(int length, wchar_t ch)
{
    if (m_impl == nullptr)
    {
        // This happens before the length test, so a null string turns into the empty one even when
        // the result is false.
        m_impl = new icu::UnicodeString();
    }
    const int32_t current = m_impl->length();
    if (current >= length)
    {
        return false;
    }
    m_impl->padTrailing(length, static_cast<UChar>(ch & 0xFFFF));
    return true;
}

kelvra_wstring& kelvra_wstring::Trim()
{
    if (m_impl != nullptr)
    {
        // Every code point that is white space lies in the BMP, so code units do.
        int32_t end = m_impl->length();
        while (end > 0 && u_isWhitespace(m_impl->charAt(end - 1)))
        {
            --end;
        }
        int32_t begin = 0;
        while (begin < end && u_isWhitespace(m_impl->charAt(begin)))
        {
            ++begin;
        }
        // The tail is cut first because end counts from the original start of the text; removing
        // the front first would shift it by begin. Text of white space alone leaves both at 0 and
        // becomes empty, not null.
        m_impl->truncate(end);
        m_impl->remove(0, begin);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::LTrim()
{
    if (m_impl != nullptr)
    {
        int32_t begin = 0;
        while (begin < m_impl->length() && IsSpaceOrTab(m_impl->charAt(begin)))
        {
            ++begin;
        }
        m_impl->remove(0, begin);
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::RTrim()
{
    if (m_impl != nullptr)
    {
        int32_t end = m_impl->length();
        while (end > 0 && IsSpaceOrTab(m_impl->charAt(end - 1)))
        {
            --end;
        }
        m_impl->truncate(end);
    }
    return *this;
}

// ICU's default locale comes from LANG and LC_* even when the application
// never calls setlocale(), and under Turkish i upper-cases to a dotted capital
// I: the keys and names upper-cased here would match nothing. The root locale
// maps case the same everywhere.
kelvra_wstring& kelvra_wstring::ToUpper()
{
    if (m_impl != nullptr)
    {
        // Full mapping can lengthen the text: a sharp s becomes "SS", so indexes taken before the
        // call may no longer fit.
        m_impl->toUpper(icu::Locale::getRoot());
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::ToLower()
{
    if (m_impl != nullptr)
    {
        m_impl->toLower(icu::Locale::getRoot());
    }
    return *this;
}

kelvra_wstring& kelvra_wstring::RegexReplace(const kelvra_wstring& pattern, const kelvra_wstring& replacement,
                                             unsigned int flags)
{
    // The return comes before the pattern is compiled, so a bad pattern raises nothing on a null
    // string, whereas RegexMatch still reports it.
    if (m_impl == nullptr)
    {
        return *this;
    }
    std::unique_ptr<icu::RegexMatcher> matcher = Compile(pattern, *m_impl, flags);
    UErrorCode status = U_ZERO_ERROR;
    // A null replacement acts as the empty one, so the matches are deleted.
    const icu::UnicodeString& with = TextOf(replacement.GetImpl());
    // The result is built apart from the text because the matcher still reads *m_impl. This also
    // lets pattern or replacement be this very string, and a failure leaves the text as it was.
    icu::UnicodeString result = (flags & KELVRA_REGEX_REPLACE_FIRST_ONLY) ? matcher->replaceFirst(with, status)
                                                                           : matcher->replaceAll(with, status);
    if (U_FAILURE(status))
    {
        ThrowRegexError(pattern, status);
    }
    *m_impl = result;
    return *this;
}

kelvra_wstring kelvra_wstring::Substr(int start, int count) const
{
    kelvra_wstring result;
    if (m_impl != nullptr)
    {
        int32_t clipped = 0;
        int32_t begin = ClipRange(start, count, m_impl->length(), clipped);
        // A range outside the string gives the empty string; null comes back only for a null
        // source.
        result.m_impl = new icu::UnicodeString(*m_impl, begin, clipped);
    }
    return result;
}

kelvra_wstring kelvra_wstring::Substr(int start) const
{
    kelvra_wstring result;
    if (m_impl != nullptr)
    {
        // A negative start means the whole text here, while in the two-argument form it shortens
        // the result: on "abcdef", Substr(-2) gives all six units and Substr(-2, 5) gives "abc".
        result.m_impl = new icu::UnicodeString(*m_impl, ClipIndex(start, m_impl->length()));
    }
    return result;
}

kelvra_wstring kelvra_wstring::Repeat(size_t count) const
{
    kelvra_wstring result;
    if (m_impl == nullptr)
    {
        return result;
    }
    result.m_impl = new icu::UnicodeString();
    const int32_t length = m_impl->length();
    if (count == 0 || length == 0)
    {
        return result;
    }
    // The text's own length bound; a longer result cannot be held.
    if (count > static_cast<size_t>(INT32_MAX / 2) / static_cast<size_t>(length))
    {
        throw std::bad_alloc();
    }
    // The division above guarantees that neither the cast nor the product overflows: for length 3
    // the largest count let through is 357913941, which makes 1073741823 units.
    const int32_t total = static_cast<int32_t>(count) * length;
    UChar* out = result.m_impl->getBuffer(total);
    if (out == nullptr)
    {
        throw std::bad_alloc();
    }
    const UChar* in = m_impl->getBuffer();
    for (size_t i = 0; i < count; ++i, out += length)
    {
        std::char_traits<UChar>::copy(out, in, static_cast<size_t>(length));
    }
    // The buffer taken with getBuffer(total) stays open until this call, which sets the length;
    // without it the string would read as empty.
    result.m_impl->releaseBuffer(total);
    return result;
}

kelvra_wstring kelvra_wstring::Tokenize(int& position, const kelvra_wstring& delimiter) const
{
    // This is how a loop over the tokens ends: "a;b" gives "a" with position 2, then "b" with -1,
    // then null. For "a;" the position after "a" equals the length, so null follows and no empty
    // last token.
    if (m_impl == nullptr || position == -1 || position >= m_impl->length())
    {
        position = -1;
        return kelvra_wstring();
    }
    const icu::UnicodeString& separator = TextOf(delimiter.m_impl);
    const int32_t length = m_impl->length();
    int32_t from = position < 0 ? 0 : position;

    kelvra_wstring token;
    // Starting from an empty text, not null, lets a caller tell an empty token, as between the
    // delimiters of "a;;b", from the end of the string.
    token.m_impl = new icu::UnicodeString();
    for (;;)
    {
        // A null or empty delimiter separates nothing, so the whole remainder becomes the last
        // token.
        const int32_t at = separator.isEmpty() ? -1 : m_impl->indexOf(separator, from);
        if (at < 0)
        {
            token.m_impl->append(*m_impl, from, length - from);
            position = -1;
            return token;
        }
        const int32_t backslash = m_impl->indexOf(BACKSLASH, from);
        // The test for a negative index is needed on its own: with a delimiter at index 0 and no
        // backslash, both backslash and at - 1 are -1 and would compare equal.
        if (backslash < 0 || backslash != at - 1)
        {
            token.m_impl->append(*m_impl, from, at - from);
            position = at + separator.length();
            return token;
        }
        // An escaped delimiter: drop the backslash, keep the delimiter, go on.
        token.m_impl->append(*m_impl, from, backslash - from);
        // For "a\;b" with ";", at is 2 and backslash is 1: "a" and ";" are appended, the scan
        // resumes at 3, and the token ends as "a;b".
        token.m_impl->append(separator);
        from = at + separator.length();
        // The text ended with the kept delimiter, so this token is the last one and position says
        // so at once.
        if (from >= length)
        {
            position = -1;
            return token;
        }
    }
}

UChar kelvra_wstring::CodeUnitAt(int index) const
{
    if (m_impl == nullptr || index < 0 || index >= m_impl->length())
    {
        return static_cast<UChar>(NO_CHARACTER);
    }
    return m_impl->charAt(index);
}

UChar32 kelvra_wstring::CharAt(int index) const
{
    return Char32At(index);
}

// Both halves of a surrogate pair give the same code point, so a loop that adds 1 to the index
// sees such a character twice; MoveIndex32 steps over it whole.
UChar32 kelvra_wstring::Char32At(int index) const
{
    if (m_impl == nullptr || index < 0 || index >= m_impl->length())
    {
        return NO_CHARACTER;
    }
    return m_impl->char32At(index);
}

int kelvra_wstring::MoveIndex32(int index, int delta) const
{
    // ICU clips the index before moving. In a text of "a", one surrogate pair and "b", index 1
    // moved by 1 gives 3, and index 3 moved by -2 gives 0. The null string gives 0.
    return TextOf(m_impl).moveIndex32(index, delta);
}

bool kelvra_wstring::IsAlpha(int index) const
{
    return m_impl != nullptr && index >= 0 && index < m_impl->length() && u_isalpha(Char32At(index));
}

bool kelvra_wstring::IsAlphaNumeric(int index) const
{
    return m_impl != nullptr && index >= 0 && index < m_impl->length() && u_isalnum(Char32At(index));
}

bool kelvra_wstring::IsDigit(int index) const
{
    // True for decimal digits of any script, such as Arabic-Indic ones, so it does not prove a
    // character in 0 to 9.
    return m_impl != nullptr && index >= 0 && index < m_impl->length() && u_isdigit(Char32At(index));
}

bool kelvra_wstring::IsWhitespace(int index) const
{
    // The same ICU test as in Trim: line breaks count, the no-break space U+00A0 does not. LTrim
    // and RTrim use the narrower space-or-tab test.
    return m_impl != nullptr && index >= 0 && index < m_impl->length() && u_isWhitespace(Char32At(index));
}

} // namespace Support
} // namespace Kelvra
