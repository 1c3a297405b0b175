#ifndef KELVRA_TESTLIB_SCRIPTEDMETADATASOURCE_H
#define KELVRA_TESTLIB_SCRIPTEDMETADATASOURCE_H

#include "dsi/metadata/DSIMetadataSource.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelvra {
namespace Testing {

/// One cell of a scripted catalog row: text, a small integer (written in the
/// width of the column's type: bit, small integer or integer) or NULL.
struct ScriptedCatalogCell
{
    enum Kind
    {
        NULL_CELL,
        TEXT,
        INT16
    };
    ScriptedCatalogCell() : kind(NULL_CELL), number(0) {}
    ScriptedCatalogCell(const char* value) : kind(TEXT), text(value), number(0) {}
    ScriptedCatalogCell(int value) : kind(INT16), number(static_cast<int16_t>(value)) {}

    Kind kind;
    Support::kelvra_wstring text;
    int16_t number;
};

typedef std::map<DSI::DSIOutputMetadataColumnTag, ScriptedCatalogCell> ScriptedRow;

/// A metadata source that serves fixed rows and records how it is used: the
/// restrictions it was made with, the cells asked for, its closes and its end.
class ScriptedMetadataSource : public DSI::DSIMetadataSource
{
public:
    /// What the source observed; outlives the source.
    struct Log
    {
        int destroyed = 0;
        int closes = 0;
        int cellReads = 0;
        DSI::DSIMetadataRestrictions restrictions;
    };

    ScriptedMetadataSource(const DSI::DSIMetadataRestrictions& restrictions, std::vector<ScriptedRow> rows,
                           Log* log = nullptr);
    ~ScriptedMetadataSource() override;

    void CloseCursor() override;
    bool GetMetadata(DSI::DSIOutputMetadataColumnTag tag, Support::SqlData* data, int64_t offset,
                     int64_t maxSize) override;
    bool GetCustomMetadata(uint16_t customTag, Support::SqlData* data, int64_t offset, int64_t maxSize) override;
    uint64_t GetRowCount() override;
    void GetCustomColumns(std::vector<DSI::DSICustomMetadataColumn*>& columns) override;
    void PassdownFilters(std::vector<DSI::DSIMetadataFilter*>& filters) override;
    bool Move(DSI::DSIDirection direction, int64_t offset) override;

    /// Adds one custom text column with this tag; its cells read "custom<row>".
    uint16_t customTag = 0;
    /// Takes every filter offered.
    bool takeAllFilters = false;
    /// Fails while handing out its custom columns.
    bool failOnCustomColumns = false;
    bool reportRowCount = false;

private:
    static void WriteCell(const ScriptedCatalogCell& cell, Support::SqlData* data);

    std::vector<ScriptedRow> m_rows;
    Log* m_log;
    size_t m_position;
    bool m_started;
    std::vector<DSI::DSIMetadataFilter*> m_takenFilters;
};

} // namespace Testing
} // namespace Kelvra

#endif
