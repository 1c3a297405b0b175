/*
 * Stores each posted warning or error as one record, in the order of the calls, with its texts
 * converted to UTF-8 for plain comparison in tests. The overloads differ only in which fields they
 * fill: keyed posts carry a component and a message key, preformatted ones a native error and the
 * finished text. The state ends up as the same kind of string whether it came as a DiagState or an
 * SQLState.
 */
#include "testlib/RecordingWarningListener.h"

#include "support/text/EncodingType.h"

namespace Kelvra {
namespace Testing {

namespace {

std::string Utf8(const Support::kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

// Keeps the order and number of the texts; an empty list gives an empty list.
std::vector<std::string> Utf8(const std::vector<Support::kelvra_wstring>& texts)
{
    std::vector<std::string> result;
    for (const Support::kelvra_wstring& text : texts)
    {
        result.push_back(Utf8(text));
    }
    return result;
}

std::string StateText(Support::DiagState state)
{
    // The temporary SQLState lives until the returned string has been built from its characters,
    // so no pointer into it outlives this line.
    return Support::SQLState(state).c_str();
}

} // namespace

void RecordingWarningListener::PostWarning(Support::DiagState state, std::int32_t componentId,
                                           const Support::kelvra_wstring& messageKey, std::int64_t row,
                                           std::int32_t column)
{
    // The braces fill the record by position, so their order must follow its fields; swapping the
    // two leading flags would still compile. The first is true for errors, the second for
    // preformatted text. The 0 after the component stands in the native error's place, as a keyed
    // post brings none.
    m_records.push_back({false, false, StateText(state), componentId, 0, Utf8(messageKey), false, {}, row, column});
}

void RecordingWarningListener::PostPreformattedWarning(Support::DiagState state, std::int32_t nativeError,
                                                       const Support::kelvra_wstring& text, std::int64_t row,
                                                       std::int32_t column)
{
    // The finished text takes the place that the message key has in keyed posts, and the component
    // is 0 because the caller gives none.
    m_records.push_back({false, true, StateText(state), 0, nativeError, Utf8(text), false, {}, row, column});
}

void RecordingWarningListener::PostError(Support::DiagState state, std::int32_t componentId,
                                         const Support::kelvra_wstring& messageKey,
                                         const std::vector<Support::kelvra_wstring>& messageParams,
                                         std::int64_t row, std::int32_t column)
{
    // The true before the parameters marks that a list was passed, so a call with an empty list
    // still differs from the overload without one, which records false and {}.
    m_records.push_back(
        {true, false, StateText(state), componentId, 0, Utf8(messageKey), true, Utf8(messageParams), row, column});
}

void RecordingWarningListener::PostError(Support::DiagState state, std::int32_t componentId,
                                         const Support::kelvra_wstring& messageKey, std::int64_t row,
                                         std::int32_t column)
{
    m_records.push_back({true, false, StateText(state), componentId, 0, Utf8(messageKey), false, {}, row, column});
}

void RecordingWarningListener::PostError(const Support::SQLState& state, std::int32_t componentId,
                                         const Support::kelvra_wstring& messageKey,
                                         const std::vector<Support::kelvra_wstring>& messageParams,
                                         std::int64_t row, std::int32_t column)
{
    // The caller's SQLState already yields the text, so StateText is not needed; for equal states
    // the record matches that of the DiagState overload.
    m_records.push_back(
        {true, false, state.c_str(), componentId, 0, Utf8(messageKey), true, Utf8(messageParams), row, column});
}

void RecordingWarningListener::PostError(const Support::SQLState& state, std::int32_t componentId,
                                         const Support::kelvra_wstring& messageKey, std::int64_t row,
                                         std::int32_t column)
{
    m_records.push_back({true, false, state.c_str(), componentId, 0, Utf8(messageKey), false, {}, row, column});
}

void RecordingWarningListener::PostPreformattedError(Support::DiagState state, std::int32_t nativeError,
                                                     const Support::kelvra_wstring& text, std::int64_t row,
                                                     std::int32_t column)
{
    m_records.push_back({true, true, StateText(state), 0, nativeError, Utf8(text), false, {}, row, column});
}

void RecordingWarningListener::PostPreformattedError(const Support::SQLState& state, std::int32_t nativeError,
                                                     const Support::kelvra_wstring& text, std::int64_t row,
                                                     std::int32_t column)
{
    // Both leading flags are true here: an error, and one whose text is stored as given rather
    // than as a key.
    m_records.push_back({true, true, state.c_str(), 0, nativeError, Utf8(text), false, {}, row, column});
}

} // namespace Testing
} // namespace Kelvra
