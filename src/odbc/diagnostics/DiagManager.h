#ifndef KELVRA_ODBC_DIAGNOSTICS_DIAGMANAGER_H
#define KELVRA_ODBC_DIAGNOSTICS_DIAGMANAGER_H

#include "odbc/diagnostics/DiagHeader.h"
#include "odbc/diagnostics/DiagRecord.h"
#include "support/interfaces/IMessageSource.h"
#include "support/interfaces/IWarningListener.h"
#include "support/threads/CriticalSection.h"
#include "support/threads/SharedPtr.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvra {
namespace Support {
class ErrorException;
} // namespace Support

namespace DSI {
class IResult;
} // namespace DSI

namespace ODBC {

class DataWarningOrError;

/// The diagnostic area of one handle (environment, connection, statement or
/// descriptor). The handle's code, and everything that works for it through
/// the warning-listener interface, posts errors and warnings here; the
/// exported SQLGetDiagField and SQLGetDiagRec read them back.
///
/// The manager turns message keys into text in its locale through the
/// handle's message source, picks the SQLSTATE for the application's ODBC
/// version, ranks and sorts the records as ODBC orders status records (on the
/// first read after a post) and keeps the header fields of the last result.
/// Record objects are pooled and reused from call to call, and truncation
/// warnings share one text, because whole row sets post them while fetching.
///
/// Thread safety: one recursive lock guards everything, so a pool thread may
/// post while the application reads the records of the same handle. It is the
/// innermost lock of the layer: nothing else is locked while it is held.
class DiagManager : public Support::IWarningListener
{
public:
    /// A cell named by a truncation warning.
    struct CellCoordinate
    {
        int64_t m_row;
        uint16_t m_column;
    };

    /// The locale is the "DriverLocale" setting; the version 3.80.
    DiagManager(const Support::SharedPtr<Support::IMessageSource>& source, const Support::kelvra_wstring& serverName,
                const Support::kelvra_wstring& connectionName);
    ~DiagManager() override;

    DiagManager(const DiagManager&) = delete;
    DiagManager& operator=(const DiagManager&) = delete;

    /// Empties the area at the start of each call on the handle: the records go
    /// back to the pool and the header is reset, when anything was posted.
    /// Every call clears and most have nothing posted: that check is inline.
    /// A record posted meanwhile by another thread counts as posted after.
    __attribute__((always_inline)) void Clear()
    {
        if (m_hasError.load() || m_hasWarning.load())
        {
            ClearPosted();
        }
    }
    __attribute__((always_inline)) bool HasWarning() { return m_hasWarning.load(); }
    bool HasError();
    int16_t GetNumberOfRecords();
    /// A copy, taken under the lock.
    DiagHeader GetHeader();

    std::string GetLocale();
    /// Also reloads the shared truncation text in that locale.
    void SetLocale(const std::string& locale);

    /// 2, 3 or 380; anything else raises HY024 "InvalidAttrVal" and keeps the version.
    void SetODBCVersion(uint32_t version);
    uint32_t GetODBCVersion();
    bool IsAtLeastODBCVersion(uint32_t version);
    /// Whether a current record reports the state, mapped to ODBC 2 first when
    /// the application asked for ODBC 2.
    bool HasRecordWithODBC3xState(const Support::SQLState& state);

    // Errors. A keyed post turns the key into text now, in the manager's locale.
    void PostError(Support::ErrorException& exception);
    void PostError(Support::DiagState state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                   const std::vector<Support::kelvra_wstring>& messageParams, int64_t row, int32_t column) override;
    void PostError(Support::DiagState state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                   int64_t row, int32_t column) override;
    void PostError(const Support::SQLState& state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                   const std::vector<Support::kelvra_wstring>& messageParams, int64_t row, int32_t column) override;
    void PostError(const Support::SQLState& state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                   int64_t row, int32_t column) override;
    void PostPreformattedError(Support::DiagState state, int32_t nativeCode, const Support::kelvra_wstring& text,
                               int64_t row, int32_t column) override;
    void PostPreformattedError(const Support::SQLState& state, int32_t nativeCode, const Support::kelvra_wstring& text,
                               int64_t row, int32_t column) override;

    // Warnings.
    void PostWarning(Support::DiagState state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                     int64_t row, int32_t column) override;
    void PostWarning(const Support::SQLState& state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                     int64_t row, int32_t column);
    /// "StrRightTruncWarn" of the ODBC component takes the shared truncation text.
    void PostWarning(Support::DiagState state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                     const std::vector<Support::kelvra_wstring>& messageParams, int64_t row, int32_t column);
    void PostWarning(const Support::SQLState& state, int32_t componentId, const Support::kelvra_wstring& messageKey,
                     const std::vector<Support::kelvra_wstring>& messageParams, int64_t row, int32_t column);
    void PostPreformattedWarning(Support::DiagState state, int32_t nativeCode, const Support::kelvra_wstring& text,
                                 int64_t row, int32_t column) override;
    void PostPreformattedWarning(const Support::SQLState& state, int32_t nativeCode,
                                 const Support::kelvra_wstring& text, int64_t row, int32_t column);
    /// The state comes from the argument; the record has no row and no column.
    void PostWarning(Support::ErrorException& exception, Support::DiagState state);
    void PostWarning(Support::ErrorException& exception, const Support::SQLState& state);

    void PostDataWarningOrError(DataWarningOrError& outcome);
    /// One 01004 record per cell, sharing one text, under one lock.
    void PostTruncationWarnings(const CellCoordinate* cells, size_t count);

    /// Keeps the header in step with the statement's current result.
    void OnNewResult(DSI::IResult& result);
    void OnNoResult();

    /// SQLGetDiagField with lengths in bytes and wide text in the driver
    /// manager's encoding. Reads only: posts nothing, changes no record.
    int16_t SQLGetDiagFieldW(int16_t recNumber, int16_t identifier, void* value, int16_t bufferLength,
                             int16_t* stringLength);
    /// SQLGetDiagRec with lengths in characters; the SQLSTATE buffer holds 6 characters.
    int16_t SQLGetDiagRecW(int16_t recNumber, void* sqlState, int32_t* nativeError, void* messageText,
                           int16_t bufferLength, int16_t* textLength);

    /// How many record objects the manager has made (they are reused, never freed early).
    size_t GetAllocatedRecordCount();

private:
    /// Clear's work once something was posted, under the lock.
    void ClearPosted();
    /// Owns every record the manager ever made; records leave the current list
    /// only by Clear, which gives them back for the next posts.
    class DiagRecordPool
    {
    public:
        /// A free record (a new one when none is free), appended to records.
        DiagRecord* Acquire(std::vector<DiagRecord*>& records);
        /// Takes back every record of the list and empties it.
        void Release(std::vector<DiagRecord*>& records);
        size_t GetAllocatedCount() const { return m_all.size(); }

    private:
        std::vector<std::unique_ptr<DiagRecord>> m_all;
        std::vector<DiagRecord*> m_free;
    };

    // The bounded state of an error or warning record.
    static Support::DiagState BoundErrorState(Support::DiagState state);
    static Support::DiagState BoundWarningState(Support::DiagState state);
    // The state's ODBC 3 SQLSTATE, mapped for ODBC 2 when that applies.
    Support::SQLState ChooseSqlState(Support::DiagState state) const;

    void AddErrorRecord(Support::DiagState state, const Support::SQLState& sqlState, int32_t nativeCode,
                        const Support::kelvra_wstring& text, int64_t row, int32_t column);
    /// Expects the caller to hold the lock.
    void DoPostWarning(Support::DiagState state, const Support::SQLState& sqlState, int32_t nativeCode,
                       const Support::kelvra_wstring* text, int64_t row, int32_t column, bool copyText);
    void PostKeyedWarning(Support::DiagState state, const Support::SQLState& sqlState, int32_t componentId,
                          const Support::kelvra_wstring& messageKey,
                          const std::vector<Support::kelvra_wstring>* messageParams, int64_t row, int32_t column);
    void SortRecords();
    void GetField(int16_t recNumber, int16_t identifier, int16_t bufferLength, bool lengthInBytes, void* value,
                  bool& truncated, int16_t* stringLength);
    void GetStringField(const Support::kelvra_wstring& text, int16_t bufferLength, bool lengthInBytes, void* value,
                        bool& truncated, int16_t* stringLength);
    static bool IsHeaderField(int16_t identifier);

    DiagHeader m_header;
    const Support::kelvra_wstring m_serverName;
    const Support::kelvra_wstring m_connectionName;
    Support::kelvra_wstring m_truncationText;
    const Support::SQLState m_truncationSqlState;
    std::string m_locale;
    Support::CriticalSection m_lock;
    DiagRecordPool m_pool;
    /// Borrowed from the pool, in posting order until sorted.
    std::vector<DiagRecord*> m_records;
    Support::SharedPtr<Support::IMessageSource> m_messageSource;
    int32_t m_truncationNativeCode;
    /// Written under m_lock; read without it where an answer as of some
    /// moment of the call is enough (the statement asks after every call).
    std::atomic<bool> m_hasError;
    std::atomic<bool> m_hasWarning;
    bool m_isSorted;
    uint32_t m_odbcVersion;
};

} // namespace ODBC
} // namespace Kelvra

#endif
