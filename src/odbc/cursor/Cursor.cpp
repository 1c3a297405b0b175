#include "odbc/cursor/Cursor.h"

#include "dsi/core/IConnection.h"
#include "dsi/results/IColumn.h"
#include "dsi/results/IColumns.h"
#include "dsi/results/IResult.h"
#include "odbc/diagnostics/DiagManager.h"
#include "support/exceptions/ErrorException.h"
#include "support/interfaces/ILogger.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadata.h"

namespace Kelvra {
namespace ODBC {

namespace {

const char* const NAMESPACE_NAME = "Kelvra::ODBC";
const char* const CLASS_NAME = "Cursor";

} // namespace

Cursor::Cursor(DSI::IStatement* dsiStatement, DSI::IConnection& connection, DSI::IResult* result,
               DiagManager* diagMgr, Support::ILogger* log, bool bookmarks, bool restrictedGetData) :
    m_dsiStatement(dsiStatement),
    m_connection(connection),
    m_result(result),
    m_diagMgr(diagMgr),
    m_log(log),
    m_columnCount(0),
    m_highestBoundColumn(0),
    m_position(BEFORE_START),
    m_bookmarks(bookmarks),
    m_restrictedGetData(restrictedGetData)
{
    DSI::IColumns* columns = result->GetSelectColumns();
    const uint16_t count = columns == nullptr ? 0 : columns->GetColumnCount();
    if (count == 0)
    {
        if (m_log != nullptr)
        {
            m_log->LogWarning(NAMESPACE_NAME, CLASS_NAME, "Cursor",
                              "Treating the result set as a row count because no columns have been returned.");
        }
        return;
    }
    const Support::SqlDataTypeUtilities& types = *connection.GetSqlDataTypeUtilities();
    m_columns.reserve(count);
    for (uint16_t index = 0; index < count; ++index)
    {
        Support::SqlTypeMetadata* metadata = columns->GetColumn(index)->GetMetadata();
        const int16_t sqlType = metadata->GetSqlType();
        m_columns.push_back(ColumnTypeInfo{metadata, sqlType, types.IsCharacterOrBinaryType(sqlType)});
    }
    m_columnCount = count;
}

Cursor::~Cursor()
{
    try
    {
        m_result->CloseCursor();
    }
    catch (Support::ErrorException& e)
    {
        try
        {
            m_diagMgr->PostError(e);
        }
        catch (...)
        {
        }
    }
    catch (...)
    {
        try
        {
            if (m_log != nullptr)
            {
                m_log->LogError(NAMESPACE_NAME, CLASS_NAME, "~Cursor", "%s", "Closing the result failed.");
            }
            m_diagMgr->PostError(Support::DIAG_GENERAL_ERROR, Support::ODBC_ERROR, Support::kelvra_wstring("GenErr"),
                                 -1, -1);
        }
        catch (...)
        {
        }
    }
}

} // namespace ODBC
} // namespace Kelvra
