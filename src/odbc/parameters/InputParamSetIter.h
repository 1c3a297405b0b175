#ifndef KELVRA_ODBC_PARAMETERS_INPUTPARAMSETITER_H
#define KELVRA_ODBC_PARAMETERS_INPUTPARAMSETITER_H

#include "dsi/parameters/IParameterSetIter.h"
#include "odbc/parameters/InputParameterSet.h"
#include "odbc/parameters/ParameterSetStatusSet.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"

#include <sql.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Kelvra {
namespace Support {
class ICToSqlConverter;
class IWStreamConverter;
class SqlConverterFactory;
} // namespace Support

namespace ODBC {

class AppDescriptor;
class AppDescriptorRecord;
class DiagManager;
class ExecuteParamSource;
class Statement;

/// Walks the processed parameter sets of one execution and, at each step,
/// converts every bound input value of that row from its C form into the SQL
/// value the data store reads. Text into a character column is re-encoded by
/// a stream converter and measured in characters against the column size;
/// every other pair goes through ParamValueConverter with a C-to-SQL converter
/// made once per parameter. Values already sent piece by piece (data at
/// execution) are only marked as pushed.
///
/// Runs on the executing thread under the APD and IPD locks the statement
/// holds; it locks nothing itself.
class InputParamSetIter : public DSI::IParameterSetIter
{
public:
    /// pushed: the (set index, parameter number) pairs whose values went to the
    /// data store through PushParamData; may be null. The bind offset of the APD
    /// must have been captured for the execution.
    InputParamSetIter(DiagManager* diagnostics, Statement& statement, AppDescriptor* apd, ImplParamDescriptor* ipd,
                      uint16_t paramCount, const ParameterSetStatusSet& statusSet,
                      const std::set<std::pair<uint64_t, uint16_t>>* pushed);
    ~InputParamSetIter() override;

    InputParamSetIter(const InputParamSetIter&) = delete;
    InputParamSetIter& operator=(const InputParamSetIter&) = delete;

    /// Moves to the next processed row and converts its inputs; false after the
    /// last. A conversion error leaves the set partly converted and propagates.
    bool Next() override;
    DSI::IParameterSet* GetParameterSet() override { return &m_parameterSet; }
    uint64_t GetParameterSetIndex() override { return m_parameterSet.GetParameterSetIndex(); }
    uint64_t GetParameterSetCount() override { return m_processedCount; }
    bool IsEmpty() override { return m_parameterSet.IsEmpty(); }

private:
    void PullInput(uint64_t row);
    void PullCharacterInput(ExecuteParamSource& source, AppDescriptorRecord& record, const SQLLEN* lengthPtr,
                            const SQLLEN* indicatorPtr, uint64_t row, uint16_t number, int16_t cType);

    AppDescriptor* m_apd;
    InputParameterSet m_parameterSet;
    DiagManager* m_diagnostics;
    std::vector<uint8_t> m_pushedFlags;
    ParameterSetStatusSet::ParameterSetIterator m_chunkCursor;
    std::vector<Support::AutoPtr<Support::ICToSqlConverter>> m_converters;
    std::vector<Support::AutoPtr<Support::IWStreamConverter>> m_streamConverters;
    Support::SqlConverterFactory& m_converterFactory;
    Support::EncodingType m_charEncoding;
    uint16_t m_paramCount;
    uint64_t m_processedCount;
};

} // namespace ODBC
} // namespace Kelvra

#endif
