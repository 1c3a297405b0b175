#ifndef KELVRA_ODBC_CURSOR_FORWARDONLYCURSOR_H
#define KELVRA_ODBC_CURSOR_FORWARDONLYCURSOR_H

#include "odbc/cursor/Cursor.h"
#include "odbc/diagnostics/DiagManager.h"

#include <array>
#include <memory>
#include <vector>

namespace Kelvra {
namespace ODBC {

class AppDescriptorRecord;
class FixedWidthCellConverter;
class OutputDataMultipartConverter;
class SqlToCBulkConverterWrapper;

/// The forward-only cursor. Each bound column keeps one converter, made when
/// the bindings change and reused for every row: a multipart converter for
/// character and binary data into character or binary buffers, a fixed-width
/// cell converter for everything else. Truncated cells are reported in batches.
class ForwardOnlyCursor : public Cursor
{
public:
    /// Sets the result's cursor type to forward only and reads the maximum
    /// number of rows from the DSI statement (0: no limit).
    ForwardOnlyCursor(DSI::IStatement* dsiStatement, DSI::IConnection& connection, DSI::IResult* result,
                      DiagManager* diagMgr, Support::ILogger* log, bool bookmarks, bool restrictedGetData);
    ~ForwardOnlyCursor() override;

    int16_t FetchRowset(int16_t orientation, int64_t offset, uint64_t rowsetSize, AppDescriptor* ard,
                        uint16_t* rowStatus, uint64_t* rowsFetched) override;
    uint64_t GetCurrentRow() override;
    /// Past the end, at the row limit, or past as many rows as the result
    /// says it holds.
    bool IsAtKnownEnd() override;
    void GetData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator,
                 bool targetUnchanged = false) override;
    bool GetSettledData(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator) override;
    /// Only on a row set of one, with no column bound, no row limit and no
    /// bulk fetch active, the bindings unchanged since the last fetch.
    bool FetchNextSingleRow(AppDescriptor* ard, uint16_t* rowStatus, uint64_t* rowsFetched,
                            int16_t& returnCode) override;

private:
    static const size_t TRUNCATION_BATCH = 100;

    void CheckBoundColumns(AppDescriptor* ard);
    /// SQL_ATTR_RETRIEVE_DATA is on: a fetch writes the bound buffers.
    bool IsRetrievingData() const;
    /// Which columns SQLGetData may read, from the current bindings.
    void ComputeGetDataAllowed();
    /// Makes one bulk processor per bound column; false when the result or the
    /// connection's converters cannot serve the bindings.
    bool BuildBulkProcessors();
    void StopBulk();
    void CheckForIllegalConversion(int16_t sqlType, int16_t cType, uint16_t column);
    /// The bulk path; false when the row path must do the fetch.
    bool FetchBulk(int64_t offset, uint64_t rowsetSize, uint16_t* rowStatus, uint64_t* rowsFetched,
                   int16_t& returnCode);
    /// Converts the current row into every bound column; returns the row status.
    uint16_t FetchRow(uint64_t row);
    void CheckForGetDataErrors(uint16_t column);
    void OnTruncation(uint64_t row, uint16_t column);
    void FlushTruncationWarnings();
    /// Gives every column the converter its binding needs.
    void RefreshConverters();
    /// The C type a multipart conversion works with (SQL_C_DEFAULT resolved).
    int16_t GetEffectiveCType(uint16_t column, int16_t cType) const;
    bool NeedsMultipartConverter(uint16_t column, int16_t cType) const;
    std::unique_ptr<OutputDataMultipartConverter> MakeMultipartConverter(uint16_t column, bool boundMode);
    /// SQLGetData's first read of a character cell into SQL_C_CHAR when the
    /// result writes the whole text and its terminator straight into the
    /// buffer, as the plain copy would; false, with nothing done, otherwise.
    bool GetWholeText(uint16_t column, Support::SqlCData* target, int64_t* lengthOrIndicator);
    /// Continues or starts the column's multipart value for SQLGetData; true
    /// when GetWholeText served it.
    bool GetMultipartData(uint16_t column, int16_t cType, Support::SqlCData* target, int64_t* lengthOrIndicator);
    /// Forgets every column's settled read: the bindings, and with them the
    /// columns SQLGetData may read and the converters, change.
    void ForgetSettledReads();

    /// The road SQLGetData's last read of an unbound column took into its
    /// target, when the cell went straight into the buffer: the next row's
    /// read into the same target goes the same way (GetSettledData).
    struct SettledRead
    {
        enum Road : uint8_t
        {
            NONE,
            /// The fixed-width converter's direct road: the cell as the C value.
            VALUE,
            /// The fixed-width converter's text road: the target's state is set as by the converter.
            FIXED_TEXT,
            /// GetWholeText: only the length is stored.
            WHOLE_TEXT
        };
        const Support::SqlCData* m_target;
        Road m_road;
    };

    std::vector<AppDescriptorRecord*> m_boundRecords;
    std::vector<Support::SqlCData*> m_cDatas;
    std::array<DiagManager::CellCoordinate, TRUNCATION_BATCH> m_truncatedCells;
    size_t m_truncatedCount;
    std::vector<std::unique_ptr<OutputDataMultipartConverter>> m_multipartConverters;
    std::vector<std::unique_ptr<FixedWidthCellConverter>> m_fixedWidthConverters;
    /// Per column: 0 not yet known, 1 when GetWholeText may serve it, 2 never.
    std::vector<uint8_t> m_wholeText;
    /// Per column (index = column number).
    std::vector<SettledRead> m_settledReads;
    std::vector<std::unique_ptr<SqlToCBulkConverterWrapper>> m_bulkProcessors;
    AppDescriptor* m_ard;
    /// The stamp of m_ard's bindings when this cursor last checked them (0:
    /// never); a stamp no longer current means they must be checked again.
    uint64_t m_boundColumnsVersion;
    uint64_t m_rowCounter;
    uint64_t m_maxRows;
    uint64_t m_lastRowsetSize;
    uint16_t m_lastGetDataColumn;
    bool m_isDataAvailable;
    /// The result found no next row: a later move finds none either.
    bool m_resultExhausted;
    bool m_isGetDataInProgress;
    bool m_isBulkActive;
    /// The bulk path failed for the current bindings: not tried until they change.
    bool m_isBulkUnusable;
    bool m_bindingsChanged;
};

} // namespace ODBC
} // namespace Kelvra

#endif
