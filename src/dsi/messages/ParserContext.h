#ifndef KELVRA_DSI_PARSERCONTEXT_H
#define KELVRA_DSI_PARSERCONTEXT_H

#include "dsi/messages/DSIMessageMaps.h"
#include "support/text/kelvra_wstring.h"

#include <expat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Kelvra {
namespace DSI {

/// One message file being parsed with expat, incrementally: messages are handed
/// to a sink as their "Error" elements end, and the parse suspends as soon as
/// the sink has seen the one it wants; the next ParseXMLFile resumes there.
///
/// Format: <Messages><Package DefaultComponent="..." ID="n"><Error Key="..."
/// NativeErrorCode="n" [Component="..."] [Params="n"]>text</Error>...</Package></Messages>.
class ParserContext
{
public:
    /// Receives each message as it is read.
    class MessageSink
    {
    public:
        virtual ~MessageSink() {}
        /// True when this was the wanted message: the parse stops here.
        virtual bool Add(int32_t componentId, const Support::kelvra_wstring& key, const Support::kelvra_wstring& text,
                         int32_t nativeCode) = 0;
    };

    static const size_t BUFFER_SIZE = 8192;

    /// Takes the open file (closed on every way out, also when this throws) and
    /// reads the first chunk. An empty file raises std::runtime_error; a parser
    /// that cannot be made raises DSIException.
    ParserContext(FILE* file, const std::string& fileName, const DSIComponentNameMap* componentNames,
                  bool prefixComponents);
    ~ParserContext();

    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;

    /// True when the parse stopped at the wanted message (resumable); false when
    /// the document was read to its end. A malformed document raises std::runtime_error.
    bool ParseXMLFile(MessageSink* sink);

private:
    enum State
    {
        OUTSIDE,
        IN_MESSAGES,
        IN_PACKAGE,
        IN_ERROR,
        FINISHED
    };

    static void XMLCALL StartElementHandler(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL EndElementHandler(void* userData, const XML_Char* name);
    static void XMLCALL CharacterDataHandler(void* userData, const XML_Char* data, int length);

    void StartElement(const char* name, const char** attributes);
    void EndElement(const char* name);
    void CharacterData(const char* data, int length);
    void OnHandlerFailure(const char* callbackName);

    void FillBuffer();
    void CreateParser();
    void ProcessPackage(const char** attributes);
    void ProcessError(const char** attributes);
    void FinishError();
    void OnMissingAttribute(const char* functionName, const char* element, const char* attribute);
    void AbortParse();
    void SuspendParser();
    void CloseFile();
    int64_t CurrentLine() const;

    FILE* m_file;
    std::string m_fileName;
    char m_buffer[BUFFER_SIZE];
    uint64_t m_bufferLength;
    State m_state;
    MessageSink* m_sink;

    Support::kelvra_wstring m_key;
    Support::kelvra_wstring m_component;
    int32_t m_nativeCode;
    uint16_t m_parameterCount;
    Support::kelvra_wstring m_defaultComponent;
    int32_t m_packageId;

    const DSIComponentNameMap* m_componentNames;
    std::vector<char> m_characterData;
    XML_Parser m_parser;
    bool m_prefixComponents;
    bool m_resumePending;
    bool m_final;
    bool m_packageSeen;
    bool m_stopped;

    // The names its log lines give (members, so that no other file's names of
    // the same kind are in the way).
    static constexpr const char* LOG_NAMESPACE = "Kelvra::DSI";
    static constexpr const char* LOG_CLASS = "ParserContext";
};

} // namespace DSI
} // namespace Kelvra

#endif
