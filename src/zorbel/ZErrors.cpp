/*
 * Builds the service driver's exceptions from a message key and UTF-8 parameters: both raising
 * functions widen the parameters through the same helper, which uses the public UTF-8 conversion,
 * and then throw, so control does not come back to the caller.
 */
#include "zorbel/ZErrors.h"

#include "dsi/exceptions/OperationCanceledException.h"
#include "support/exceptions/ErrorException.h"
#include "support/text/EncodingType.h"

namespace zorbel {

using Kelvra::Support::kelvra_wstring;

namespace {

std::vector<kelvra_wstring> WideParameters(const std::vector<std::string>& parameters)
{
    std::vector<kelvra_wstring> wide;
    wide.reserve(parameters.size());
    for (const std::string& parameter : parameters)
    {
        wide.push_back(ZErrors::ToWide(parameter));
    }
    return wide;
}

} // namespace

void ZErrors::Raise(Kelvra::Support::DiagState state, const char* key, const std::vector<std::string>& parameters)
{
    throw Kelvra::Support::ErrorException(state, ZORBEL_MESSAGE_COMPONENT, kelvra_wstring(key),
                                          WideParameters(parameters), -1, -1);
}

// Unlike Raise, this does not pass `state` on: the exception gets only component, key and
// parameters.
void ZErrors::RaiseCancelled(Kelvra::Support::DiagState state, const char* key,
                             const std::vector<std::string>& parameters)
{
    (void)state;
    throw Kelvra::DSI::OperationCanceledException(ZORBEL_MESSAGE_COMPONENT, kelvra_wstring(key),
                                                  WideParameters(parameters));
}

kelvra_wstring ZErrors::ToWide(const std::string& utf8)
{
    // The length goes with the pointer, so no terminator is needed; it must fit in an int.
    return kelvra_wstring(reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()),
                          Kelvra::Support::ENC_UTF_8);
}

std::string ZErrors::ToUtf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(Kelvra::Support::ENC_UTF_8);
}

} // namespace zorbel
