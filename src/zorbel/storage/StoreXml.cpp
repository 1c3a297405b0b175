#include "zorbel/storage/StoreXml.h"

#include <expat.h>

#include <cstring>
#include <memory>
#include <vector>

namespace zorbel {

namespace {

// Deeper than a store's reply has a reason to be.
const size_t MAX_DEPTH = 32;

struct ParseState
{
    const StoreXml::ElementHandler* m_handler;
    const char* m_root = nullptr;
    std::string m_path;
    std::vector<size_t> m_pathLengths;
    std::vector<std::string> m_texts;
    std::string m_refusal;
    XML_Parser m_parser = nullptr;
};

void Refuse(ParseState* state, const std::string& why)
{
    state->m_refusal = why;
    XML_StopParser(state->m_parser, XML_FALSE);
}

void XMLCALL StartElement(void* data, const XML_Char* name, const XML_Char**)
{
    ParseState* state = static_cast<ParseState*>(data);
    if (state->m_pathLengths.empty() && state->m_root != nullptr && std::strcmp(name, state->m_root) != 0)
    {
        return Refuse(state, "the reply is no " + std::string(state->m_root) + " (its root element is " +
                                 std::string(name).substr(0, 40) + ")");
    }
    if (state->m_pathLengths.size() == MAX_DEPTH)
    {
        return Refuse(state, "elements nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
    }
    state->m_pathLengths.push_back(state->m_path.size());
    if (!state->m_path.empty())
    {
        state->m_path += '/';
    }
    state->m_path += name;
    state->m_texts.emplace_back();
}

void XMLCALL EndElement(void* data, const XML_Char*)
{
    ParseState* state = static_cast<ParseState*>(data);
    (*state->m_handler)(state->m_path, state->m_texts.back());
    state->m_texts.pop_back();
    state->m_path.resize(state->m_pathLengths.back());
    state->m_pathLengths.pop_back();
}

void XMLCALL Characters(void* data, const XML_Char* text, int length)
{
    ParseState* state = static_cast<ParseState*>(data);
    if (!state->m_texts.empty())
    {
        state->m_texts.back().append(text, static_cast<size_t>(length));
    }
}

// A document type declaration has no place in a store's reply: refuse it, so
// that no entity is ever defined or expanded.
void XMLCALL StartDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    Refuse(static_cast<ParseState*>(data), "a document type declaration");
}

} // namespace

bool StoreXml::Parse(const std::string& document, const ElementHandler& onElement, std::string& problem,
                     const char* root)
{
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser)
    {
        problem = "the XML parser could not be created";
        return false;
    }
    ParseState state;
    state.m_handler = &onElement;
    state.m_root = root;
    state.m_parser = parser.get();
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), StartElement, EndElement);
    XML_SetCharacterDataHandler(parser.get(), Characters);
    XML_SetStartDoctypeDeclHandler(parser.get(), StartDoctype);
    const XML_Status status =
        XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), XML_TRUE);
    if (!state.m_refusal.empty())
    {
        problem = state.m_refusal;
        return false;
    }
    if (status != XML_STATUS_OK)
    {
        problem = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                  std::to_string(XML_GetCurrentLineNumber(parser.get()));
        return false;
    }
    return true;
}

std::string StoreXml::FirstText(const std::string& document, const std::string& path)
{
    std::string found;
    bool seen = false;
    std::string problem;
    Parse(
        document,
        [&](const std::string& elementPath, const std::string& text) {
            if (!seen && elementPath == path)
            {
                found = text;
                seen = true;
            }
        },
        problem);
    return found;
}

} // namespace zorbel
