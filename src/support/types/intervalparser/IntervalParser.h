#ifndef KELVRA_SUPPORT_TYPES_INTERVALPARSER_INTERVALPARSER_H
#define KELVRA_SUPPORT_TYPES_INTERVALPARSER_INTERVALPARSER_H

#include <cstdint>
#include <string>
#include <vector>

#include "support/text/kelvra_wstring.h"

namespace Kelvra
{
namespace Support
{
    /// Interval kinds as the text-to-interval conversions number them.
    enum IntervalType : int32_t
    {
        INTERVAL_MONTH = 0,
        INTERVAL_YEAR = 1,
        INTERVAL_YEAR_TO_MONTH = 2,
        INTERVAL_DAY = 3,
        INTERVAL_HOUR = 4,
        INTERVAL_MINUTE = 5,
        INTERVAL_SECOND = 6,
        INTERVAL_DAY_TO_HOUR = 7,
        INTERVAL_DAY_TO_MINUTE = 8,
        INTERVAL_DAY_TO_SECOND = 9,
        INTERVAL_HOUR_TO_MINUTE = 10,
        INTERVAL_HOUR_TO_SECOND = 11,
        INTERVAL_MINUTE_TO_SECOND = 12
    };

    /// What a parsed interval literal says. The caller owns it; Parse fills it.
    struct IntervalData
    {
        /// The IntervalType of the qualifier, or -1 when the text names no kind.
        int32_t intervalType = -1;

        /// The characters between the literal's quotes, exactly as written.
        std::string intervalString;

        /// A '-' stands between INTERVAL and the quoted value.
        bool isNegative = false;

        int64_t leadingPrecision = 2;
        int64_t fractionalPrecision = 6;
        bool isLeadingPrecisionSet = false;
        bool isFractionalPrecisionSet = false;
    };

    /// Drives the generated scanner and LALR(1) parser over one text at a time.
    /// Not safe for concurrent use: each converter owns its own parser.
    class IntervalParser
    {
    public:
        /// Starts the scanner. Throws ErrorException (HY000, "GenErr1") when it cannot.
        IntervalParser();

        ~IntervalParser();

        IntervalParser(const IntervalParser&) = delete;
        IntervalParser& operator=(const IntervalParser&) = delete;

        /// Parses one NUL-terminated text (a null text counts as empty) into in_data.
        /// Returns true when the text is accepted; the last message tells the outcome.
        bool Parse(const char* in_text, IntervalData& in_data);

        /// "SUCCESS", "syntax error" or "memory exhausted"; empty before the first Parse.
        const kelvra_wstring& GetLastErrorMessage() const;

        /// The record of the current Parse; the grammar's actions write through it.
        IntervalData& GetIntervalData();

        /// The scanner handle that the generated parse routine hands to the scanner.
        void* GetScanner();

        /// Appends one message of the generated parser.
        void AddMessage(const char* in_message);

    private:
        IntervalData* m_data;
        void* m_scanner;
        void* m_buffer;
        std::vector<kelvra_wstring> m_messages;
        kelvra_wstring m_noMessage;
    };
}
}

#endif
