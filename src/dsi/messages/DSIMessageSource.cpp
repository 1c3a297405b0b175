/*
 * Loads messages through a DSIMessageManager and fills their numbered markers, such as "%1%", with
 * parameters. When parameters are given and the lookup succeeded, LoadMessage passes the text to
 * GetParameterizedMessage, which walks it while GetParameterIndex finds one pair of percent signs
 * at a time. The object also listens for changes of the message path setting and answers them by
 * asking the manager to start afresh at its next lookup. Naming and registration calls are passed
 * on to the manager.
 */
#include "dsi/messages/DSIMessageSource.h"

#include "dsi/messages/DSIDriverServices.h"
#include "dsi/messages/DSILocale.h"
#include "dsi/messages/DSIMessageLog.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include <exception>
#include <limits>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

namespace {

const char* const LOG_NAMESPACE = "Kelvra::DSI";
const char* const LOG_CLASS = "DSIMessageSource";
const char* const VENDOR_NAME = "Kelvra";

std::string Utf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

std::string JoinParameters(const std::vector<kelvra_wstring>& parameters)
{
    return Utf8(kelvra_wstring::Join(parameters.begin(), parameters.end(), kelvra_wstring(", ")));
}

// An optional sign, then one or more ASCII digits.
bool IsSignedDecimal(const kelvra_wstring& text)
{
    const int length = text.GetLength();
    int i = 0;
    if (i < length && (text.CodeUnitAt(i) == u'+' || text.CodeUnitAt(i) == u'-'))
    {
        ++i;
    }
    // Refuses an empty text and a sign alone. "+2" and "-3" pass, while "1a" and " 1" fail in the
    // loop below.
    if (i == length)
    {
        return false;
    }
    for (; i < length; ++i)
    {
        const UChar c = text.CodeUnitAt(i);
        if (c < u'0' || c > u'9')
        {
            return false;
        }
    }
    return true;
}

// Thrown and caught within GetParameterIndex, which gives WriteCurrentException an exception in
// handling to report.
class MarkerNotNumber : public std::exception
{
public:
    const char* what() const noexcept override { return "The text between the percent signs is not a number."; }
};

} // namespace

const char* const MESSAGES_PATH_SETTING = "ERRORMESSAGESPATH";

DSIMessageSource::DSIMessageSource(bool vendorPrefixed)
    : m_messageManager(new DSIMessageManager(vendorPrefixed)), m_listenedReader(nullptr)
{
    m_messageManager->SetVendorName(kelvra_wstring(VENDOR_NAME));
    // Registering with no reader in place does nothing, and unregistering a
    // listener that is not registered is a fault: remember which reader heard us.
    Support::CriticalSectionLock lock(Support::KelvraSettingReader::s_criticalSection);
    m_listenedReader = Support::KelvraSettingReader::s_instance;
    if (m_listenedReader != nullptr)
    {
        Support::KelvraSettingReader::RegisterListener(*this, MESSAGES_PATH_SETTING);
    }
}

DSIMessageSource::~DSIMessageSource()
{
    // Unregisters only while the reader that took the registration is still the current one; with
    // another reader, or none, this listener was not registered there.
    Support::CriticalSectionLock lock(Support::KelvraSettingReader::s_criticalSection);
    if (m_listenedReader != nullptr && m_listenedReader == Support::KelvraSettingReader::s_instance)
    {
        Support::KelvraSettingReader::UnregisterListener(*this, MESSAGES_PATH_SETTING);
    }
}

// Runs a full lookup in the default locale and discards the text. A result of -1 means the lookup
// failed.
int32_t DSIMessageSource::GetNativeErrorCode(const kelvra_wstring& key, int32_t componentId)
{
    kelvra_wstring text;
    int32_t nativeCode = -1;
    m_messageManager->GetErrorMessage(DSILocale::DEFAULT_LOCALE, key, componentId, text, nativeCode);
    return nativeCode;
}

void DSIMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                   kelvra_wstring& text)
{
    int32_t nativeCode = 0;
    LoadMessage(locale, key, componentId, text, nativeCode);
}

void DSIMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                   const std::vector<kelvra_wstring>& parameters, kelvra_wstring& text)
{
    int32_t nativeCode = 0;
    LoadMessage(locale, key, componentId, parameters, text, nativeCode);
}

// No parameters are applied here, so markers such as "%1%" stay in the text as loaded.
void DSIMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                   kelvra_wstring& text, int32_t& nativeCode)
{
    try
    {
        m_messageManager->GetErrorMessage(locale, key, componentId, text, nativeCode);
    }
    catch (...)
    {
        DSIMessageLog::WriteCurrentException(LOG_NAMESPACE, LOG_CLASS, "LoadMessage");
        DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "LoadMessage",
                             "Error occurred while attempting to load message with key '%s' for locale '%s' in "
                             "component %d.",
                             Utf8(key).c_str(), locale.c_str(), componentId);
        throw;
    }
}

void DSIMessageSource::LoadMessage(const std::string& locale, const kelvra_wstring& key, int32_t componentId,
                                   const std::vector<kelvra_wstring>& parameters, kelvra_wstring& text,
                                   int32_t& nativeCode)
{
    try
    {
        m_messageManager->GetErrorMessage(locale, key, componentId, text, nativeCode);
        // A failure text quotes the key and may list file paths. A percent sign in those is no
        // marker, so the text is left as composed.
        if (nativeCode != -1)
        {
            text = GetParameterizedMessage(text, parameters);
        }
    }
    catch (...)
    {
        DSIMessageLog::WriteCurrentException(LOG_NAMESPACE, LOG_CLASS, "LoadMessage");
        DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "LoadMessage",
                             "Error occurred while attempting to load message with key '%s' and arguments [%s] for "
                             "locale '%s' in component %d.",
                             Utf8(key).c_str(), JoinParameters(parameters).c_str(), locale.c_str(), componentId);
        throw;
    }
}

// Returns the marker's number less one. In "at %12% x" start is 3, end is 6, the text between is
// "12" and the result 11. "%0%" gives 0 - 1 = -1, the same as text that is not a number, while
// "%-1%" gives -2. The caller must test end first: a negative end means no further pair of percent
// signs exists, whatever the result.
int64_t DSIMessageSource::GetParameterIndex(const kelvra_wstring& text, int from, int& start, int& end) const
{
    static const kelvra_wstring MARKER("%");
    start = text.Find(MARKER, from);
    if (start < 0)
    {
        end = -1;
        return -1;
    }
    end = text.Find(MARKER, start + 1);
    // A last percent sign without a partner yields an empty text here, which fails the number
    // test: it is logged and answered with -1.
    const kelvra_wstring between = end < 0 ? kelvra_wstring("") : text.Substr(start + 1, end - start - 1);
    try
    {
        if (!IsSignedDecimal(between))
        {
            throw MarkerNotNumber();
        }
        const long long number = Support::NumberConverter::ConvertWStringToIntNative(between, true);
        // The smallest value has no predecessor; it is out of range either way.
        return number == std::numeric_limits<long long>::min() ? number : number - 1;
    }
    catch (...)
    {
        DSIMessageLog::WriteCurrentException(LOG_NAMESPACE, LOG_CLASS, "GetParameterIndex");
        return -1;
    }
}

// Scans the loaded text and builds the result apart from it, so a parameter that itself contains
// "%2%" is inserted as it is and not expanded. If anything throws, the half-built result is
// dropped and the text is returned with its markers unfilled.
kelvra_wstring DSIMessageSource::GetParameterizedMessage(const kelvra_wstring& text,
                                                         const std::vector<kelvra_wstring>& parameters) const
{
    try
    {
        // The vendor, component and native-code prefix names the message in the warnings.
        std::string label;
        const int closing = text.Find(kelvra_wstring(")"));
        if (closing >= 0)
        {
            // For a text such as "[Kelvra][DSI] (100) Failed" the label is "[Kelvra][DSI] (100)".
            // Without a closing parenthesis it stays empty.
            label = Utf8(text.Substr(0, closing + 1));
        }

        const int64_t count = static_cast<int64_t>(parameters.size());
        std::vector<bool> used(parameters.size(), false);
        kelvra_wstring result("");
        int position = 0;
        // Each turn that goes on moves position at least to the second percent sign found, so the
        // loop comes to an end.
        for (;;)
        {
            int start = -1;
            int end = -1;
            const int64_t index = GetParameterIndex(text, position, start, end);
            if (end < 0)
            {
                result += text.Substr(position);
                break;
            }
            if (index >= 0 && index < count)
            {
                // In "Table %1%" from position 0, start is 6 and end is 8: "Table " is copied, the
                // first parameter added, and position becomes 9. A repeated marker is filled again
                // each time and only draws a warning.
                result += text.Substr(position, start - position);
                result += parameters[static_cast<size_t>(index)];
                if (used[static_cast<size_t>(index)])
                {
                    DSIMessageLog::Write(Support::LOG_WARNING, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                         "The parameter with index = %i has been used multiple times in error     "
                                         "                        message %s\n.",
                                         static_cast<int>(index), label.c_str());
                }
                used[static_cast<size_t>(index)] = true;
                position = end + 1;
            }
            else if (index == -1)
            {
                // Not a marker: the second "%" may open the next one.
                result += text.Substr(position, end - position);
                // In "100% of %1%" the first pair is at 3 and 8 with " of " between. "100% of " is
                // copied and the scan resumes at 8, where "%1%" is then recognised. Resuming after
                // end would lose that marker.
                position = end;
            }
            else
            {
                // The marker stays visible in the message. With two parameters, "%3%" has index 2,
                // and that zero-based number is the one in the warning.
                result += text.Substr(position, end + 1 - position);
                DSIMessageLog::Write(Support::LOG_WARNING, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                     "The parameter with index = %i is out of range in error message %s\n.",
                                     static_cast<int>(index), label.c_str());
                position = end + 1;
            }
        }
        // Surplus parameters only draw warnings. With two parameters and just "%1%" in the text,
        // the warning names index 1.
        for (size_t i = 0; i < used.size(); ++i)
        {
            if (!used[i])
            {
                DSIMessageLog::Write(Support::LOG_WARNING, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                     "The parameter with index = %i has not been used in error message %s\n.",
                                     static_cast<int>(i), label.c_str());
            }
        }
        return result;
    }
    catch (const Support::ErrorException& e)
    {
        // Converting and joining the arguments for the log can throw as well. An exception leaving
        // this handler would skip the return of the unfilled text at the end.
        try
        {
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                 "ErrorException thrown: \"%s\".", Utf8(e.GetMessageKeyOrText()).c_str());
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                 "Previous error occurred while generating the parameterized error message for error "
                                 "message \"%s\" with arguments [%s].",
                                 Utf8(text).c_str(), JoinParameters(parameters).c_str());
        }
        catch (...)
        {
        }
    }
    catch (const std::exception& e)
    {
        try
        {
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage", "%s",
                                 e.what());
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                 "Previous error occurred while generating the parameterized error message for error "
                                 "message \"%s\" with arguments [%s].",
                                 Utf8(text).c_str(), JoinParameters(parameters).c_str());
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        try
        {
            // Nothing is known of the exception's type here, so the text is left to
            // WriteCurrentException, which works from the exception being handled.
            DSIMessageLog::WriteCurrentException(LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage");
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "GetParameterizedMessage",
                                 "Unknown error occurred while generating the parameterized error message for error "
                                 "message \"%s\" with arguments [%s].",
                                 Utf8(text).c_str(), JoinParameters(parameters).c_str());
        }
        catch (...)
        {
        }
    }
    return text;
}

// The three values are not looked at: each call leads to a reload, even if the path is the same as
// before.
void DSIMessageSource::OnSettingChanged(const std::string&, const std::string&, const std::string&)
{
    // Called with the setting reader's lock held, possibly from inside a lookup
    // that is using the readers: the manager drops them at its next lookup.
    m_messageManager->RequestInvalidation();
}

void DSIMessageSource::SetComponentName(int32_t componentId, const kelvra_wstring& name)
{
    m_messageManager->SetComponentName(componentId, name);
}

// Replaces the name set in the constructor. The manager adds the brackets, so the name is given
// without them.
void DSIMessageSource::SetVendorName(const kelvra_wstring& name)
{
    m_messageManager->SetVendorName(name);
}

void DSIMessageSource::SetVendorStringPrefixed(bool vendorPrefixed)
{
    m_messageManager->SetVendorStringPrefixed(vendorPrefixed);
}

// The file name is taken as UTF-8. Ids that already have a file keep it.
void DSIMessageSource::RegisterMessages(const std::string& fileName, const std::vector<int32_t>& componentIds)
{
    kelvra_wstring name;
    name.SetFromUTF8(fileName);
    m_messageManager->RegisterMessages(name, componentIds);
}

void DSIMessageSource::RegisterMessages(const std::string& fileName, int32_t componentId)
{
    // The parentheses matter: they make one element holding componentId, where braces would make
    // two elements, 1 and componentId.
    RegisterMessages(fileName, std::vector<int32_t>(1, componentId));
}

} // namespace DSI
} // namespace Kelvra
