/*
 * Feeds a message file to expat in chunks and turns its callbacks into finished messages for a
 * sink. ParseXMLFile drives the loop; the static handlers forward to StartElement, EndElement and
 * CharacterData, which walk m_state from OUTSIDE through IN_MESSAGES and IN_PACKAGE to IN_ERROR
 * and back. FinishError builds the text and suspends the parser when the sink accepts it, so the
 * next ParseXMLFile resumes behind that message. Failures inside a callback never cross expat:
 * they are logged, the parser is stopped, and ParseXMLFile raises once expat reports the error.
 */
#include "dsi/messages/ParserContext.h"

#include "dsi/exceptions/DSIException.h"
#include "dsi/messages/DSIMessageLog.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"

#include <cstring>
#include <stdexcept>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

namespace {

// Log lines about failed callbacks carry this in place of LOG_NAMESPACE, with an empty class name.
const char* const CALLBACK_NAMESPACE = "<GLOBAL NAMESPACE DSIXmlMessageReader>";

// Expat passes attributes as a null-terminated array of name and value in turn, hence the step of
// 2: for {"ID", "5", null} the name "ID" gives "5". The result belongs to expat and is valid only
// during the callback, so callers copy or convert it at once.
const char* FindAttribute(const char** attributes, const char* name)
{
    for (const char** a = attributes; a != nullptr && a[0] != nullptr; a += 2)
    {
        if (std::strcmp(a[0], name) == 0)
        {
            return a[1];
        }
    }
    return nullptr;
}

kelvra_wstring FromUtf8(const char* text, size_t length)
{
    kelvra_wstring result;
    result.SetFromUTF8(text, static_cast<int>(length));
    return result;
}

kelvra_wstring FromUtf8(const char* text)
{
    return FromUtf8(text, std::strlen(text));
}

std::string ToUtf8(const kelvra_wstring& text)
{
    return text.GetAsAnsiString(Support::ENC_UTF_8);
}

} // namespace

ParserContext::ParserContext(FILE* file, const std::string& fileName, const DSIComponentNameMap* componentNames,
                             bool prefixComponents)
    : m_file(file), m_fileName(fileName), m_bufferLength(0), m_state(OUTSIDE), m_sink(nullptr), m_nativeCode(0),
      m_parameterCount(0), m_packageId(0), m_componentNames(componentNames), m_parser(nullptr),
      m_prefixComponents(prefixComponents), m_resumePending(false), m_final(false), m_packageSeen(false),
      m_stopped(false)
{
    try
    {
        CreateParser();
        FillBuffer();
        if (m_bufferLength == 0 && m_final)
        {
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "ParserContext",
                                 "Error message file '%s' was empty.", m_fileName.c_str());
            throw std::runtime_error("Error message file was empty.");
        }
    }
    catch (...)
    {
        // The destructor does not run when a constructor throws, so the parser and the file have
        // to be released here.
        if (m_parser != nullptr)
        {
            XML_ParserFree(m_parser);
            m_parser = nullptr;
        }
        CloseFile();
        throw;
    }
}

ParserContext::~ParserContext()
{
    // A suspended parse is ended for good before the parser is freed; when AbortParse has already
    // stopped it, no second stop is needed.
    if (m_resumePending && !m_stopped && m_parser != nullptr)
    {
        XML_StopParser(m_parser, XML_FALSE);
    }
    if (m_parser != nullptr)
    {
        XML_ParserFree(m_parser);
    }
    CloseFile();
}

void ParserContext::CreateParser()
{
    // A null encoding leaves it to expat to take the encoding from the document.
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr)
    {
        throw DSIException(true, "Cannot create XML parser (XML_ParserCreate() returned NULL).", -1);
    }
    // The static handlers get this pointer back as userData, so the object must stay at its
    // address; copying is disabled in the class.
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &ParserContext::StartElementHandler, &ParserContext::EndElementHandler);
    XML_SetCharacterDataHandler(m_parser, &ParserContext::CharacterDataHandler);
}

void ParserContext::CloseFile()
{
    if (m_file != nullptr)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

void ParserContext::FillBuffer()
{
    // Cleared first, so a failed read does not leave the length of the previous chunk behind.
    m_bufferLength = 0;
    // The file is closed already, so there is nothing more to read and the empty buffer counts as
    // the last chunk.
    if (m_file == nullptr)
    {
        m_final = true;
        return;
    }
    size_t count = std::fread(m_buffer, 1, BUFFER_SIZE, m_file);
    if (std::ferror(m_file))
    {
        throw std::runtime_error("Failed to read file in Kelvra::DSI::ParserContext::FillBuffer()");
    }
    if (count == 0)
    {
        m_final = true;
    }
    else if (count < BUFFER_SIZE)
    {
        // A short read is followed by a second one to learn whether the end is reached. A file of
        // 10000 bytes gives a full chunk of 8192, then 1808 bytes and a read of 0, so the second
        // chunk is marked final. A file of exactly 8192 bytes needs one more, empty final chunk.
        const size_t more = std::fread(m_buffer + count, 1, BUFFER_SIZE - count, m_file);
        if (std::ferror(m_file))
        {
            throw std::runtime_error("Failed to read file in Kelvra::DSI::ParserContext::FillBuffer()");
        }
        if (more == 0)
        {
            m_final = true;
        }
        count += more;
    }
    m_bufferLength = count;
    // The handle is released as soon as the last bytes are in memory, although the parse may stay
    // suspended long after that.
    if (m_final)
    {
        CloseFile();
    }
}

int64_t ParserContext::CurrentLine() const
{
    return m_state == FINISHED ? -1 : static_cast<int64_t>(XML_GetCurrentLineNumber(m_parser));
}

bool ParserContext::ParseXMLFile(MessageSink* sink)
{
    // The sink lives on the caller's stack, so the pointer is cleared on every way out, exceptions
    // included.
    struct SinkScope
    {
        MessageSink*& slot;
        ~SinkScope() { slot = nullptr; }
    } scope{m_sink};
    m_sink = sink;

    while (m_state != FINISHED)
    {
        XML_Status status;
        // After a suspension expat already holds the current chunk. It has to be resumed, since
        // passing the buffer to XML_Parse again would feed the same bytes twice.
        if (m_resumePending)
        {
            status = XML_ResumeParser(m_parser);
        }
        else
        {
            status = XML_Parse(m_parser, m_buffer, static_cast<int>(m_bufferLength), m_final ? XML_TRUE : XML_FALSE);
        }

        // Covers malformed XML as well as a stop made by AbortParse, whose cause was logged inside
        // the callback.
        if (status == XML_STATUS_ERROR)
        {
            const int64_t line = static_cast<int64_t>(XML_GetCurrentLineNumber(m_parser));
            const XML_Error code = XML_GetErrorCode(m_parser);
            const XML_LChar* description = XML_ErrorString(code);
            // Set before logging and throwing, so that a further call does not touch the failed
            // parser.
            m_state = FINISHED;
            DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "ParseXMLFile",
                                 "Parsing error occurred at line %lld of file \"%s\": (%d) %s",
                                 static_cast<long long>(line), m_fileName.c_str(), static_cast<int>(code),
                                 description != nullptr ? description : "");
            throw std::runtime_error("XML_Parse() failed while parsing error message file.");
        }
        if (status == XML_STATUS_SUSPENDED)
        {
            // Stays set over repeated suspensions within one chunk and is cleared only after the
            // next chunk has been read.
            m_resumePending = true;
            m_stopped = false;
            return true;
        }

        m_stopped = false;
        // Expat has consumed the whole chunk at this point, so a final chunk means the end of the
        // document.
        if (m_final)
        {
            // Well-formed XML without a "Package" inside "Messages" is still refused, as it could
            // not hold a message.
            if (!m_packageSeen)
            {
                m_state = FINISHED;
                throw std::runtime_error("Error message file contained no package tag.");
            }
            m_state = FINISHED;
            return false;
        }
        FillBuffer();
        m_resumePending = false;
    }
    return false;
}

// Expat is a C library, so no exception may unwind through its frames; each of the three handlers
// catches everything and passes it to OnHandlerFailure.
void XMLCALL ParserContext::StartElementHandler(void* userData, const XML_Char* name, const XML_Char** attributes)
{
    ParserContext* context = static_cast<ParserContext*>(userData);
    try
    {
        context->StartElement(name, attributes);
    }
    catch (...)
    {
        context->OnHandlerFailure("StartElementHandler");
    }
}

// Exceptions thrown by the sink's Add also end here, because FinishError runs inside this
// callback.
void XMLCALL ParserContext::EndElementHandler(void* userData, const XML_Char* name)
{
    ParserContext* context = static_cast<ParserContext*>(userData);
    try
    {
        context->EndElement(name);
    }
    catch (...)
    {
        context->OnHandlerFailure("EndElementHandler");
    }
}

void XMLCALL ParserContext::CharacterDataHandler(void* userData, const XML_Char* data, int length)
{
    ParserContext* context = static_cast<ParserContext*>(userData);
    try
    {
        context->CharacterData(data, length);
    }
    catch (...)
    {
        context->OnHandlerFailure("CharacterDataHandler");
    }
}

// Must be called from within a catch block, since it reads the exception in flight.
void ParserContext::OnHandlerFailure(const char* callbackName)
{
    try
    {
        const std::string description =
            ToUtf8(Support::ErrorException::GetCurrentExceptionMessage(nullptr, std::string()));
        DSIMessageLog::Write(Support::LOG_ERROR, CALLBACK_NAMESPACE, "", callbackName,
                             "Exception occured at line %lld of file '%s': %s",
                             static_cast<long long>(CurrentLine()), m_fileName.c_str(), description.c_str());
    }
    catch (...)
    {
    }
    // Placed after the inner catch, so the parse is stopped even when building or writing the log
    // line fails.
    AbortParse();
}

// Stops for good: XML_Parse or XML_ResumeParser then returns an error, which ParseXMLFile turns
// into an exception. m_stopped keeps this to one stop and makes the element and text callbacks
// ignore whatever expat still delivers.
void ParserContext::AbortParse()
{
    if (m_stopped)
    {
        return;
    }
    XML_StopParser(m_parser, XML_FALSE);
    CloseFile();
    m_stopped = true;
}

void ParserContext::SuspendParser()
{
    // XML_TRUE makes the stop resumable; the running parse call returns XML_STATUS_SUSPENDED once
    // the current callback is done.
    XML_StopParser(m_parser, XML_TRUE);
}

void ParserContext::StartElement(const char* name, const char** attributes)
{
    if (m_stopped)
    {
        return;
    }
    switch (m_state)
    {
    case OUTSIDE:
        if (std::strcmp(name, "Messages") == 0)
        {
            m_state = IN_MESSAGES;
        }
        break;
    case IN_MESSAGES:
        if (std::strcmp(name, "Package") == 0)
        {
            m_state = IN_PACKAGE;
            // Noted before the attributes are checked, so it records that the tag was there, not
            // that it was valid.
            m_packageSeen = true;
            ProcessPackage(attributes);
        }
        break;
    case IN_PACKAGE:
        if (std::strcmp(name, "Error") == 0)
        {
            m_state = IN_ERROR;
            ProcessError(attributes);
        }
        break;
    // An "Error" may hold text only. Any child element, such as <b> inside the text, ends the
    // whole parse rather than just this message.
    case IN_ERROR:
        DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "StartElement",
                             "Unexpected nested element '%s' found under '%s' element in file '%s' line %lld", name,
                             "Error", m_fileName.c_str(), static_cast<long long>(CurrentLine()));
        AbortParse();
        break;
    case FINISHED:
        break;
    }
}

void ParserContext::EndElement(const char* name)
{
    // Needed for empty elements: when the start callback of <Error/> stops the parser for a
    // missing "Key", expat still delivers the end callback, and FinishError would otherwise hand
    // out a half-filled message.
    if (m_stopped)
    {
        return;
    }
    switch (m_state)
    {
    // Reached for instance when the root element is not "Messages", as its start leaves the state
    // at OUTSIDE. The exception is caught in EndElementHandler and stops the parse.
    case OUTSIDE:
    {
        const XML_Error code = XML_GetErrorCode(m_parser);
        const XML_LChar* description = XML_ErrorString(code);
        DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, "EndElement",
                             "Unexpected end tag '%s' occurred on line %lld of file \"%s\": (%d) %s", name,
                             static_cast<long long>(CurrentLine()), m_fileName.c_str(), static_cast<int>(code),
                             description != nullptr ? description : "");
        throw std::runtime_error("Unexpected end tag.");
    }
    case IN_MESSAGES:
        m_state = OUTSIDE;
        break;
    case IN_PACKAGE:
        m_state = IN_MESSAGES;
        break;
    case IN_ERROR:
        FinishError();
        break;
    case FINISHED:
        break;
    }
}

void ParserContext::CharacterData(const char* data, int length)
{
    if (m_stopped || m_state != IN_ERROR || length <= 0)
    {
        return;
    }
    // Expat may deliver one text in several calls, for example around "&amp;", so the pieces are
    // collected as bytes and converted once in FinishError. Text outside an "Error", such as
    // indentation, is dropped above.
    m_characterData.insert(m_characterData.end(), data, data + length);
}

void ParserContext::ProcessPackage(const char** attributes)
{
    const char* defaultComponent = FindAttribute(attributes, "DefaultComponent");
    if (defaultComponent == nullptr)
    {
        OnMissingAttribute("ProcessPackage", "Package", "DefaultComponent");
        return;
    }
    m_defaultComponent = FromUtf8(defaultComponent);
    const char* id = FindAttribute(attributes, "ID");
    if (id == nullptr)
    {
        OnMissingAttribute("ProcessPackage", "Package", "ID");
        return;
    }
    // Kept for all following "Error" elements of this package; it is the component id the sink
    // compares with.
    m_packageId = Support::NumberConverter::ConvertStringToInt32(id, true);
}

void ParserContext::ProcessError(const char** attributes)
{
    // Drops the text of the previous message, which FinishError leaves in place.
    m_characterData.clear();
    const char* key = FindAttribute(attributes, "Key");
    if (key == nullptr)
    {
        OnMissingAttribute("ProcessError", "Error", "Key");
        return;
    }
    m_key = FromUtf8(key);
    const char* nativeCode = FindAttribute(attributes, "NativeErrorCode");
    if (nativeCode == nullptr)
    {
        OnMissingAttribute("ProcessError", "Error", "NativeErrorCode");
        return;
    }
    m_nativeCode = Support::NumberConverter::ConvertStringToInt32(nativeCode, true);
    const char* component = FindAttribute(attributes, "Component");
    if (component != nullptr)
    {
        m_component = FromUtf8(component);
    }
    else
    {
        // Without this, the component name of the previous error would be used for this one.
        m_component.Clear();
    }
    const char* params = FindAttribute(attributes, "Params");
    m_parameterCount = params != nullptr ? Support::NumberConverter::ConvertStringToUInt16(params, true) : 0;
}

// Builds "[name] (code) text". With DefaultComponent "Core", native code 1030, text "Bad %1%" and
// no other name the result is "[Core] (1030) Bad %1%"; without prefixing it is "(1030) Bad %1%".
// Parameter markers are passed on unchanged.
void ParserContext::FinishError()
{
    kelvra_wstring text("");
    if (m_prefixComponents)
    {
        kelvra_wstring name;
        DSIComponentNameMap::const_iterator registered =
            m_componentNames != nullptr ? m_componentNames->find(m_packageId) : DSIComponentNameMap::const_iterator();
        // A registered name wins, then the error's own "Component", then the package's default.
        // The pointer is tested first because with a null map the iterator is default-constructed
        // and must not be compared.
        if (m_componentNames != nullptr && registered != m_componentNames->end())
        {
            name = registered->second;
        }
        else if (!m_component.IsNull())
        {
            name = m_component;
        }
        else
        {
            name = m_defaultComponent;
        }
        text += kelvra_wstring("[");
        text += name;
        text += kelvra_wstring("] ");
    }
    text += kelvra_wstring("(" + std::to_string(m_nativeCode) + ") ");
    // An empty message is not an error: it is logged at debug level and delivered with its prefix
    // and code only.
    if (m_characterData.empty())
    {
        DSIMessageLog::Write(Support::LOG_DEBUG, LOG_NAMESPACE, LOG_CLASS, "EndElement",
                             "Message for messagekey '%s' in file '%s' is empty.", ToUtf8(m_key).c_str(),
                             m_fileName.c_str());
    }
    else
    {
        text += FromUtf8(m_characterData.data(), m_characterData.size());
    }
    // Set before the sink is called, because a suspended parse resumes with the next callback and
    // that one must find the state of the enclosing package.
    m_state = IN_PACKAGE;
    if (m_sink != nullptr && m_sink->Add(m_packageId, m_key, text, m_nativeCode))
    {
        SuspendParser();
    }
}

// One missing required attribute ends the parse of the whole file; messages handed to the sink
// before it are not taken back. Callers return right after this call, leaving the remaining fields
// unset.
void ParserContext::OnMissingAttribute(const char* functionName, const char* element, const char* attribute)
{
    DSIMessageLog::Write(Support::LOG_ERROR, LOG_NAMESPACE, LOG_CLASS, functionName,
                         "'%s' element with no '%s' attribute found in file '%s' line %lld", element, attribute,
                         m_fileName.c_str(), static_cast<long long>(CurrentLine()));
    AbortParse();
}

} // namespace DSI
} // namespace Kelvra
