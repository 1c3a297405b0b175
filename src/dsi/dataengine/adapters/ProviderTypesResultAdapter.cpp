#include "dsi/dataengine/adapters/ProviderTypesResultAdapter.h"

#include "dsi/dataengine/adapters/AdapterCell.h"
#include "dsi/results/DSIErrorThrower.h"
#include "dsi/results/IColumn.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

namespace Kelvra {
namespace DSI {

using Support::AutoPtr;

namespace {

// Positions in the OLE DB type list.
const uint16_t DATA_TYPE = 1;
const uint16_t IS_NULLABLE = 6;
const uint16_t CASE_SENSITIVE = 7;
const uint16_t SEARCHABLE = 8;
const uint16_t UNSIGNED_ATTRIBUTE = 9;
const uint16_t FIXED_PREC_SCALE = 10;
const uint16_t AUTO_UNIQUE_VALUE = 11;
const uint16_t BEST_MATCH = 19;

struct Replacement
{
    uint16_t index;
    const char* name;
    int16_t sqlType;
    bool isUnsigned;
    int32_t nullable;
};

const Replacement kReplacements[] = {
    {DATA_TYPE, "DATA_TYPE", SQL_SMALLINT, true, 0},
    {IS_NULLABLE, "IS_NULLABLE", SQL_BIT, false, 1},
    {CASE_SENSITIVE, "CASE_SENSITIVE", SQL_BIT, false, 0},
    {SEARCHABLE, "SEARCHABLE", SQL_INTEGER, true, 0},
    {UNSIGNED_ATTRIBUTE, "UNSIGNED_ATTRIBUTE", SQL_BIT, false, 1},
    {FIXED_PREC_SCALE, "FIXED_PREC_SCALE", SQL_BIT, false, 0},
    {AUTO_UNIQUE_VALUE, "AUTO_UNIQUE_VALUE", SQL_BIT, false, 0},
};

template <typename T>
void SetValue(std::vector<unsigned char>& bytes, T value)
{
    bytes.resize(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
}

// The SQL type families among which one best match is chosen.
enum Family
{
    FAMILY_NONE,
    FAMILY_CHARACTER,
    FAMILY_WIDE_CHARACTER,
    FAMILY_BINARY
};

Family FamilyOf(int16_t sqlType)
{
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetProcessWide();
    if (types.IsCharacterType(sqlType))
    {
        return FAMILY_CHARACTER;
    }
    if (types.IsWideCharacterType(sqlType))
    {
        return FAMILY_WIDE_CHARACTER;
    }
    return types.IsBinaryType(sqlType) ? FAMILY_BINARY : FAMILY_NONE;
}

// Within a family: the long type ranks lowest, the variable type highest.
int Rank(int16_t sqlType)
{
    switch (sqlType)
    {
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_LONGVARBINARY:
        return 0;
    case SQL_VARCHAR:
    case SQL_WVARCHAR:
    case SQL_VARBINARY:
        return 2;
    default:
        return 1;
    }
}

} // namespace

ProviderTypesResultAdapter::ProviderTypesResultAdapter(bool hasDataType, uint16_t dataType, bool hasBestMatch,
                                                       bool bestMatch)
    : m_fetchStarted(false),
      m_hasDataType(hasDataType),
      m_dataType(dataType),
      m_hasBestMatch(hasBestMatch),
      m_bestMatch(bestMatch)
{
    m_first = m_end = m_current = m_rows.end();
}

ProviderTypesResultAdapter::~ProviderTypesResultAdapter()
{
}

void ProviderTypesResultAdapter::TakeResult(AutoPtr<IResult> result)
{
    m_rows.clear();
    m_familyBest.clear();
    m_columns.Clear();
    SetInnerResult(std::move(result));
    AutoPtr<ColumnsMetadataAdapter> columns(new ColumnsMetadataAdapter(m_result->GetSelectColumns()));
    for (const Replacement& replacement : kReplacements)
    {
        columns->AddMappedColumn(replacement.index,
                                 ColumnsMetadataAdapter::MakeColumn(replacement.name, replacement.sqlType,
                                                                    replacement.isUnsigned, replacement.nullable));
    }
    m_columns = std::move(columns);
    try
    {
        LoadRows();
    }
    catch (...)
    {
        m_result->CloseCursor();
        throw;
    }
    m_result->CloseCursor();
    SetVisibleRange();
}

void ProviderTypesResultAdapter::LoadRows()
{
    IColumns* inner = m_result->GetSelectColumns();
    const uint16_t count = inner->GetColumnCount();
    if (count <= BEST_MATCH)
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(BEST_MATCH));
    }
    m_dataNeeded.assign(count, false);
    std::vector<std::unique_ptr<AdapterCell>> cells;
    for (uint16_t column = 0; column < count; ++column)
    {
        m_result->SetDataNeeded(column, true);
        cells.emplace_back(new AdapterCell(*inner->GetColumn(column)->GetMetadata()));
    }
    const Support::SqlDataTypeUtilities& types = Support::SqlDataTypeUtilities::GetProcessWide();
    m_result->SetCursorType(0);
    while (m_result->Move(DSI_DIR_NEXT_ROW, 0))
    {
        for (uint16_t column = 0; column < count; ++column)
        {
            cells[column]->Read(*m_result, column);
        }
        const int16_t sqlType = static_cast<int16_t>(cells[DATA_TYPE]->AsInteger());
        const bool isUnsigned = cells[UNSIGNED_ATTRIBUTE]->AsInteger() != 0;
        const uint16_t dbType = static_cast<uint16_t>(types.GetDBTYPEForSQLType(sqlType, !isUnsigned));

        Row row(count);
        for (uint16_t column = 0; column < count; ++column)
        {
            AdapterCell& source = *cells[column];
            Cell& cell = row[column];
            cell.isNull = source.IsNull();
            const int64_t value = source.AsInteger();
            switch (column)
            {
            case DATA_TYPE:
                SetValue<uint16_t>(cell.bytes, dbType);
                break;
            case IS_NULLABLE:
                // 2 (unknown) has no OLE DB form.
                cell.isNull = cell.isNull || (value != 0 && value != 1);
                SetValue<uint8_t>(cell.bytes, value == 1 ? 1 : 0);
                break;
            case CASE_SENSITIVE:
            case UNSIGNED_ATTRIBUTE:
            case FIXED_PREC_SCALE:
            case AUTO_UNIQUE_VALUE:
                SetValue<uint8_t>(cell.bytes, value == 1 ? 1 : 0);
                break;
            case SEARCHABLE:
                cell.isNull = cell.isNull || value < 0 || value > 3;
                SetValue<uint32_t>(cell.bytes, static_cast<uint32_t>(value + 1));
                break;
            case BEST_MATCH:
                // The source's NULL counts as true.
                cell.isNull = false;
                SetValue<uint8_t>(cell.bytes, source.IsNull() || value != 0 ? 1 : 0);
                break;
            default:
            {
                const unsigned char* bytes = source.Data().GetBuffer();
                cell.bytes.assign(bytes, bytes + source.Data().GetLength());
                break;
            }
            }
            if (cell.isNull)
            {
                cell.bytes.clear();
            }
        }
        const bool isCandidate = row[BEST_MATCH].bytes[0] != 0 && !types.IsIntervalType(sqlType);
        Insert(dbType, sqlType, isCandidate, std::move(row));
    }
}

bool ProviderTypesResultAdapter::IsBetter(int16_t candidate, int16_t current) const
{
    return Rank(candidate) > Rank(current);
}

void ProviderTypesResultAdapter::Insert(uint16_t dbType, int16_t sqlType, bool isCandidate, Row row)
{
    const auto markNotBest = [](Row& target) { target[BEST_MATCH].bytes.assign(1, 0); };
    const Key best(dbType, false);
    const Key other(dbType, true);
    if (!isCandidate)
    {
        markNotBest(row);
        m_rows.emplace(other, std::move(row));
        return;
    }
    const Family family = FamilyOf(sqlType);
    if (family == FAMILY_NONE)
    {
        if (m_rows.count(best) == 0)
        {
            m_rows.emplace(best, std::move(row));
        }
        else
        {
            markNotBest(row);
            m_rows.emplace(other, std::move(row));
        }
        return;
    }
    auto known = m_familyBest.find(family);
    auto current = m_rows.find(best);
    if (known == m_familyBest.end() || current == m_rows.end())
    {
        m_familyBest[family] = sqlType;
        m_rows.emplace(best, std::move(row));
        return;
    }
    if (!IsBetter(sqlType, known->second))
    {
        markNotBest(row);
        m_rows.emplace(other, std::move(row));
        return;
    }
    // The candidate takes the best row's place; the former best goes after the others.
    Row former = std::move(current->second);
    current->second = std::move(row);
    known->second = sqlType;
    markNotBest(former);
    m_rows.emplace(other, std::move(former));
}

void ProviderTypesResultAdapter::SetVisibleRange()
{
    if (m_hasDataType && m_hasBestMatch)
    {
        const auto range = m_rows.equal_range(Key(m_dataType, !m_bestMatch));
        m_first = range.first;
        m_end = range.second;
    }
    else if (m_hasDataType)
    {
        m_first = m_rows.lower_bound(Key(m_dataType, false));
        m_end = m_rows.upper_bound(Key(m_dataType, true));
    }
    else
    {
        m_first = m_rows.begin();
        m_end = m_rows.end();
    }
    m_current = m_first;
    m_fetchStarted = false;
}

void ProviderTypesResultAdapter::SetCursorType(int32_t)
{
    m_current = m_first;
    m_fetchStarted = false;
}

bool ProviderTypesResultAdapter::Move(DSIDirection, int64_t)
{
    if (m_current == m_end)
    {
        return false;
    }
    if (m_fetchStarted)
    {
        ++m_current;
    }
    m_fetchStarted = true;
    while (m_hasBestMatch && m_current != m_end && !m_current->first.second != m_bestMatch)
    {
        ++m_current;
    }
    return m_current != m_end;
}

bool ProviderTypesResultAdapter::RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset,
                                              int64_t maxSize)
{
    if (column >= m_dataNeeded.size())
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(column));
    }
    if (!m_fetchStarted || m_current == m_end)
    {
        // No row under the cursor: nothing to give.
        data->SetNull(true);
        return false;
    }
    const Cell& cell = m_current->second[column];
    if (cell.isNull)
    {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    const uint64_t length = cell.bytes.size();
    uint64_t start = 0;
    uint64_t count = length;
    if (maxSize != -1)
    {
        const uint64_t from = offset < 0 ? 0 : static_cast<uint64_t>(offset);
        if (from > length)
        {
            data->SetLength(0);
            return false;
        }
        start = from;
        count = std::min(maxSize < 0 ? uint64_t(0) : static_cast<uint64_t>(maxSize), length - from);
    }
    data->SetLength(static_cast<uint32_t>(count));
    if (count > 0)
    {
        std::memcpy(data->GetBuffer(), cell.bytes.data() + start, static_cast<size_t>(count));
    }
    return maxSize != -1 && start + count < length;
}

void ProviderTypesResultAdapter::CloseCursor()
{
    m_current = m_end;
}

void ProviderTypesResultAdapter::SetDataNeeded(uint16_t column, bool needed)
{
    if (column >= m_dataNeeded.size())
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(column));
    }
    m_dataNeeded[column] = needed;
}

bool ProviderTypesResultAdapter::GetDataNeeded(uint16_t column)
{
    if (column >= m_dataNeeded.size())
    {
        DSIErrorThrower::ThrowBadColumn("InvalidColumnNum", static_cast<int64_t>(column));
    }
    return m_dataNeeded[column];
}

void ProviderTypesResultAdapter::MarkCell(uint16_t)
{
}

DSIResultType ProviderTypesResultAdapter::GetResultType()
{
    return DSI_RESULT_SET;
}

bool ProviderTypesResultAdapter::HasRowCount()
{
    return true;
}

bool ProviderTypesResultAdapter::GetRowCount(uint64_t& count)
{
    count = static_cast<uint64_t>(std::distance(m_first, m_end));
    return true;
}

IColumns* ProviderTypesResultAdapter::GetSelectColumns()
{
    return m_columns.Get();
}

void ProviderTypesResultAdapter::SetFetchRowsetSize(uint64_t)
{
}

} // namespace DSI
} // namespace Kelvra
