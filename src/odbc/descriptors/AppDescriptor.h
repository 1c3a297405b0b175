#ifndef KELVRA_ODBC_DESCRIPTORS_APPDESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_APPDESCRIPTOR_H

#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/descriptors/Descriptor.h"
#include "support/platform/AutoVector.h"

#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// An application descriptor: the ARD (bound result columns) or the APD (bound
/// parameters), one record per column or parameter number. Records come into
/// being when a field of them is first written; SQL_DESC_COUNT follows the
/// highest record written. Reads of a record that was never written are
/// answered by a default record.
///
/// Every operation holds the descriptor's lock (recursive).
class AppDescriptor : public Descriptor
{
public:
    /// bookmarkRecordAllowed: the ARD and explicit descriptors keep a record 0
    /// (the bookmark record); the APD refuses record 0.
    AppDescriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
                  Support::ILogger* log, bool bookmarkRecordAllowed, Connection& connection, int16_t allocationType);
    ~AppDescriptor() override;

    void GetField(Support::IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                  int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters) override;
    void SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength) override;
    bool DynamicHasRecord(uint16_t recNumber) override;
    /// Destroys the record; dropping the last one lowers SQL_DESC_COUNT to the
    /// highest record left.
    void DropRecord(uint16_t recNumber) override;
    void SetDescField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength) override;
    void CopyDesc(Descriptor& source) override;
    void GetRecord(Support::IWarningListener* listener, uint16_t recNumber, void* name, int16_t bufferLength,
                   int16_t* stringLength, int16_t* type, int16_t* subType, SQLLEN* length, int16_t* precision,
                   int16_t* scale, int16_t* nullable) override;
    void SetRecord(uint16_t recNumber, int16_t type, int16_t subType, SQLLEN length, int16_t precision,
                   int16_t scale, void* data, SQLLEN* stringLength, SQLLEN* indicator) override;
    void RejectReadOnlyField(int16_t field) override;
    bool IsSupportedHeaderField(int16_t field) override;

    /// The record, made when missing (SQL_DESC_COUNT grows to it).
    AppDescriptorRecord& FindOrCreateRecord(uint16_t recNumber);
    /// The record, or the default record for an entry never written;
    /// NoDataException "InvalidDescIndex" beyond the last entry.
    const AppDescriptorRecord& GetRecordOrDefault(uint16_t recNumber);
    /// Null when the record does not exist.
    AppDescriptorRecord* GetRecord(uint16_t recNumber);
    /// 07002 "DescRecNotSeq" unless records 1 to count all exist.
    void CheckSequentialRecords(uint16_t count);

    /// The next parameter whose length marks data at execution, searching the
    /// bound parameter array row by row (rows the operation array ignores are
    /// skipped and not counted as processed). first restarts the search at row
    /// 1; otherwise it goes on after the previous hit, which the three outputs
    /// hold on entry (the descriptor keeps no place of its own: statements
    /// sharing it search at once). The record found is left positioned on its
    /// row.
    bool FindNextNeedDataAtExecParamValue(bool first, uint16_t& paramNumber, uint64_t& rowNumber,
                                          uint64_t& processedRowNumber);

    /// A stamp of the bindings as they are now: it changes whenever a record,
    /// or the count of records, may have changed. Every statement that reads
    /// the descriptor compares it with the stamp it last saw, so no reader
    /// hides a change from another. Stamps are unique in the process: a new
    /// descriptor never carries one that a reader saw on another.
    uint64_t GetBoundColumnsVersion();
    /// Gives the bindings a new stamp.
    void SetModifiedBoundColumns();
    /// The value SQL_DESC_BIND_OFFSET_PTR points to (0 when it is null), taken
    /// now and used for the fetch or execution that follows; returns it.
    int64_t CaptureBindOffset();
    bool IsBookmarkRecordAllowed() const { return m_bookmarkRecordAllowed; }
    /// Points the record's length, indicator and value at 1-based row `row` of
    /// the bound arrays, by the bind type and the bind offset in effect.
    void PositionRecord(AppDescriptorRecord& record, uint64_t row);

protected:
    int GetLockRank() const override { return 1; }

private:
    void ResizeRecords(uint16_t count);

    Support::AutoVector<AppDescriptorRecord> m_records;
    AppDescriptorRecord m_defaultRecord;
    const bool m_bookmarkRecordAllowed;
    int64_t m_bindOffsetInEffect;
    uint64_t m_boundColumnsVersion;
};

} // namespace ODBC
} // namespace Kelvra

#endif
