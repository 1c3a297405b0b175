#include "odbc/query/ParameterSetBundle.h"

#include "dsi/parameters/IParameterSet.h"
#include "dsi/parameters/IParameterSetIter.h"
#include "dsi/parameters/IParameterSetStatusSet.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/statement/Statement.h"
#include "support/exceptions/ErrorException.h"

#include <sqlext.h>

#include <vector>

namespace Kelvra {
namespace ODBC {

namespace {

// Statements without parameter markers. Bound parameter values reach the DSI
// through the parameter layer's sets once they join; until then a statement
// with markers is refused here.

/// The application's rows that are processed, and their status entries.
class RowStatusSet : public DSI::IParameterSetStatusSet
{
public:
    explicit RowStatusSet(Statement& statement)
    {
        SQLULEN size = 0;
        SQLUSMALLINT* operations = nullptr;
        statement.GetCurrentAPD().GetHeaderField(SQL_DESC_ARRAY_SIZE, &size, nullptr);
        statement.GetCurrentAPD().GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &operations, nullptr);
        statement.GetIPD().GetHeaderField(SQL_DESC_ARRAY_STATUS_PTR, &m_statuses, nullptr);
        for (SQLULEN row = 0; row < size; ++row)
        {
            if (operations == nullptr || operations[row] != SQL_PARAM_IGNORE)
            {
                m_rows.push_back(row);
            }
        }
    }

    DSI::DSIParamSetStatus GetStatus(uint64_t setIndex) override
    {
        if (m_statuses == nullptr || setIndex == 0 || setIndex > m_rows.size())
        {
            return DSI::PARAM_SET_UNUSED;
        }
        switch (m_statuses[m_rows[setIndex - 1]])
        {
        case SQL_PARAM_SUCCESS:
            return DSI::PARAM_SET_SUCCESS;
        case SQL_PARAM_SUCCESS_WITH_INFO:
            return DSI::PARAM_SET_SUCCESS_WITH_INFO;
        case SQL_PARAM_ERROR:
            return DSI::PARAM_SET_ERROR;
        case SQL_PARAM_DIAG_UNAVAILABLE:
            return DSI::PARAM_SET_DIAG_UNAVAILABLE;
        default:
            return DSI::PARAM_SET_UNUSED;
        }
    }
    void SetStatus(uint64_t setIndex, DSI::DSIParamSetStatus status) override
    {
        if (m_statuses == nullptr || setIndex == 0 || setIndex > m_rows.size())
        {
            return;
        }
        SQLUSMALLINT value = SQL_PARAM_UNUSED;
        switch (status)
        {
        case DSI::PARAM_SET_SUCCESS:
            value = SQL_PARAM_SUCCESS;
            break;
        case DSI::PARAM_SET_SUCCESS_WITH_INFO:
            value = SQL_PARAM_SUCCESS_WITH_INFO;
            break;
        case DSI::PARAM_SET_ERROR:
            value = SQL_PARAM_ERROR;
            break;
        case DSI::PARAM_SET_DIAG_UNAVAILABLE:
            value = SQL_PARAM_DIAG_UNAVAILABLE;
            break;
        default:
            break;
        }
        m_statuses[m_rows[setIndex - 1]] = value;
    }
    uint64_t GetStatusSetCount() override { return m_rows.size(); }
    bool IsEmpty() override { return m_rows.empty(); }

private:
    std::vector<SQLULEN> m_rows;
    SQLUSMALLINT* m_statuses = nullptr;
};

class NoParameters : public DSI::IParameterSet
{
public:
    void GetParamSources(std::vector<DSI::IParameterSource*>& sources) override { sources.clear(); }
    uint16_t GetTotalNumParams() override { return 0; }
};

/// The processed rows, each without parameters.
class NoParameterSetIter : public DSI::IParameterSetIter
{
public:
    explicit NoParameterSetIter(uint64_t count) : m_count(count) {}

    bool Next() override
    {
        if (m_index >= m_count)
        {
            return false;
        }
        ++m_index;
        return true;
    }
    DSI::IParameterSet* GetParameterSet() override { return &m_set; }
    uint64_t GetParameterSetIndex() override { return m_index; }
    uint64_t GetParameterSetCount() override { return m_count; }
    bool IsEmpty() override { return true; }

private:
    NoParameters m_set;
    uint64_t m_count;
    uint64_t m_index = 0;
};

} // namespace

ParameterSetBundle::ParameterSetBundle(Statement& statement, uint16_t paramCount, const QueryExecutor::PushedValues*)
{
    if (paramCount != 0)
    {
        throw Support::ErrorException(Support::DIAG_OPTL_FEAT_NOT_IMPLD, Support::ODBC_ERROR,
                                      Support::kelvra_wstring("FeatureNotSupported"), -1, -1);
    }
    std::unique_ptr<RowStatusSet> statuses(new RowStatusSet(statement));
    const uint64_t count = statuses->GetStatusSetCount();
    m_statuses = std::move(statuses);
    m_inputs.reset(new NoParameterSetIter(count));
    m_outputs.reset(new NoParameterSetIter(count));
}

ParameterSetBundle::~ParameterSetBundle()
{
}

} // namespace ODBC
} // namespace Kelvra
