/*
 * Gives tests a warning listener whose posts can be read back as flat records. The overloads
 * differ along two lines: a message key or ready-made text, and a DiagState or an explicit
 * SQLState. Record has one shape for them all, with flags to tell the cases apart. The records sit
 * in a public vector, so a test reads them directly after the code under test has run.
 */
#ifndef KELVRA_TESTLIB_RECORDINGWARNINGLISTENER_H
#define KELVRA_TESTLIB_RECORDINGWARNINGLISTENER_H

#include "support/interfaces/IWarningListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Kelvra {
namespace Testing {

/// A warning listener that keeps every diagnostic posted to it, for tests to inspect.
class RecordingWarningListener : public Support::IWarningListener
{
public:
    struct Record
    {
        bool isError;
        bool isPreformatted;
        /// The five-character SQLSTATE, from the state or the explicit SQLSTATE.
        std::string sqlState;
        // Comes with the key-based overloads; the preformatted ones carry a nativeError instead.
        std::int32_t componentId;
        std::int32_t nativeError;
        /// The key, or the text of a preformatted diagnostic, as UTF-8.
        std::string keyOrText;
        // An empty params vector alone cannot tell an overload called with an empty list from one
        // that takes no list.
        bool hasParams;
        std::vector<std::string> params;
        std::int64_t row;
        std::int32_t column;
    };

    void PostWarning(Support::DiagState state, std::int32_t componentId, const Support::kelvra_wstring& messageKey,
                     std::int64_t row, std::int32_t column) override;
    void PostPreformattedWarning(Support::DiagState state, std::int32_t nativeError,
                                 const Support::kelvra_wstring& text, std::int64_t row,
                                 std::int32_t column) override;
    void PostError(Support::DiagState state, std::int32_t componentId, const Support::kelvra_wstring& messageKey,
                   const std::vector<Support::kelvra_wstring>& messageParams, std::int64_t row,
                   std::int32_t column) override;
    void PostError(Support::DiagState state, std::int32_t componentId, const Support::kelvra_wstring& messageKey,
                   std::int64_t row, std::int32_t column) override;
    // Takes the SQLSTATE itself, where the overloads above take a DiagState that has yet to be
    // mapped to one.
    void PostError(const Support::SQLState& state, std::int32_t componentId,
                   const Support::kelvra_wstring& messageKey,
                   const std::vector<Support::kelvra_wstring>& messageParams, std::int64_t row,
                   std::int32_t column) override;
    void PostError(const Support::SQLState& state, std::int32_t componentId,
                   const Support::kelvra_wstring& messageKey, std::int64_t row, std::int32_t column) override;
    void PostPreformattedError(Support::DiagState state, std::int32_t nativeError,
                               const Support::kelvra_wstring& text, std::int64_t row,
                               std::int32_t column) override;
    void PostPreformattedError(const Support::SQLState& state, std::int32_t nativeError,
                               const Support::kelvra_wstring& text, std::int64_t row,
                               std::int32_t column) override;

    // Holds Record values rather than pointers, so a reference into it may dangle once the vector
    // grows.
    std::vector<Record> m_records;
};

} // namespace Testing
} // namespace Kelvra

#endif
