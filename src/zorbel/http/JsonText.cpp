#include "zorbel/http/JsonText.h"

#include "zorbel/ZErrors.h"

#include <rapidjson/memorystream.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/reader.h>

#include <cstring>

namespace zorbel {

namespace {

// Hands every event on to the document and counts the open arrays and
// objects; parsing stops at the first one past the bound.
class DepthBound
{
public:
    explicit DepthBound(rapidjson::Document& document) : m_document(document), m_depth(0), m_tooDeep(false) {}

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool Int(int value) { return m_document.Int(value); }
    bool Uint(unsigned value) { return m_document.Uint(value); }
    bool Int64(int64_t value) { return m_document.Int64(value); }
    bool Uint64(uint64_t value) { return m_document.Uint64(value); }
    bool Double(double value) { return m_document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return Open() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --m_depth;
        return m_document.EndObject(members);
    }
    bool StartArray() { return Open() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --m_depth;
        return m_document.EndArray(elements);
    }

    bool IsTooDeep() const { return m_tooDeep; }

private:
    bool Open()
    {
        m_tooDeep = ++m_depth > JsonText::MAX_DEPTH;
        return !m_tooDeep;
    }

    rapidjson::Document& m_document;
    unsigned m_depth;
    bool m_tooDeep;
};

// Feeds the document from the input through the iterative reader.
template <unsigned FLAGS, typename Input>
class Generator
{
public:
    explicit Generator(Input& input) : m_input(input), m_outcome(JsonText::NOT_JSON) {}

    bool operator()(rapidjson::Document& document)
    {
        DepthBound handler(document);
        rapidjson::Reader reader;
        const bool parsed = !reader.Parse<FLAGS | rapidjson::kParseIterativeFlag>(m_input, handler).IsError();
        m_outcome = parsed ? JsonText::PARSED : (handler.IsTooDeep() ? JsonText::TOO_DEEP : JsonText::NOT_JSON);
        return parsed;
    }

    JsonText::Outcome GetOutcome() const { return m_outcome; }

private:
    Input& m_input;
    JsonText::Outcome m_outcome;
};

template <unsigned FLAGS, typename Input>
JsonText::Outcome Populate(Input& input, rapidjson::Document& document)
{
    Generator<FLAGS, Input> generator(input);
    document.Populate(generator);
    if (generator.GetOutcome() != JsonText::PARSED)
    {
        // Populate leaves the previous value in place when the text fails.
        document.SetNull();
    }
    return generator.GetOutcome();
}

// JSON text holds no raw NUL (one inside a string is written \u0000), and
// the readers would take one for the end of the text.
bool HasNul(const char* text, size_t length)
{
    return length != 0 && std::memchr(text, '\0', length) != nullptr;
}

} // namespace

JsonText::Outcome JsonText::Parse(const char* text, size_t length, rapidjson::Document& document)
{
    if (HasNul(text, length))
    {
        document.SetNull();
        return NOT_JSON;
    }
    rapidjson::MemoryStream memory(text, length);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
    return Populate<rapidjson::kParseDefaultFlags>(input, document);
}

JsonText::Outcome JsonText::ParseInPlace(std::string& text, rapidjson::Document& document)
{
    // The reader stops at the terminating NUL: a NUL inside would end the
    // text early, with the rest never looked at.
    if (HasNul(text.data(), text.size()))
    {
        document.SetNull();
        return NOT_JSON;
    }
    rapidjson::InsituStringStream input(&text[0]);
    return Populate<rapidjson::kParseInsituFlag>(input, document);
}

void JsonText::RaiseIfTooDeep(Outcome outcome, const std::string& excerpt)
{
    if (outcome == TOO_DEEP)
    {
        ZErrors::Raise(Kelvra::Support::DIAG_GENERAL_ERROR, "ZReplyTooDeep", {std::to_string(MAX_DEPTH), excerpt});
    }
}

} // namespace zorbel
