#ifndef KELVRA_DSI_PROVIDERTYPESRESULTADAPTER_H
#define KELVRA_DSI_PROVIDERTYPESRESULTADAPTER_H

#include "dsi/dataengine/adapters/ColumnsMetadataAdapter.h"
#include "dsi/dataengine/adapters/SchemaResultAdapter.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace Kelvra {
namespace DSI {

/// The OLE DB form of the type list (kind 13). It reads the whole inner list
/// when it takes it, converts each row, picks one best-match row per OLE DB
/// type code, orders the rows by type code (best match first) and applies the
/// caller's restrictions; from then on it serves its own copy.
///
/// Best match: a row the source marks best (or leaves NULL) and that is not an
/// interval is a candidate. In the character, wide character and binary
/// families the variable type beats the fixed one and every type beats the
/// long one; elsewhere, and among equals, the first candidate listed wins.
/// Every row that is not the best of its type code shows BEST_MATCH false.
class ProviderTypesResultAdapter : public SchemaResultAdapter
{
public:
    /// The restrictions: a type code (when hasDataType) and whether only best
    /// matches, or only the others, are wanted (when hasBestMatch).
    ProviderTypesResultAdapter(bool hasDataType, uint16_t dataType, bool hasBestMatch, bool bestMatch);
    ~ProviderTypesResultAdapter() override;

    /// Loads every row; the inner cursor is closed afterwards, also when the
    /// loading fails.
    void TakeResult(Support::AutoPtr<IResult> result) override;

    void CloseCursor() override;
    /// The column index must be below the inner column count.
    void SetDataNeeded(uint16_t column, bool needed) override;
    bool GetDataNeeded(uint16_t column) override;
    bool RetrieveData(uint16_t column, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    void MarkCell(uint16_t column) override;
    DSIResultType GetResultType() override;
    bool HasRowCount() override;
    /// The rows within the restrictions.
    bool GetRowCount(uint64_t& count) override;
    IColumns* GetSelectColumns() override;
    /// Any type: the cursor goes before the first row.
    void SetCursorType(int32_t cursorType) override;
    void SetFetchRowsetSize(uint64_t rowsetSize) override;
    bool Move(DSIDirection direction, int64_t offset) override;

private:
    struct Cell
    {
        bool isNull = true;
        std::vector<unsigned char> bytes;
    };
    typedef std::vector<Cell> Row;
    /// The type code, then true for a row that is not the best match.
    typedef std::pair<uint16_t, bool> Key;
    typedef std::multimap<Key, Row> Rows;

    void LoadRows();
    /// Files a row: as the best of its type code or after the others.
    void Insert(uint16_t dbType, int16_t sqlType, bool isCandidate, Row row);
    void SetVisibleRange();
    bool IsBetter(int16_t candidate, int16_t current) const;

    Rows m_rows;
    Rows::iterator m_first;
    Rows::iterator m_end;
    Rows::iterator m_current;
    std::vector<bool> m_dataNeeded;
    bool m_fetchStarted;
    bool m_hasDataType;
    uint16_t m_dataType;
    bool m_hasBestMatch;
    bool m_bestMatch;
    /// The SQL type of the best row of each family (character, wide, binary).
    std::map<int, int16_t> m_familyBest;
    Support::AutoPtr<ColumnsMetadataAdapter> m_columns;
};

} // namespace DSI
} // namespace Kelvra

#endif
