#ifndef KELVRA_SUPPORT_ERROREXCEPTION_H
#define KELVRA_SUPPORT_ERROREXCEPTION_H

#include "support/exceptions/DiagState.h"
#include "support/exceptions/SQLState.h"
#include "support/text/kelvra_wstring.h"
#include "support/threads/SharedPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {

class ILogger;
class IMessageSource;

/// Component ids: which component's message file holds an exception's key.
const int ODBC_ERROR = 1;
const int DSI_ERROR = 2;
const int SUPPORT_ERROR = 3;

/// The keys of the two commonest support errors, for exceptions raised from a key.
extern const kelvra_wstring KL_EK_INVALID_ARG;
extern const kelvra_wstring KL_EK_INVALID_OPR;

/// The root of the framework's exceptions. It carries no finished text: a state,
/// optionally an explicit SQLSTATE, the component whose message file holds the key,
/// the key and its parameters, and the row and column concerned (-1 when none).
/// The text is made late, through a message source, in the reporting handle's
/// locale. Deliberately not derived from std::exception.
class ErrorException
{
public:
    /// Preformatted text with a native error code (the bool only selects the form).
    ErrorException(bool isPreformatted, DiagState stateKey, int32_t nativeErrorCode,
                   const kelvra_wstring& messageText, int64_t rowNumber, int32_t columnNumber);
    ErrorException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
                   int64_t rowNumber, int32_t columnNumber);
    ErrorException(DiagState stateKey, int32_t componentId, const kelvra_wstring& messageKey,
                   const std::vector<kelvra_wstring>& messageParams, int64_t rowNumber,
                   int32_t columnNumber);
    ErrorException(bool isPreformatted, const SQLState& customState, int32_t nativeErrorCode,
                   const kelvra_wstring& messageText, int64_t rowNumber, int32_t columnNumber);
    ErrorException(const SQLState& customState, int32_t componentId, const kelvra_wstring& messageKey,
                   int64_t rowNumber, int32_t columnNumber);
    ErrorException(const SQLState& customState, int32_t componentId, const kelvra_wstring& messageKey,
                   const std::vector<kelvra_wstring>& messageParams, int64_t rowNumber,
                   int32_t columnNumber);

    ErrorException(const ErrorException&) = default;
    ErrorException& operator=(const ErrorException&) = default;
    virtual ~ErrorException();

    DiagState GetStateKey() const { return m_stateKey; }
    void SetStateKey(DiagState stateKey) { m_stateKey = stateKey; }

    int32_t GetComponentId() const { return m_componentId; }
    SQLState GetCustomState() const { return m_customState; }
    bool HasCustomState() const { return m_customState.IsSet(); }

    const kelvra_wstring& GetMessageKeyOrText() const { return m_messageKeyOrText; }
    void GetMessageKeyOrText(kelvra_wstring& out) const { out = m_messageKeyOrText; }

    bool HasPreformattedMessage() const { return m_hasPreformattedMessage; }
    bool HasMessageParams() const { return m_hasMessageParams; }
    const std::vector<kelvra_wstring>& GetMessageParams() const { return m_messageParams; }

    int64_t GetRowNumber() const { return m_rowNumber; }
    int32_t GetColumnNumber() const { return m_columnNumber; }
    /// Stores the row only when none is known yet: the innermost layer wins.
    void SetRowNumber(int64_t rowNumber);
    /// Stores the column only when none is known yet.
    void SetColumnNumber(int32_t columnNumber);

    /// Turns the key into text through the source (once); a null source leaves a
    /// fixed English text and native code -1.
    void LoadMessage(IMessageSource* source, const std::string& locale);
    kelvra_wstring GetMessageText(IMessageSource* source, const std::string& locale);
    kelvra_wstring GetMessageText(const SharedPtr<IMessageSource>& source, const std::string& locale);
    int32_t GetNativeErrorCode(IMessageSource* source, const std::string& locale);
    int32_t GetNativeErrorCode(const SharedPtr<IMessageSource>& source, const std::string& locale);

    /// The text when loaded or preformatted, otherwise the unformatted description.
    kelvra_wstring ToString() const;

    /// The text of the exception being handled (call only inside a handler).
    static kelvra_wstring GetCurrentExceptionMessage(IMessageSource* source, const std::string& locale);
    static kelvra_wstring GetCurrentExceptionMessage(const SharedPtr<IMessageSource>& source,
                                                     const std::string& locale);
    /// An ErrorException for the exception being handled (call only inside a handler).
    static ErrorException GetCurrentExceptionAsErrorException(int32_t componentId);
    /// Logs the exception being handled at error level (call only inside a handler).
    static void LogCurrentException(ILogger& log, const char* namespaceName, const char* className,
                                    const char* functionName);

private:
    DiagState m_stateKey;
    SQLState m_customState;
    int32_t m_componentId;
    int32_t m_nativeErrorCode;
    kelvra_wstring m_messageKeyOrText;
    std::vector<kelvra_wstring> m_messageParams;
    int64_t m_rowNumber;
    int32_t m_columnNumber;
    bool m_hasMessageParams;
    bool m_hasPreformattedMessage;
};

} // namespace Support
} // namespace Kelvra

#endif
