#include "odbc/query/ParameterSetBundle.h"

#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/parameters/InputParamSetIter.h"
#include "odbc/parameters/OutputParamSetIter.h"
#include "odbc/parameters/ParameterSetStatusSet.h"
#include "odbc/statement/Statement.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

ParameterSetBundle::ParameterSetBundle(Statement& statement, uint16_t paramCount,
                                       const QueryExecutor::PushedValues* pushed)
{
    AppDescriptor& apd = statement.GetCurrentAPD();
    ImplParamDescriptor& ipd = statement.GetIPD();
    SQLULEN arraySize = 0;
    apd.GetHeaderField(SQL_DESC_ARRAY_SIZE, &arraySize, nullptr);
    m_statuses.reset(new ParameterSetStatusSet(arraySize, &ipd, &apd));
    m_inputs.reset(
        new InputParamSetIter(&statement.GetDiagManager(), statement, &apd, &ipd, paramCount, *m_statuses, pushed));
    m_outputs.reset(
        new OutputParamSetIter(&statement.GetDiagManager(), statement.GetLog(), &apd, &ipd, *m_statuses, paramCount));
}

ParameterSetBundle::~ParameterSetBundle()
{
    // The iterators refer to the status set: they go first.
    m_outputs.reset();
    m_inputs.reset();
    m_statuses.reset();
}

DSI::IParameterSetStatusSet* ParameterSetBundle::GetStatuses()
{
    return m_statuses.get();
}

DSI::IParameterSetIter* ParameterSetBundle::GetInputs()
{
    return m_inputs.get();
}

DSI::IParameterSetIter* ParameterSetBundle::GetOutputs()
{
    return m_outputs.get();
}

} // namespace ODBC
} // namespace Kelvra
