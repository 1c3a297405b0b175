/*
 * Turns posted errors and warnings into diagnostic records and hands them back through the ODBC
 * read calls. The post overloads funnel into AddErrorRecord and DoPostWarning, which take a pooled
 * record, fill it, mark the list unsorted and raise the matching flag. Reads go through GetField,
 * which sorts the list before it picks a record by its 1-based number. OnNewResult and OnNoResult
 * feed the header, which GetField serves without needing a record. Methods here call one another
 * while they hold m_lock, so the lock has to stay recursive.
 */
#include "odbc/diagnostics/DiagManager.h"

#include "dsi/ExecutedSQLInfo.h"
#include "dsi/results/IResult.h"
#include "odbc/diagnostics/DataWarningOrError.h"
#include "odbc/diagnostics/StateUtilities.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Impl.h"
#include "support/settings/KelvraSettingReader.h"
#include "tools/kelvra_trace.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

// Used both to load the shared text in SetLocale and to recognise the truncation warning in
// PostWarning, so the two uses must keep the same key.
const kelvra_wstring TRUNCATION_KEY("StrRightTruncWarn");
const char* const DEFAULT_LOCALE = "en-US";

// Field ids of the record fields, as the ODBC headers number them.
static_assert(SQL_DIAG_CURSOR_ROW_COUNT == -1249, "SQL_DIAG_CURSOR_ROW_COUNT");
static_assert(SQL_DIAG_ROW_NUMBER == -1248, "SQL_DIAG_ROW_NUMBER");
static_assert(SQL_DIAG_COLUMN_NUMBER == -1247, "SQL_DIAG_COLUMN_NUMBER");

// Callers name T explicitly, because the number of bytes written has to be the size of the ODBC
// type the application's buffer was declared with, not that of the field it comes from. The copy
// is bytewise, so value need not be aligned. A null value writes nothing.
template <typename T>
void WriteNumber(void* value, T number)
{
    if (value != nullptr)
    {
        std::memcpy(value, &number, sizeof(number));
    }
}

// The text of an exception whose message cannot be loaded: its key or text
// as it stands, so that the record still says something.
kelvra_wstring FallbackText(const ErrorException& exception)
{
    // Runs inside PostError's catch block: an exception escaping from here would leave PostError
    // before the record is added, so a fixed text is the last resort.
    try
    {
        return exception.ToString();
    }
    catch (...)
    {
        return kelvra_wstring("Unknown error.");
    }
}

} // namespace

DiagManager::DiagManager(const SharedPtr<IMessageSource>& source, const kelvra_wstring& serverName,
                         const kelvra_wstring& connectionName) :
    m_serverName(serverName),
    m_connectionName(connectionName),
    m_truncationText(""),
    m_truncationSqlState(DIAG_STR_RIGHT_TRUNC_WARNING),
    m_messageSource(source),
    m_truncationNativeCode(-1),
    m_hasError(false),
    m_hasWarning(false),
    m_isSorted(false),
    m_odbcVersion(SQL_OV_ODBC3_80)
{
    std::string locale = KelvraSettingReader::GetDriverLocale();
    // SetLocale uses the lock, the pool and the message source, so it runs in the body, once the
    // members are built. It also loads the truncation text, and may therefore leave a warning in a
    // new manager.
    SetLocale(locale.empty() ? std::string(DEFAULT_LOCALE) : locale);
}

DiagManager::~DiagManager()
{
    Clear();
}

void DiagManager::ClearPosted()
{
    CriticalSectionLock lock(m_lock);
    // Clear tested the flags without the lock, so another thread may have emptied the area since;
    // the test is repeated now that nothing can change.
    if (!m_hasError && !m_hasWarning)
    {
        return;
    }
    // The record objects survive in the pool for the next posts. m_isSorted needs no reset here,
    // because adding a record sets it to false.
    m_pool.Release(m_records);
    m_header.Reset();
    m_hasError = false;
    m_hasWarning = false;
}

bool DiagManager::HasError()
{
    return m_hasError.load();
}

int16_t DiagManager::GetNumberOfRecords()
{
    CriticalSectionLock lock(m_lock);
    // Clamped because the count is returned in 16 bits: 40000 records report 32767, where a bare
    // cast would give -25536. SQL_DIAG_NUMBER in GetField returns the count in a wider type.
    return static_cast<int16_t>(std::min<size_t>(m_records.size(), INT16_MAX));
}

DiagHeader DiagManager::GetHeader()
{
    CriticalSectionLock lock(m_lock);
    return m_header;
}

size_t DiagManager::GetAllocatedRecordCount()
{
    CriticalSectionLock lock(m_lock);
    return m_pool.GetAllocatedCount();
}

std::string DiagManager::GetLocale()
{
    CriticalSectionLock lock(m_lock);
    return m_locale;
}

void DiagManager::SetLocale(const std::string& locale)
{
    CriticalSectionLock lock(m_lock);
    m_locale = locale;
    kelvra_wstring text("");
    // -1 stands for a message that was not found. It stays so when there is no message source, in
    // which case the bare key becomes the shared text and the warning below is posted as well.
    int32_t nativeCode = -1;
    if (m_messageSource.IsNull())
    {
        text = TRUNCATION_KEY;
    }
    else
    {
        m_messageSource->LoadMessage(m_locale, TRUNCATION_KEY, ODBC_ERROR, text, nativeCode);
    }
    // Truncation records refer to this member rather than holding a copy, so its lifetime has to
    // cover theirs.
    m_truncationText = text;
    m_truncationNativeCode = nativeCode;
    if (nativeCode == -1)
    {
        // Truncation warnings would report a text that explains a missing message:
        // say so once, where the locale is set.
        DoPostWarning(DIAG_GENERAL_WARNING, SQLState(DIAG_GENERAL_WARNING), -1, &text, -1, -1, true);
    }
}

void DiagManager::SetODBCVersion(uint32_t version)
{
    // Checked before anything is stored, so a rejected version leaves the old one in force.
    // Records already posted keep the SQLSTATE chosen at the time; a new version affects later
    // posts.
    if (version != SQL_OV_ODBC2 && version != SQL_OV_ODBC3 && version != SQL_OV_ODBC3_80)
    {
        throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
    }
    CriticalSectionLock lock(m_lock);
    m_odbcVersion = version;
}

uint32_t DiagManager::GetODBCVersion()
{
    CriticalSectionLock lock(m_lock);
    return m_odbcVersion;
}

bool DiagManager::IsAtLeastODBCVersion(uint32_t version)
{
    CriticalSectionLock lock(m_lock);
    // Spelled out per version instead of compared as numbers, so that an unknown version answers
    // false. With 3.80 set, asking for 3 gives true; with 3 set, asking for 3.80 gives false.
    switch (version)
    {
    case SQL_OV_ODBC3_80:
        return m_odbcVersion == SQL_OV_ODBC3_80;
    case SQL_OV_ODBC3:
        return m_odbcVersion == SQL_OV_ODBC3 || m_odbcVersion == SQL_OV_ODBC3_80;
    case SQL_OV_ODBC2:
        return m_odbcVersion == SQL_OV_ODBC2 || m_odbcVersion == SQL_OV_ODBC3 ||
               m_odbcVersion == SQL_OV_ODBC3_80;
    default:
        return false;
    }
}

bool DiagManager::HasRecordWithODBC3xState(const SQLState& state)
{
    CriticalSectionLock lock(m_lock);
    // Records store the SQLSTATE as chosen for the application's version, so the wanted state must
    // go through the same mapping before it can match.
    const SQLState wanted = m_odbcVersion == SQL_OV_ODBC2 ? StateUtilities::ConvertODBC3xTo2xState(state) : state;
    for (const DiagRecord* record : m_records)
    {
        if (record->GetSqlState() == wanted)
        {
            return true;
        }
    }
    return false;
}

// Depends on the order of the DiagState enumerators: error states run from DIAG_WRONG_NUM_PARAMS
// up to, but not including, DIAG_STATE_COUNT. A state outside that range, such as a warning state
// passed to an error post, becomes the general error.
DiagState DiagManager::BoundErrorState(DiagState state)
{
    return state >= DIAG_WRONG_NUM_PARAMS && state < DIAG_STATE_COUNT ? state : DIAG_GENERAL_ERROR;
}

// The warning counterpart of BoundErrorState, with both ends included. An enumerator added outside
// this range is turned into the general warning when posted as a warning.
DiagState DiagManager::BoundWarningState(DiagState state)
{
    return state >= DIAG_GENERAL_WARNING && state <= DIAG_INVALID_KEYWORD ? state : DIAG_GENERAL_WARNING;
}

SQLState DiagManager::ChooseSqlState(DiagState state) const
{
    const SQLState odbc3 = StateUtilities::GetODBC3xState(state);
    return m_odbcVersion == SQL_OV_ODBC2 ? StateUtilities::ConvertODBC3xTo2xState(odbc3) : odbc3;
}

DiagRecord* DiagManager::DiagRecordPool::Acquire(std::vector<DiagRecord*>& records)
{
    DiagRecord* record = nullptr;
    if (!m_free.empty())
    {
        // Taken from the back, so the record released last is reused first and nothing is shifted.
        // It still holds the contents of its earlier use until the caller runs InitializeRecord.
        record = m_free.back();
        m_free.pop_back();
    }
    else
    {
        // m_all keeps ownership for the manager's lifetime; the free list and the current list
        // hold plain pointers. Growth of m_all moves the unique_ptrs but not the records, so those
        // pointers stay valid.
        m_all.emplace_back(new DiagRecord());
        record = m_all.back().get();
    }
    records.push_back(record);
    return record;
}

void DiagManager::DiagRecordPool::Release(std::vector<DiagRecord*>& records)
{
    // The pointers must be copied to the free list before the clear, or the records would stay
    // owned but never be handed out again.
    m_free.insert(m_free.end(), records.begin(), records.end());
    records.clear();
}

// The caller holds the lock. The text is copied into the record, since callers pass locals and
// arguments that end with the call.
void DiagManager::AddErrorRecord(DiagState state, const SQLState& sqlState, int32_t nativeCode,
                                 const kelvra_wstring& text, int64_t row, int32_t column)
{
    m_pool.Acquire(m_records)->InitializeRecord(row, column, state, sqlState, nativeCode, &text, true);
    // A record added after a read goes to the end of a sorted list, so the order has to be worked
    // out again before the next read.
    m_isSorted = false;
    m_hasError = true;
}

// The overloads that take a key build an ErrorException and end here, so locale lookup, fallback
// and state choice for keyed errors live in this one place.
void DiagManager::PostError(ErrorException& exception)
{
    CriticalSectionLock lock(m_lock);
    // Bounded before the SQLSTATE is derived from it, so that the record's state and its SQLSTATE
    // agree.
    const DiagState state = BoundErrorState(exception.GetStateKey());
    kelvra_wstring text("");
    int32_t nativeCode = -1;
    try
    {
        text = exception.GetMessageText(m_messageSource, m_locale);
        nativeCode = exception.GetNativeErrorCode(m_messageSource, m_locale);
    }
    catch (...)
    {
        // An error must never go unreported because its text could not be made.
        text = FallbackText(exception);
        // The text may have loaded before the code lookup failed, so both are replaced together
        // and the record never pairs a text with a code that could not be read.
        nativeCode = -1;
    }
    // A custom SQLSTATE is reported exactly as the thrower gave it, without mapping to ODBC 2. As
    // it has no DiagState of its own, the record is filed under the general error.
    const SQLState sqlState = exception.HasCustomState() ? exception.GetCustomState() : ChooseSqlState(state);
    AddErrorRecord(exception.HasCustomState() ? DIAG_GENERAL_ERROR : state, sqlState, nativeCode, text,
                   exception.GetRowNumber(), exception.GetColumnNumber());
}

void DiagManager::PostError(DiagState state, int32_t componentId, const kelvra_wstring& messageKey,
                            const std::vector<kelvra_wstring>& messageParams, int64_t row, int32_t column)
{
    ErrorException exception(state, componentId, messageKey, messageParams, row, column);
    PostError(exception);
}

void DiagManager::PostError(DiagState state, int32_t componentId, const kelvra_wstring& messageKey, int64_t row,
                            int32_t column)
{
    ErrorException exception(state, componentId, messageKey, row, column);
    PostError(exception);
}

void DiagManager::PostError(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                            const std::vector<kelvra_wstring>& messageParams, int64_t row, int32_t column)
{
    ErrorException exception(state, componentId, messageKey, messageParams, row, column);
    PostError(exception);
}

void DiagManager::PostError(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                            int64_t row, int32_t column)
{
    ErrorException exception(state, componentId, messageKey, row, column);
    PostError(exception);
}

// Text and native code arrive ready, so the message source is not consulted. The overload that
// takes an SQLState stores it unmapped and files the record as a general error.
void DiagManager::PostPreformattedError(DiagState state, int32_t nativeCode, const kelvra_wstring& text,
                                        int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    const DiagState bounded = BoundErrorState(state);
    AddErrorRecord(bounded, ChooseSqlState(bounded), nativeCode, text, row, column);
}

void DiagManager::PostPreformattedError(const SQLState& state, int32_t nativeCode, const kelvra_wstring& text,
                                        int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    AddErrorRecord(DIAG_GENERAL_ERROR, state, nativeCode, text, row, column);
}

// Last step of every warning post. With copyText false the record refers to the caller's string,
// which must outlive it: m_truncationText qualifies, a local does not. Only the record's state is
// bounded here; sqlState goes in as the caller chose it.
void DiagManager::DoPostWarning(DiagState state, const SQLState& sqlState, int32_t nativeCode,
                                const kelvra_wstring* text, int64_t row, int32_t column, bool copyText)
{
    m_pool.Acquire(m_records)->InitializeRecord(row, column, BoundWarningState(state), sqlState, nativeCode, text, copyText);
    m_isSorted = false;
    m_hasWarning = true;
}

// The caller holds the lock. A null messageParams selects the LoadMessage overload without
// parameters. No failure to load the message leaves this method: the warning is then posted with
// its key as text and -1 as native code.
void DiagManager::PostKeyedWarning(DiagState state, const SQLState& sqlState, int32_t componentId,
                                   const kelvra_wstring& messageKey, const std::vector<kelvra_wstring>* messageParams,
                                   int64_t row, int32_t column)
{
    kelvra_wstring text("");
    int32_t nativeCode = -1;
    try
    {
        if (m_messageSource.IsNull())
        {
            text = messageKey;
        }
        else if (messageParams != nullptr)
        {
            m_messageSource->LoadMessage(m_locale, messageKey, componentId, *messageParams, text, nativeCode);
        }
        else
        {
            m_messageSource->LoadMessage(m_locale, messageKey, componentId, text, nativeCode);
        }
    }
    catch (...)
    {
        // LoadMessage may have changed text before it threw, so both outputs are set afresh.
        text = messageKey;
        nativeCode = -1;
    }
    DoPostWarning(state, sqlState, nativeCode, &text, row, column, true);
}

void DiagManager::PostWarning(DiagState state, int32_t componentId, const kelvra_wstring& messageKey, int64_t row,
                              int32_t column)
{
    CriticalSectionLock lock(m_lock);
    PostKeyedWarning(state, ChooseSqlState(state), componentId, messageKey, nullptr, row, column);
}

void DiagManager::PostWarning(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                              int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    PostKeyedWarning(DIAG_GENERAL_WARNING, state, componentId, messageKey, nullptr, row, column);
}

void DiagManager::PostWarning(DiagState state, int32_t componentId, const kelvra_wstring& messageKey,
                              const std::vector<kelvra_wstring>& messageParams, int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    // Both parts are compared, because another component may use the same key for its own message.
    // On this path messageParams is ignored and nothing is loaded, which keeps the warning cheap
    // while rows are fetched.
    if (componentId == ODBC_ERROR && messageKey == TRUNCATION_KEY)
    {
        DoPostWarning(state, StateUtilities::GetODBC3xState(state), m_truncationNativeCode, &m_truncationText, row,
                      column, false);
        return;
    }
    PostKeyedWarning(state, ChooseSqlState(state), componentId, messageKey, &messageParams, row, column);
}

void DiagManager::PostWarning(const SQLState& state, int32_t componentId, const kelvra_wstring& messageKey,
                              const std::vector<kelvra_wstring>& messageParams, int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    PostKeyedWarning(DIAG_GENERAL_WARNING, state, componentId, messageKey, &messageParams, row, column);
}

void DiagManager::PostPreformattedWarning(DiagState state, int32_t nativeCode, const kelvra_wstring& text,
                                          int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    DoPostWarning(state, ChooseSqlState(state), nativeCode, &text, row, column, true);
}

void DiagManager::PostPreformattedWarning(const SQLState& state, int32_t nativeCode, const kelvra_wstring& text,
                                          int64_t row, int32_t column)
{
    CriticalSectionLock lock(m_lock);
    DoPostWarning(DIAG_GENERAL_WARNING, state, nativeCode, &text, row, column, true);
}

void DiagManager::PostWarning(ErrorException& exception, DiagState state)
{
    CriticalSectionLock lock(m_lock);
    // A preformatted exception carries its final text, which must not be looked up as a key.
    // Otherwise the key and parameters are resolved by the PostWarning overload, which can also
    // take the shared truncation text.
    if (exception.HasPreformattedMessage())
    {
        kelvra_wstring text("");
        exception.GetMessageKeyOrText(text);
        PostPreformattedWarning(state, exception.GetNativeErrorCode(m_messageSource, m_locale), text, -1, -1);
        return;
    }
    PostWarning(state, exception.GetComponentId(), exception.GetMessageKeyOrText(), exception.GetMessageParams(), -1,
                -1);
}

void DiagManager::PostWarning(ErrorException& exception, const SQLState& state)
{
    CriticalSectionLock lock(m_lock);
    if (exception.HasPreformattedMessage())
    {
        kelvra_wstring text("");
        exception.GetMessageKeyOrText(text);
        PostPreformattedWarning(state, exception.GetNativeErrorCode(m_messageSource, m_locale), text, -1, -1);
        return;
    }
    PostWarning(state, exception.GetComponentId(), exception.GetMessageKeyOrText(), exception.GetMessageParams(), -1,
                -1);
}

void DiagManager::PostDataWarningOrError(DataWarningOrError& outcome)
{
    // PostError takes the lock itself and reads row and column from the exception, so an error
    // needs nothing more here.
    if (outcome.IsError())
    {
        PostError(outcome);
        return;
    }
    CriticalSectionLock lock(m_lock);
    const DiagState state = outcome.GetStateKey();
    // Without parameters the outcome goes through the overload that passes none to LoadMessage;
    // with them it goes through the overload that also recognises the truncation key.
    if (outcome.HasMessageParams())
    {
        PostWarning(state, outcome.GetComponentId(), outcome.GetMessageKeyOrText(), outcome.GetMessageParams(),
                    outcome.GetRowNumber(), outcome.GetColumnNumber());
    }
    else
    {
        PostWarning(state, outcome.GetComponentId(), outcome.GetMessageKeyOrText(), outcome.GetRowNumber(),
                    outcome.GetColumnNumber());
    }
}

void DiagManager::PostTruncationWarnings(const CellCoordinate* cells, size_t count)
{
    if (count == 0 || cells == nullptr)
    {
        return;
    }
    // Held across the whole batch, so the records of one row set stay together in posting order
    // and a reader on another thread sees all of them or none.
    CriticalSectionLock lock(m_lock);
    for (size_t i = 0; i < count; ++i)
    {
        DoPostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, m_truncationSqlState, m_truncationNativeCode, &m_truncationText,
                      cells[i].m_row, cells[i].m_column, false);
    }
}

// Fills the header from the result. Of the two counts, the one that does not fit the kind of
// result is set to -1: a row count of 5 gives m_rowCount 5 and m_cursorRowCount -1, while a result
// set of 5 rows gives the reverse.
void DiagManager::OnNewResult(DSI::IResult& result)
{
    CriticalSectionLock lock(m_lock);
    const DSI::ExecutedSQLInfo& info = result.GetExecutedSQLInfo();
    m_header.m_dynamicFunction = info.GetDescription();
    m_header.m_dynamicFunctionCode = info.GetCode();

    // -1 means the count is not known, and stays when the result reports none.
    int64_t count = -1;
    uint64_t reported = 0;
    if (result.GetRowCount(reported))
    {
        // The top bit marks counts from 9223372036854775808 up, which would turn negative in the
        // signed header field. They are reported as unknown, and the original number goes to the
        // trace only.
        if ((reported >> 63) != 0)
        {
            if (kelvra_trace_mode)
            {
                Impl::Trace(4, __func__, __FILE__, __LINE__, "Rowcount truncated, originally %llu",
                            static_cast<unsigned long long>(reported));
            }
        }
        else
        {
            count = static_cast<int64_t>(reported);
        }
    }
    // A result of another kind is treated as having no count: a driver fault
    // must not take down the application.
    if (result.GetResultType() == DSI::DSI_RESULT_SET)
    {
        m_header.m_cursorRowCount = count;
        m_header.m_rowCount = -1;
    }
    else if (result.GetResultType() == DSI::DSI_ROW_COUNT)
    {
        m_header.m_rowCount = count;
        m_header.m_cursorRowCount = -1;
    }
    else
    {
        m_header.m_rowCount = -1;
        m_header.m_cursorRowCount = -1;
        // Posted after both counts are set, so the header is already consistent when the error
        // appears. The lock is taken a second time inside PostError.
        PostError(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InvalidStmtResultType"), -1, -1);
    }
}

void DiagManager::OnNoResult()
{
    CriticalSectionLock lock(m_lock);
    m_header.Reset();
}

// The caller holds the lock. Sorting waits for the first read of a record field, so a fetch that
// posts thousands of warnings pays for one sort, not one per post.
void DiagManager::SortRecords()
{
    if (m_isSorted || m_records.size() < 2)
    {
        return;
    }
    // Ranks are refreshed in a pass of their own, so that they do not change while the sort
    // compares records.
    for (DiagRecord* record : m_records)
    {
        record->UpdateRank();
    }
    // The sort must be stable: records that compare equal keep their order in the list, which for
    // new records is the order of posting.
    std::stable_sort(m_records.begin(), m_records.end(), DiagRecord::RecordCompare);
    m_isSorted = true;
}

// Has to list the same identifiers as the first switch in GetField. One missing here would make
// SQLGetDiagFieldW demand a record for a field that needs none, and fail when the area is empty.
bool DiagManager::IsHeaderField(int16_t identifier)
{
    switch (identifier)
    {
    case SQL_DIAG_NUMBER:
    case SQL_DIAG_ROW_COUNT:
    case SQL_DIAG_CURSOR_ROW_COUNT:
    case SQL_DIAG_DYNAMIC_FUNCTION:
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
        return true;
    default:
        return false;
    }
}

void DiagManager::GetStringField(const kelvra_wstring& text, int16_t bufferLength, bool lengthInBytes, void* value,
                                 bool& truncated, int16_t* stringLength)
{
    // Negative lengths are how an application describes a binary or fixed-size buffer, which does
    // not suit text. SQL_NTS is the one negative value let through.
    if (bufferLength < 0 && bufferLength != SQL_NTS)
    {
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("NoBinaryDiagFields"), -1, -1);
    }
    KelvraWStringHelper::ExtractWStringForODBCReturnValue(text, !lengthInBytes, value, static_cast<short>(bufferLength),
                                                          stringLength, nullptr, &truncated);
}

// Common reader behind both exported calls. Header fields are answered first and ignore recNumber;
// other fields sort the list and then need a valid record. Numeric fields use neither bufferLength
// nor stringLength. Failures are thrown as ErrorException, which the callers turn into SQL_ERROR.
void DiagManager::GetField(int16_t recNumber, int16_t identifier, int16_t bufferLength, bool lengthInBytes,
                           void* value, bool& truncated, int16_t* stringLength)
{
    truncated = false;
    CriticalSectionLock lock(m_lock);
    switch (identifier)
    {
    case SQL_DIAG_NUMBER:
        WriteNumber<SQLINTEGER>(value, static_cast<SQLINTEGER>(m_records.size()));
        return;
    case SQL_DIAG_ROW_COUNT:
        WriteNumber<SQLLEN>(value, m_header.m_rowCount);
        return;
    case SQL_DIAG_CURSOR_ROW_COUNT:
        WriteNumber<SQLLEN>(value, m_header.m_cursorRowCount);
        return;
    case SQL_DIAG_DYNAMIC_FUNCTION:
        if (value != nullptr)
        {
            GetStringField(m_header.m_dynamicFunction.IsNull() ? kelvra_wstring("") : m_header.m_dynamicFunction,
                           bufferLength, lengthInBytes, value, truncated, stringLength);
        }
        return;
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
        WriteNumber<SQLINTEGER>(value, m_header.m_dynamicFunctionCode);
        return;
    default:
        break;
    }

    SortRecords();
    // Record numbers start at 1, so with 3 records 1 to 3 are valid and map to indexes 0 to 2. The
    // check protects the index below even though both callers test the range first.
    if (recNumber < 1 || static_cast<size_t>(recNumber) > m_records.size())
    {
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InvalidDiagIdent"),
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt16ToWString(identifier)), -1,
                             -1);
    }
    const DiagRecord& record = *m_records[recNumber - 1];
    switch (identifier)
    {
    case SQL_DIAG_SQLSTATE:
        GetStringField(kelvra_wstring(record.GetSqlState().c_str()), bufferLength, lengthInBytes, value, truncated,
                       stringLength);
        return;
    case SQL_DIAG_NATIVE:
        WriteNumber<SQLINTEGER>(value, record.GetNativeErrorCode());
        return;
    case SQL_DIAG_MESSAGE_TEXT:
        GetStringField(record.GetText(), bufferLength, lengthInBytes, value, truncated, stringLength);
        return;
    case SQL_DIAG_CLASS_ORIGIN:
        // The class origin is derived from the SQLSTATE stored in the record, whereas the subclass
        // origin below is derived from its DiagState.
        GetStringField(kelvra_wstring(StateUtilities::GetClassOrigin(record.GetSqlState())), bufferLength,
                       lengthInBytes, value, truncated, stringLength);
        return;
    case SQL_DIAG_SUBCLASS_ORIGIN:
        GetStringField(kelvra_wstring(StateUtilities::GetSubclassOrigin(record.GetState())), bufferLength,
                       lengthInBytes, value, truncated, stringLength);
        return;
    case SQL_DIAG_CONNECTION_NAME:
        GetStringField(m_connectionName, bufferLength, lengthInBytes, value, truncated, stringLength);
        return;
    case SQL_DIAG_SERVER_NAME:
        GetStringField(m_serverName, bufferLength, lengthInBytes, value, truncated, stringLength);
        return;
    case SQL_DIAG_ROW_NUMBER:
        WriteNumber<SQLLEN>(value, record.GetRowNumber());
        return;
    case SQL_DIAG_COLUMN_NUMBER:
        WriteNumber<SQLINTEGER>(value, record.GetColumnNumber());
        return;
    default:
        throw ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("InvalidDiagIdent"),
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt16ToWString(identifier)), -1,
                             -1);
    }
}

int16_t DiagManager::SQLGetDiagFieldW(int16_t recNumber, int16_t identifier, void* value, int16_t bufferLength,
                                      int16_t* stringLength)
{
    // Taken here as well as in GetField, so that no other thread can clear the records between the
    // range check and the read.
    CriticalSectionLock lock(m_lock);
    if (!IsHeaderField(identifier))
    {
        // A number below 1 is a caller's mistake, while one past the end is the normal way for an
        // application to learn that it has read all records. For that reason the two return
        // different codes.
        if (recNumber <= 0)
        {
            return SQL_ERROR;
        }
        if (static_cast<size_t>(recNumber) > m_records.size())
        {
            return SQL_NO_DATA;
        }
    }
    try
    {
        bool truncated = false;
        GetField(recNumber, identifier, bufferLength, true, value, truncated, stringLength);
        return truncated ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
    }
    catch (const ErrorException&)
    {
        return SQL_ERROR;
    }
}

int16_t DiagManager::SQLGetDiagRecW(int16_t recNumber, void* sqlState, int32_t* nativeError, void* messageText,
                                    int16_t bufferLength, int16_t* textLength)
{
    CriticalSectionLock lock(m_lock);
    // Every field read here belongs to a record, so the range check has no exception for header
    // fields as in SQLGetDiagFieldW.
    if (recNumber <= 0)
    {
        return SQL_ERROR;
    }
    if (static_cast<size_t>(recNumber) > m_records.size())
    {
        return SQL_NO_DATA;
    }
    try
    {
        bool truncated = false;
        if (nativeError != nullptr)
        {
            GetField(recNumber, SQL_DIAG_NATIVE, 0, false, nativeError, truncated, nullptr);
        }
        if (sqlState != nullptr)
        {
            // Five characters of SQLSTATE and the terminator, counted in characters because
            // lengthInBytes is false.
            GetField(recNumber, SQL_DIAG_SQLSTATE, 6, false, sqlState, truncated, nullptr);
        }
        // A null messageText with a textLength is still a valid request, for the length alone.
        // Only the message can turn the result into SQL_SUCCESS_WITH_INFO, since GetField resets
        // truncated on each call.
        if (messageText != nullptr || textLength != nullptr)
        {
            GetField(recNumber, SQL_DIAG_MESSAGE_TEXT, bufferLength, false, messageText, truncated, textLength);
            if (truncated)
            {
                return SQL_SUCCESS_WITH_INFO;
            }
        }
        return SQL_SUCCESS;
    }
    catch (const ErrorException&)
    {
        // Outputs written before the failure stay written: with a bufferLength of -1 and a message
        // buffer, the native code and SQLSTATE are already filled in when GetStringField throws.
        return SQL_ERROR;
    }
}

} // namespace ODBC
} // namespace Kelvra
