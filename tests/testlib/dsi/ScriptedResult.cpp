/*
 * Serves a result set from rows held in memory through several read paths: cell by cell, straight
 * into a caller's buffer as a value or as text, or column by column in bulk. RetrieveData is the
 * base of them all; the other paths call it to obtain or check a value, so conversion rules live
 * in one place. They share the cursor m_next, which counts the rows already moved past or onto, so
 * the current row is m_next - 1. A move must therefore have succeeded before a single cell is
 * read.
 */
#include "testlib/dsi/ScriptedResult.h"

#include "dsi/results/DSIResultSetColumns.h"
#include "dsi/results/IBulkProcessor.h"
#include "dsi/results/IColumn.h"
#include "dsi/utilities/DSITypeUtilities.h"
#include "support/text/EncodingType.h"
#include "support/conversions/ConversionResult.h"
#include "support/conversions/ISqlToCConverter.h"
#include "support/conversions/ISqlToSqlConverter.h"
#include "support/conversions/SqlConverterFactory.h"
#include "support/conversions/bulk/DataLengthColumnSegment.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlCData.h"
#include "support/types/SqlCTypeMetadata.h"
#include "support/types/SqlCTypeMetadataFactory.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadataFactory.h"
#include "support/types/SqlTypeMetadata.h"

#include <algorithm>
#include <vector>
#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace Testing {

ScriptedResult::ScriptedResult(DSI::DSIResultSetColumns* columns, std::vector<std::vector<ScriptedCell>> rows) :
    m_columns(columns),
    m_rows(std::move(rows))
{
}

ScriptedResult::~ScriptedResult()
{
}

DSI::IColumns* ScriptedResult::GetSelectColumns()
{
    return m_columns.get();
}

void ScriptedResult::SetFetchRowsetSize(uint64_t rowsetSize)
{
    DSISimpleResultSet::SetFetchRowsetSize(rowsetSize);
    m_lastRowsetSize = rowsetSize;
    ++m_rowsetSizeChanges;
}

bool ScriptedResult::MoveToNextRow()
{
    // At the end m_next stays equal to the row count, so further calls keep returning false and do
    // not run the hook.
    if (m_next >= m_rows.size())
    {
        return false;
    }
    if (m_moveHook)
    {
        // Runs while the cursor is still on the old row: if the hook raises, the next call tries
        // the same row again. With m_next at 1 the hook receives 2.
        m_moveHook(m_next + 1);
    }
    ++m_next;
    return true;
}

bool ScriptedResult::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize)
{
    ++m_retrieveCount;
    // The checked at() turns a column outside the row into std::out_of_range. A read before the
    // first move fails the same way, since 0 - 1 wraps to the largest size_t.
    const ScriptedCell& cell = m_rows.at(m_next - 1).at(column);
    if (cell.isUnreadable)
    {
        throw Support::ErrorException(Support::DIAG_INVALID_CHAR_VAL_FOR_CAST, Support::SUPPORT_ERROR,
                                      Support::kelvra_wstring("InvalidCharValForCast"), -1, -1);
    }
    if (cell.isNull)
    {
        data->SetNull(true);
        return false;
    }
    // The holder may still carry the null flag of an earlier cell, so it is cleared before data
    // goes in.
    data->SetNull(false);
    // A negative maxSize means the caller set no limit, so the piece size applies there too. With
    // a piece size of 4, a maxSize of -1 or 10 becomes 4, while 2 stays 2. Character, wide and
    // binary cells are cut this way; the other types below are delivered whole and ignore offset
    // and maxSize.
    if (m_pieceSize > 0 && (maxSize < 0 || maxSize > m_pieceSize))
    {
        maxSize = m_pieceSize;
    }
    const Support::SqlTypeMetadata& metadata = *m_columns->GetColumn(column)->GetMetadata();
    if (metadata.IsWideCharacterType())
    {
        return DSI::DSITypeUtilities::OutputConvertedStringData(cell.bytes.data(), cell.bytes.size(),
                                                                Support::ENC_UTF_8, data, offset, maxSize);
    }
    if (metadata.IsCharacterType())
    {
        return DSI::DSITypeUtilities::OutputVarCharStringData(cell.bytes, data, offset, maxSize);
    }
    if (metadata.IsBinaryType())
    {
        return DSI::DSITypeUtilities::OutputVarBinaryData(cell.bytes.data(), cell.bytes.size(), data, offset,
                                                          maxSize);
    }
    if (cell.isText)
    {
        // The text as a VARCHAR value, converted into the column's type.
        std::unique_ptr<Support::SqlTypeMetadata> textType(Support::SqlTypeMetadataFactory::GetProcessWide().CreateNewSqlTypeMetadata(
            SQL_VARCHAR, false, Support::TDW_BUFFER_OWNED));
        std::unique_ptr<Support::SqlData> text(Support::SqlDataFactory().CreateNewSqlData(textType.get()));
        DSI::DSITypeUtilities::OutputVarCharStringData(cell.bytes, text.get(), 0, -1);
        Support::AutoPtr<Support::ISqlToSqlConverter> converter(
            Support::SqlConverterFactory::GetProcessWide().CreateNewSqlToSqlConverter(*text, *data, nullptr));
        std::unique_ptr<Support::ConversionResult> result(converter->Convert(*text, *data));
        return false;
    }
    // Native bytes go in as they lie, bounded by the shorter of the cell and the holder's length
    // so that neither buffer is overrun.
    std::memcpy(data->GetBuffer(), cell.bytes.data(), std::min<size_t>(cell.bytes.size(), data->GetLength()));
    return false;
}

bool ScriptedResult::CanRetrieveDataInto(uint16_t column, Support::TDWType cType)
{
    if (!m_valueRoad || column >= m_columns->GetColumnCount())
    {
        return false;
    }
    // RetrieveDataInto copies the holder's raw bytes, so a pair belongs here only if the SQL value
    // and the C type have the same memory layout.
    switch (m_columns->GetColumn(column)->GetMetadata()->GetTDWType())
    {
    case Support::TDW_SQL_SINTEGER:
        return cType == Support::TDW_SQL_C_SLONG;
    case Support::TDW_SQL_DOUBLE:
        return cType == Support::TDW_SQL_C_DOUBLE;
    case Support::TDW_SQL_TYPE_DATE:
        return cType == Support::TDW_SQL_C_TYPE_DATE;
    default:
        return false;
    }
}

int64_t ScriptedResult::RetrieveDataInto(uint16_t column, void* destination)
{
    std::unique_ptr<Support::SqlData> value(
        Support::SqlDataFactory().CreateNewSqlData(m_columns->GetColumn(column)->GetMetadata()));
    RetrieveData(column, value.get(), 0, -1);
    // For a null cell the answer is -1, the destination is left untouched and m_valueCount does
    // not move.
    if (value->IsNull())
    {
        return -1;
    }
    ++m_valueCount;
    // No capacity is passed in, so the destination must have room for the whole C type that
    // CanRetrieveDataInto agreed to.
    std::memcpy(destination, value->GetBuffer(), value->GetLength());
    return static_cast<int64_t>(value->GetLength());
}

bool ScriptedResult::CanRetrieveTextInto(uint16_t column)
{
    return m_textRoad && column < m_columns->GetColumnCount();
}

int64_t ScriptedResult::RetrieveTextInto(uint16_t column, char* destination, int64_t capacity)
{
    const ScriptedCell& cell = m_rows.at(m_next - 1).at(column);
    const Support::SqlTypeMetadata& metadata = *m_columns->GetColumn(column)->GetMetadata();
    const int64_t length = static_cast<int64_t>(cell.bytes.size());
    // An answer of -1 declines the cell. A length equal to the capacity is declined because the
    // terminator needs a byte: a 5-byte cell takes a capacity of 6. Wide cells are held as UTF-8
    // rather than in the column's encoding, and a piece size would cut the value compared below.
    if (!m_textRoad || m_pieceSize > 0 || cell.isNull || cell.isUnreadable || length >= capacity ||
        metadata.IsBinaryType() || metadata.IsWideCharacterType())
    {
        return -1;
    }
    // The value's road, aside, into room for the cell and its terminator: the
    // cell goes out only when that road writes the same bytes.
    std::unique_ptr<Support::SqlData> value(
        Support::SqlDataFactory().CreateNewSqlData(m_columns->GetColumn(column)->GetMetadata()));
    Support::SqlCTypeMetadataFactory cFactory;
    Support::SqlCData target(cFactory, SQL_C_CHAR);
    std::vector<unsigned char> written(cell.bytes.size() + 1);
    target.GetMetadata()->SetOctetLength(written.size());
    target.SetBuffer(written.data());
    try
    {
        value->SetNull(false);
        RetrieveData(column, value.get(), 0, -1);
        Support::AutoPtr<Support::ISqlToCConverter> converter(
            Support::SqlConverterFactory::GetProcessWide().CreateNewSqlToCConverter(*value, target, nullptr));
        std::unique_ptr<Support::ConversionResult> outcome(converter->Convert(*value, target));
        // Any conversion result at all declines the cell, as does a difference in length or bytes.
        // The text "007" in an INTEGER column reads as 7 and converts to "7", length 1 against 3,
        // so it is declined.
        if (outcome != nullptr || target.IsNull() || target.GetConvertedLength() != length ||
            std::memcmp(written.data(), cell.bytes.data(), cell.bytes.size()) != 0)
        {
            return -1;
        }
    }
    catch (const Support::ErrorException&)
    {
        // A failed read or conversion declines the cell instead of raising from this path.
        return -1;
    }
    // The destination is first written here, after the checks have passed, so an answer of -1
    // leaves it as it was.
    std::memcpy(destination, cell.bytes.data(), cell.bytes.size());
    destination[length] = '\0';
    ++m_textCount;
    return length;
}

bool ScriptedResult::IsBulkFetchSupported(const std::set<uint32_t>&)
{
    // One switch covers the whole result; the set of columns asked about plays no part.
    return m_bulkSupported;
}

uint64_t ScriptedResult::DoBulkFetch(uint64_t rowsetSize, const std::vector<DSI::IBulkProcessor*>& processors)
{
    ++m_bulkFetchCount;
    // m_next does not pass the row count, so the subtraction cannot wrap. With 10 rows, m_next at
    // 8 and a rowset size of 5, two rows are served.
    const size_t rows = std::min<size_t>(rowsetSize, m_rows.size() - m_next);
    if (rows == 0)
    {
        return 0;
    }
    for (DSI::IBulkProcessor* processor : processors)
    {
        const uint16_t column = processor->GetColumnIndex();
        std::unique_ptr<Support::SqlData> value(
            Support::SqlDataFactory().CreateNewSqlData(m_columns->GetColumn(column)->GetMetadata()));
        // Both vectors get their full size up front: the cells point into these strings, which
        // must not move or go away until Process has returned.
        std::vector<std::string> bytes(rows);
        std::vector<Support::DataLengthColumn> cells(rows);
        // RetrieveData reads row m_next - 1, so the cursor is stepped for each cell and put back
        // afterwards, which lets each processor start at the same row. With saved at 8, i = 0 sets
        // m_next to 9 and reads row index 8.
        const size_t saved = m_next;
        for (size_t i = 0; i < rows; ++i)
        {
            m_next = saved + i + 1;
            value->SetNull(false);
            try
            {
                RetrieveData(column, value.get(), 0, -1);
            }
            catch (const Support::ErrorException& error)
            {
                // As a data store reports a cell it cannot read in a row set.
                cells[i].m_length = Support::CONV_NULL_DATA_LENGTH + 1;
                // The row given is relative to this rowset, and the loop goes on, so one
                // unreadable cell does not cost the others.
                processor->PostCellError(i, error);
                continue;
            }
            if (value->IsNull())
            {
                // The cell keeps its default-constructed state, which is how a null reaches the
                // processor.
                continue;
            }
            // The holder is reused for the next row, so its bytes are copied out before the
            // pointer is stored.
            bytes[i].assign(reinterpret_cast<const char*>(value->GetBuffer()), value->GetLength());
            cells[i].m_data = bytes[i].data();
            cells[i].m_length = static_cast<long long>(bytes[i].size());
        }
        m_next = saved;
        processor->Process(Support::DataLengthColumnSegment(rows, cells.data()));
    }
    // The cursor advances once, after the processors have had their columns. The move hook is not
    // run on this path.
    m_next += rows;
    return rows;
}

} // namespace Testing
} // namespace Kelvra
