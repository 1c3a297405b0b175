#include "odbc/query/QueryManager.h"

#include "dsi/core/IStatement.h"
#include "dsi/properties/DSIAttributeValues.h"
#include "dsi/results/IResult.h"
#include "odbc/connection/Connection.h"
#include "odbc/cursor/ForwardOnlyCursor.h"
#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/ImplRowDescriptor.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/statement/Statement.h"
#include "odbc/statement/StatementAttributes.h"
#include "odbc/statement/StatementUtilities.h"
#include "support/exceptions/ErrorException.h"
#include "support/settings/AttributeData.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using Support::AttributeData;
using Support::kelvra_wstring;

namespace {

uint64_t ReadUnsigned(const AttributeData* value, uint64_t fallback)
{
    uint64_t number = fallback;
    if (value == nullptr || !DSI::DSIAttributeValues::TryGetUnsigned(*value, number))
    {
        return fallback;
    }
    return number;
}

} // namespace

QueryManager::QueryManager(Statement& statement) : m_statement(statement), m_rowsetSize(1)
{
    m_rowsetSize = ReadUnsigned(statement.GetDSIStatement()->GetProperty(DSI::DSI_STMT_ROWSET_SIZE), 1);
}

QueryManager::~QueryManager()
{
    m_cursor.reset();
}

void QueryManager::NotifyDoneWithResults()
{
}

bool QueryManager::MoveToNextResult()
{
    return false;
}

uint16_t QueryManager::GetNumParams()
{
    return 0;
}

void QueryManager::CancelOperation(bool inProgress)
{
    DoCancelOperation(inProgress);
}

void QueryManager::InitializeCursor()
{
    DSI::IResult* result = GetCurrentResult();
    if (result == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("NoMoreDataToFetch"));
    }
    StatementAttributes& attributes = m_statement.GetAttributes();
    if (ReadUnsigned(attributes.GetAttribute(SQL_ATTR_CURSOR_TYPE), SQL_CURSOR_FORWARD_ONLY) !=
        SQL_CURSOR_FORWARD_ONLY)
    {
        throw ODBCInternalException(kelvra_wstring("InvalidCursorType"));
    }
    const bool bookmarks = ReadUnsigned(attributes.GetAttribute(SQL_ATTR_USE_BOOKMARKS), SQL_UB_OFF) == SQL_UB_VARIABLE;
    const bool restrictedGetData =
        StatementUtilities::GetDriverNumber(m_statement, DSI::DSI_DRIVER_GETDATA_ANY_ORDER, 1) != 1;
    m_cursor.reset(new ForwardOnlyCursor(m_statement.GetDSIStatement(),
                                         *m_statement.GetConnection().GetDSIConnection(), result,
                                         &m_statement.GetDiagManager(), m_statement.GetLog(), bookmarks,
                                         restrictedGetData));
}

int16_t QueryManager::FetchRowset(int16_t orientation, int64_t offset, uint64_t rowsetSize, uint16_t* rowStatusArray,
                                  uint64_t* rowsFetched)
{
    AppDescriptor& ard = m_statement.GetCurrentARD();
    if (m_cursor == nullptr)
    {
        InitializeCursor();
    }
    if (rowsetSize != m_rowsetSize)
    {
        DSI::IStatement* dsiStatement = m_statement.GetDSIStatement();
        std::unique_ptr<AttributeData> value(AttributeData::MakeNewUIntNativeAttributeData(rowsetSize));
        AttributeData* similar = dsiStatement->GetNewSimilarValue(DSI::DSI_STMT_ROWSET_SIZE, value.get());
        if (similar != nullptr && similar != value.get())
        {
            value.reset(similar);
        }
        // The requested size: the cursor always fetches what the application asked for.
        m_rowsetSize = rowsetSize;
        dsiStatement->SetProperty(DSI::DSI_STMT_ROWSET_SIZE, value.release());
    }
    return m_cursor->FetchRowset(orientation, offset, rowsetSize, &ard, rowStatusArray, rowsFetched);
}

void QueryManager::ThrowNoOpenCursor()
{
    throw ODBCInternalException(kelvra_wstring("NoMoreDataToFetch"));
}

uint64_t QueryManager::GetCursorRow()
{
    return GetOpenCursor().GetCurrentRow();
}

bool QueryManager::IsCursorOnValidRow() const
{
    return m_cursor != nullptr && m_cursor->GetPosition() == Cursor::ON_ROWSET;
}

bool QueryManager::IsFetchAtKnownEnd()
{
    if (m_cursor != nullptr)
    {
        return m_cursor->IsAtKnownEnd();
    }
    DSI::IResult* result = GetCurrentResult();
    uint64_t count = 0;
    return result != nullptr && result->GetResultType() == DSI::DSI_RESULT_SET && result->GetRowCount(count) &&
           count == 0;
}

void QueryManager::CloseCursor()
{
    m_statement.GetIRD().Reset();
    m_cursor.reset();
}

} // namespace ODBC
} // namespace Kelvra
