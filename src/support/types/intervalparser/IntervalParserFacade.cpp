#include "support/types/intervalparser/IntervalParserFacade.h"

namespace Kelvra
{
namespace Support
{
    IntervalParserFacade::IntervalParserFacade() : m_parser(new IntervalParser())
    {
    }

    IntervalParserFacade::~IntervalParserFacade() = default;

    bool IntervalParserFacade::Parse(const char* in_text, IntervalData& in_data)
    {
        return m_parser->Parse(in_text, in_data);
    }

    const kelvra_wstring& IntervalParserFacade::GetLastErrorMessage() const
    {
        return m_parser->GetLastErrorMessage();
    }
}
}
