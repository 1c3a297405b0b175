/*
 * Passes the operations of a result on to the inner result held in m_result, so a derived adapter
 * overrides just those it changes. The pointer starts as null and is filled through
 * SetInnerResult. The forwarding methods dereference it without a check, so an inner result must
 * be in place before they run. Bulk fetching is answered here and does not reach the inner result.
 */
#include "dsi/dataengine/adapters/SchemaResultAdapter.h"

#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/numbers/NumberConverter.h"

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;

SchemaResultAdapter::SchemaResultAdapter() : m_result(nullptr)
{
}

SchemaResultAdapter::~SchemaResultAdapter()
{
    // Deleting null does nothing, so an adapter that was never given a result can be destroyed as
    // well.
    delete m_result;
}

void SchemaResultAdapter::SetInnerResult(Support::AutoPtr<IResult> result)
{
    IResult* taken = result.Detach();
    // The pointer already held must survive being handed in again, because it is stored below.
    // With A held, taking B deletes A, while taking A keeps it.
    if (taken != m_result)
    {
        delete m_result;
    }
    m_result = taken;
}

uint64_t SchemaResultAdapter::BulkFetch(uint64_t, const std::vector<IBulkProcessor*>&)
{
    // Never called: IsBulkFetchSupported says no.
    KLTHROW(Support::InvalidOperationException(
        Support::DIAG_GENERAL_ERROR, Support::DSI_ERROR, Support::SupportError(Support::KL_ERR_INVALID_OPR),
        {kelvra_wstring("FuncNotSupported"), kelvra_wstring(__FILE__),
         Support::NumberConverter::ConvertInt32ToWString(__LINE__)}));
}

void SchemaResultAdapter::CloseCursor()
{
    m_result->CloseCursor();
}

bool SchemaResultAdapter::GetDataNeeded(uint16_t column)
{
    return m_result->GetDataNeeded(column);
}

void SchemaResultAdapter::MarkCell(uint16_t column)
{
    m_result->MarkCell(column);
}

DSIResultType SchemaResultAdapter::GetResultType()
{
    return m_result->GetResultType();
}

bool SchemaResultAdapter::HasRowCount()
{
    return m_result->HasRowCount();
}

bool SchemaResultAdapter::GetRowCount(uint64_t& count)
{
    return m_result->GetRowCount(count);
}

bool SchemaResultAdapter::IsBulkFetchSupported(const std::set<uint32_t>&)
{
    return false;
}

void SchemaResultAdapter::SetCursorType(int32_t cursorType)
{
    m_result->SetCursorType(cursorType);
}

void SchemaResultAdapter::SetFetchRowsetSize(uint64_t rowsetSize)
{
    m_result->SetFetchRowsetSize(rowsetSize);
}

bool SchemaResultAdapter::Move(DSIDirection direction, int64_t offset)
{
    return m_result->Move(direction, offset);
}

} // namespace DSI
} // namespace Kelvra
