#ifndef KELVRA_SUPPORT_TYPES_INTERVALPARSER_INTERVALPARSERFACADE_H
#define KELVRA_SUPPORT_TYPES_INTERVALPARSER_INTERVALPARSERFACADE_H

#include <memory>

#include "support/types/intervalparser/IntervalParser.h"

namespace Kelvra
{
namespace Support
{
    /// The interval-literal parser as the text-to-interval converters hold it.
    class IntervalParserFacade
    {
    public:
        /// Lets the parser's construction failure through.
        IntervalParserFacade();

        ~IntervalParserFacade();

        IntervalParserFacade(const IntervalParserFacade&) = delete;
        IntervalParserFacade& operator=(const IntervalParserFacade&) = delete;

        bool Parse(const char* in_text, IntervalData& in_data);

        const kelvra_wstring& GetLastErrorMessage() const;

    private:
        std::unique_ptr<IntervalParser> m_parser;
    };
}
}

#endif
