#include "support/types/intervalparser/IntervalParser.h"

#include "support/exceptions/ErrorException.h"
#include "support/platform/Impl.h"
#include "tools/kelvra_trace.h"

#include "IntervalGrammar.tab.h"
#include "IntervalScanner.yy.h"


namespace
{
    using Kelvra::Support::ErrorException;
    using Kelvra::Support::kelvra_wstring;

    ErrorException MakeScannerError(const char* in_reason)
    {
        if (kelvra_trace_mode)
        {
            Kelvra::Support::Impl::Trace(
                1, "IntervalParser", __FILE__, __LINE__, "Throwing: ErrorException(DIAG_GENERAL_ERROR, GenErr1, %s)",
                in_reason);
        }
        std::vector<kelvra_wstring> params;
        params.push_back(kelvra_wstring(in_reason));
        return ErrorException(
            Kelvra::Support::DIAG_GENERAL_ERROR, Kelvra::Support::SUPPORT_ERROR, kelvra_wstring("GenErr1"), params, -1, -1);
    }

    /// Releases the scan buffer of one Parse however the parse ends.
    class ScanBufferGuard
    {
    public:
        ScanBufferGuard(void*& io_buffer, void* in_scanner) : m_buffer(io_buffer), m_scanner(in_scanner)
        {
        }

        ~ScanBufferGuard()
        {
            if (nullptr != m_buffer)
            {
                kelvra_interval_parser__delete_buffer(static_cast<YY_BUFFER_STATE>(m_buffer), m_scanner);
                m_buffer = nullptr;
            }
        }

    private:
        void*& m_buffer;
        void* m_scanner;
    };
}

// The generated scanner calls this where it would otherwise print and exit.
[[noreturn]] void kelvra_interval_parser_fatal(const char* message)
{
    throw MakeScannerError(message);
}

namespace Kelvra
{
namespace Support
{
    IntervalParser::IntervalParser() : m_data(nullptr), m_scanner(nullptr), m_buffer(nullptr)
    {
        yyscan_t scanner = nullptr;
        if ((0 != kelvra_interval_parser_lex_init(&scanner)) || (nullptr == scanner))
        {
            throw MakeScannerError("Lexer Initialization failed");
        }
        m_scanner = scanner;
    }

    IntervalParser::~IntervalParser()
    {
        if (nullptr != m_buffer)
        {
            kelvra_interval_parser__delete_buffer(static_cast<YY_BUFFER_STATE>(m_buffer), m_scanner);
        }
        kelvra_interval_parser_lex_destroy(m_scanner);
    }

    bool IntervalParser::Parse(const char* in_text, IntervalData& in_data)
    {
        m_messages.clear();
        m_data = &in_data;

        m_buffer = kelvra_interval_parser__scan_string((nullptr == in_text) ? "" : in_text, m_scanner);
        ScanBufferGuard guard(m_buffer, m_scanner);

        const int result = kelvra_interval_parser_parse(this);
        if (0 != result)
        {
            return false;
        }
        m_messages.push_back(kelvra_wstring("SUCCESS"));
        return true;
    }

    const kelvra_wstring& IntervalParser::GetLastErrorMessage() const
    {
        return m_messages.empty() ? m_noMessage : m_messages.back();
    }

    IntervalData& IntervalParser::GetIntervalData()
    {
        return *m_data;
    }

    void* IntervalParser::GetScanner()
    {
        return m_scanner;
    }

    void IntervalParser::AddMessage(const char* in_message)
    {
        m_messages.push_back(kelvra_wstring(in_message));
    }
}
}
