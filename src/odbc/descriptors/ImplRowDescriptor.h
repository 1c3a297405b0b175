#ifndef KELVRA_ODBC_DESCRIPTORS_IMPLROWDESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_IMPLROWDESCRIPTOR_H

#include "odbc/descriptors/Descriptor.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {
class IColumn;
class IColumns;
} // namespace DSI

namespace ODBC {

/// The implementation row descriptor of a statement: it keeps no records, only
/// the current result's columns, and computes every record field from the
/// column and its SQL type metadata when it is read. The application may set
/// only the two header pointers the cursor fills (SQL_DESC_ARRAY_STATUS_PTR and
/// SQL_DESC_ROWS_PROCESSED_PTR); every other write is HY016.
///
/// Its lock is the statement's API lock (see Descriptor), so the column list
/// never changes while it is read.
class ImplRowDescriptor : public Descriptor
{
public:
    ImplRowDescriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
                      Support::ILogger* log, Connection& connection, Support::CriticalSection& statementLock);
    ~ImplRowDescriptor() override;

    Support::CriticalSection& GetLock() override { return m_statementLock; }

    /// Installs the current result's columns (null for none; not owned, they
    /// must outlive their use here until the next PopulateRecords or Reset).
    void PopulateRecords(DSI::IColumns* columns);
    /// No result: unpopulated again.
    void Reset();
    bool IsPopulated();
    /// Record n exists: it is not 0 and not above the column count.
    bool HasRecord(uint16_t recNumber);
    /// Column n - 1; NoDataException "DescRecNotFound" when record n does not exist.
    DSI::IColumn* GetColumn(uint16_t recNumber);
    uint16_t GetColumnCount();

    void GetField(Support::IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                  int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters) override;
    void SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength) override;
    bool DynamicHasRecord(uint16_t recNumber) override;
    void CopyDesc(Descriptor& source) override;
    void GetRecord(Support::IWarningListener* listener, uint16_t recNumber, void* name, int16_t bufferLength,
                   int16_t* stringLength, int16_t* type, int16_t* subType, SQLLEN* length, int16_t* precision,
                   int16_t* scale, int16_t* nullable) override;
    void SetRecord(uint16_t recNumber, int16_t type, int16_t subType, SQLLEN length, int16_t precision,
                   int16_t scale, void* data, SQLLEN* stringLength, SQLLEN* indicator) override;
    void RejectReadOnlyField(int16_t field) override;
    bool IsSupportedHeaderField(int16_t field) override;

    /// The fields the row descriptor computes for a column.
    static bool IsRecordField(int16_t field);

protected:
    int GetLockRank() const override { return 0; }

private:
    void GetColumnField(Support::IWarningListener* listener, const DSI::IColumn& column, int16_t field, void* value,
                        int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters);

    Support::CriticalSection& m_statementLock;
    DSI::IColumns* m_columns;
    uint16_t m_columnCount;
    bool m_populated;
};

} // namespace ODBC
} // namespace Kelvra

#endif
