#ifndef KELVRA_ODBC_DESCRIPTORS_IMPLPARAMDESCRIPTOR_H
#define KELVRA_ODBC_DESCRIPTORS_IMPLPARAMDESCRIPTOR_H

#include "dsi/parameters/IParameterManager.h"
#include "dsi/parameters/IParameterModifier.h"
#include "odbc/descriptors/Descriptor.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "support/platform/AutoVector.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {
class IParameterSource;
class IQueryExecutor;
} // namespace DSI

namespace ODBC {

class ExecuteParamSource;
class PushParamSource;

/// The implementation parameter descriptor of a statement: one record per
/// parameter marker, describing it as the data store sees it. The application
/// fills it (SQLBindParameter, the descriptor functions); or, with automatic
/// population, the query executor describes its parameters at prepare time
/// through the IParameterManager side; otherwise the executor reads and adjusts
/// the application's records through the IParameterModifier side. The sources
/// handed to the executor live until that population or update ends.
///
/// Concise types read through the descriptor follow the application's ODBC
/// version (9 to 11 for ODBC 2, 91 to 93 for ODBC 3).
class ImplParamDescriptor : public Descriptor, public DSI::IParameterManager, public DSI::IParameterModifier
{
public:
    ImplParamDescriptor(void* handle, const Support::SharedPtr<Support::IMessageSource>& messageSource,
                        Support::ILogger* log, Connection& connection);
    ~ImplParamDescriptor() override;

    void GetField(Support::IWarningListener* listener, uint16_t recNumber, int16_t field, void* value,
                  int32_t bufferLength, int32_t* stringLength, bool lengthsInCharacters) override;
    void SetField(uint16_t recNumber, int16_t field, void* value, int32_t bufferLength) override;
    bool DynamicHasRecord(uint16_t recNumber) override;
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

    ImplParamDescriptorRecord& FindOrCreateRecord(uint16_t recNumber);
    /// The record, or the default record for an entry never written; 07009
    /// "InvalidDescIndex" beyond the last entry.
    const ImplParamDescriptorRecord& GetRecordOrDefault(uint16_t recNumber);
    /// Null when the record does not exist.
    ImplParamDescriptorRecord* GetRecord(uint16_t recNumber);
    /// Destroys every record; SQL_DESC_COUNT becomes 0.
    void DropRecords();
    /// 07002 "DescRecNotSeq" unless records 1 to count all exist.
    void CheckSequentialRecords(uint16_t count);

    /// Lets the executor describe the statement's parameters (records it does
    /// not register stay as they are), then checks every record.
    void PopulateParameters(DSI::IQueryExecutor* executor);
    /// Lets the executor read and adjust the application's records, then
    /// checks every record.
    void UpdateParameters(DSI::IQueryExecutor* executor);
    /// Only while PopulateParameters runs; the source stays the descriptor's.
    DSI::IParameterSource* RegisterParameter(uint16_t number) override;
    /// Null for a parameter without a record; the source stays the descriptor's.
    DSI::IParameterSource* GetParameter(uint16_t number) override;

    /// New sources over existing record n, owned by the caller.
    ExecuteParamSource* MakeNewExecuteParamSource(uint16_t number, bool inputSide);
    PushParamSource* MakeNewPushParamSource(uint16_t number);

protected:
    int GetLockRank() const override { return 2; }

private:
    void CheckRecords();
    ImplParamDescriptorRecord& ExistingRecord(uint16_t number);

    Support::AutoVector<ImplParamDescriptorRecord> m_records;
    ImplParamDescriptorRecord m_defaultRecord;
    bool m_populating;
    Support::AutoVector<DSI::IParameterSource> m_parameterSources;
};

} // namespace ODBC
} // namespace Kelvra

#endif
