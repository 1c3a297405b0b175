#include "support/exceptions/ErrorException.h"

#include "support/interfaces/ILogger.h"
#include "support/interfaces/IMessageSource.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include <unicode/unistr.h>

#include <exception>

namespace Kelvra {
namespace Support {

const kelvra_wstring KL_EK_INVALID_ARG("InvalidArgument");
const kelvra_wstring KL_EK_INVALID_OPR("InvalidOperation");

namespace {

const int64_t UNKNOWN_POSITION = -1;

// Plain decimal with a '-' before a negative value; no locale, no grouping.
std::string FormatDecimal(int64_t value)
{
    char digits[24];
    int pos = sizeof(digits);
    // Work on the magnitude as unsigned so that the most negative value is exact.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do
    {
        digits[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
    {
        digits[--pos] = '-';
    }
    return std::string(digits + pos, sizeof(digits) - pos);
}

void AppendAscii(icu::UnicodeString& out, const std::string& text)
{
    out.append(icu::UnicodeString(text.c_str(), static_cast<int32_t>(text.size()), US_INV));
}

void AppendPosition(icu::UnicodeString& out, int64_t value)
{
    AppendAscii(out, value == UNKNOWN_POSITION ? std::string("UNKNOWN") : FormatDecimal(value));
}

// Wraps the text in double quotes, with a backslash before every quote inside it.
void AppendQuoted(icu::UnicodeString& out, const kelvra_wstring& text)
{
    out.append(u'"');
    if (const icu::UnicodeString* impl = text.GetImpl())
    {
        for (int32_t i = 0; i < impl->length(); ++i)
        {
            UChar c = impl->charAt(i);
            if (c == u'"')
            {
                out.append(u'\\');
            }
            out.append(c);
        }
    }
    out.append(u'"');
}

void AppendParameters(icu::UnicodeString& out, const std::vector<kelvra_wstring>& params)
{
    out.append(icu::UnicodeString(u" MessageParameters=["));
    for (size_t i = 0; i < params.size(); ++i)
    {
        if (i != 0)
        {
            out.append(icu::UnicodeString(u", "));
        }
        AppendQuoted(out, params[i]);
    }
    out.append(u']');
}

kelvra_wstring FromUnicode(const icu::UnicodeString& text)
{
    kelvra_wstring result;
    result.SetImpl(new icu::UnicodeString(text));
    return result;
}

} // namespace

ErrorException::ErrorException(bool, DiagState stateKey, int32_t nativeErrorCode,
                               const kelvra_wstring& messageText, int64_t rowNumber, int32_t columnNumber)
    : m_stateKey(stateKey),
      m_componentId(0),
      m_nativeErrorCode(nativeErrorCode),
      m_messageKeyOrText(messageText),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_hasMessageParams(false),
      m_hasPreformattedMessage(true)
{
}

ErrorException::ErrorException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
                               const std::vector<kelvra_wstring>& messageParams, int64_t rowNumber,
                               int32_t columnNumber)
    : m_stateKey(stateKey),
      m_componentId(componentId),
      m_nativeErrorCode(0),
      m_messageKeyOrText(messageKey),
      m_messageParams(messageParams),
      m_rowNumber(rowNumber),
      m_columnNumber(columnNumber),
      m_hasMessageParams(true),
      m_hasPreformattedMessage(false)
{
}

// The forms below differ from the two above only in what they leave out (the
// parameters) or put in place of the state (an explicit SQLSTATE).

ErrorException::ErrorException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
                               int64_t rowNumber, int32_t columnNumber)
    : ErrorException(stateKey, componentId, messageKey, std::vector<kelvra_wstring>(), rowNumber, columnNumber)
{
    m_hasMessageParams = false;
}

ErrorException::ErrorException(bool, const SQLState& customState, int32_t nativeErrorCode,
                               const kelvra_wstring& messageText, int64_t rowNumber, int32_t columnNumber)
    : ErrorException(true, DIAG_GENERAL_ERROR, nativeErrorCode, messageText, rowNumber, columnNumber)
{
    m_customState = customState;
}

ErrorException::ErrorException(const SQLState& customState, int32_t componentId,
                               const kelvra_wstring& messageKey, int64_t rowNumber, int32_t columnNumber)
    : ErrorException(DIAG_GENERAL_ERROR, componentId, messageKey, rowNumber, columnNumber)
{
    m_customState = customState;
}

ErrorException::ErrorException(const SQLState& customState, int32_t componentId,
                               const kelvra_wstring& messageKey,
                               const std::vector<kelvra_wstring>& messageParams, int64_t rowNumber,
                               int32_t columnNumber)
    : ErrorException(DIAG_GENERAL_ERROR, componentId, messageKey, messageParams, rowNumber, columnNumber)
{
    m_customState = customState;
}

ErrorException::~ErrorException() {}

void ErrorException::SetRowNumber(int64_t rowNumber)
{
    if (m_rowNumber == UNKNOWN_POSITION)
    {
        m_rowNumber = rowNumber;
    }
}

void ErrorException::SetColumnNumber(int32_t columnNumber)
{
    if (m_columnNumber == UNKNOWN_POSITION)
    {
        m_columnNumber = columnNumber;
    }
}

void ErrorException::LoadMessage(IMessageSource* source, const std::string& locale)
{
    if (source == nullptr)
    {
        m_messageKeyOrText = "Cannot create a message with a NULL message source";
        m_nativeErrorCode = -1;
        return;
    }

    kelvra_wstring text("");
    int32_t nativeErrorCode = 0;
    if (m_hasMessageParams)
    {
        source->LoadMessage(locale, m_messageKeyOrText, m_componentId, m_messageParams, text, nativeErrorCode);
        if (nativeErrorCode == -1)
        {
            // The key is unknown and nothing was substituted: keep the values
            // visible to the user in their unformatted form.
            icu::UnicodeString params;
            AppendParameters(params, m_messageParams);
            text += FromUnicode(params);
        }
    }
    else
    {
        source->LoadMessage(locale, m_messageKeyOrText, m_componentId, text, nativeErrorCode);
    }
    m_messageKeyOrText = text;
    m_nativeErrorCode = nativeErrorCode;
    m_hasPreformattedMessage = true;
}

kelvra_wstring ErrorException::GetMessageText(IMessageSource* source, const std::string& locale)
{
    if (!m_hasPreformattedMessage)
    {
        LoadMessage(source, locale);
    }
    return m_messageKeyOrText;
}

int32_t ErrorException::GetNativeErrorCode(IMessageSource* source, const std::string& locale)
{
    if (!m_hasPreformattedMessage)
    {
        LoadMessage(source, locale);
    }
    return m_nativeErrorCode;
}

kelvra_wstring ErrorException::GetMessageText(const SharedPtr<IMessageSource>& source, const std::string& locale)
{
    return GetMessageText(source.Get(), locale);
}

int32_t ErrorException::GetNativeErrorCode(const SharedPtr<IMessageSource>& source, const std::string& locale)
{
    return GetNativeErrorCode(source.Get(), locale);
}

kelvra_wstring ErrorException::ToString() const
{
    if (m_hasPreformattedMessage)
    {
        return m_messageKeyOrText;
    }

    icu::UnicodeString out(u"Unformatted ErrorException: {MessageKey=");
    AppendQuoted(out, m_messageKeyOrText);
    AppendAscii(out, " ComponentID=" + FormatDecimal(m_componentId));
    AppendAscii(out, "' RowNumber=");
    AppendPosition(out, m_rowNumber);
    AppendAscii(out, " ColumnNumber=");
    AppendPosition(out, m_columnNumber);
    if (m_customState.IsSet())
    {
        AppendAscii(out, " CustomState=");
        AppendQuoted(out, kelvra_wstring(m_customState.c_str()));
    }
    else
    {
        AppendAscii(out, " DiagState=" + FormatDecimal(m_stateKey));
    }
    if (m_hasMessageParams)
    {
        AppendParameters(out, m_messageParams);
    }
    out.append(u'}');
    return FromUnicode(out);
}

kelvra_wstring ErrorException::GetCurrentExceptionMessage(IMessageSource* source, const std::string& locale)
{
    try
    {
        throw;
    }
    catch (ErrorException& e)
    {
        if (source == nullptr)
        {
            return e.ToString();
        }
        return e.GetMessageText(source, locale);
    }
    catch (const std::exception& e)
    {
        return kelvra_wstring(e.what());
    }
    catch (const std::string& text)
    {
        return kelvra_wstring(text);
    }
    catch (const std::wstring& text)
    {
        return kelvra_wstring(text);
    }
    catch (const kelvra_wstring& text)
    {
        return text;
    }
    catch (const char* text)
    {
        return kelvra_wstring(text);
    }
    catch (const wchar_t* text)
    {
        return kelvra_wstring(text);
    }
    catch (...)
    {
        return kelvra_wstring("Unknown exception.");
    }
}

kelvra_wstring ErrorException::GetCurrentExceptionMessage(const SharedPtr<IMessageSource>& source,
                                                          const std::string& locale)
{
    return GetCurrentExceptionMessage(source.Get(), locale);
}

ErrorException ErrorException::GetCurrentExceptionAsErrorException(int32_t componentId)
{
    try
    {
        throw;
    }
    catch (const ErrorException& e)
    {
        return e;
    }
    catch (...)
    {
        return ErrorException(DIAG_GENERAL_ERROR, componentId, GetCurrentExceptionMessage(nullptr, std::string()),
                              -1, -1);
    }
}

void ErrorException::LogCurrentException(ILogger& log, const char* namespaceName, const char* className,
                                         const char* functionName)
{
    if (log.GetLogLevel() < LOG_ERROR)
    {
        return;
    }
    try
    {
        throw;
    }
    catch (const ErrorException& e)
    {
        if (kelvra_trace_mode)
        {
            Impl::Trace(1, "LogCurrentException", __FILE__, __LINE__, "Exception: %s",
                        e.ToString().GetAsAnsiString(ENC_UTF_8).c_str());
        }
        log.LogError(namespaceName, className, functionName, e);
    }
    catch (...)
    {
        std::string text = GetCurrentExceptionMessage(nullptr, std::string()).GetAsAnsiString(ENC_UTF_8);
        if (kelvra_trace_mode)
        {
            Impl::TraceError("LogCurrentException", __FILE__, __LINE__, "%s", text.c_str());
        }
        log.LogError(namespaceName, className, functionName, "%s", text.c_str());
    }
}

} // namespace Support
} // namespace Kelvra
