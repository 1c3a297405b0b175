#ifndef KELVRA_DSI_DSIMETADATASOURCE_H
#define KELVRA_DSI_DSIMETADATASOURCE_H

#include "dsi/metadata/DSIOutputMetadataColumnTag.h"
#include "dsi/results/DSIColumnMetadata.h"
#include "dsi/results/DSIDirection.h"
#include "support/platform/AutoValueMap.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Kelvra {
namespace Support {
class SqlData;
}

namespace DSI {

class DSICustomMetadataColumn;
class DSIMetadataFilter;

/// The restriction map: catalog arguments by the tag of the column they restrict.
typedef std::map<DSIOutputMetadataColumnTag, Kelvra::Support::kelvra_wstring> DSIMetadataRestrictions;

/// A driver's walk over one catalog result, one row at a time, writing any cell of
/// the current row, named by its tag, into a value holder.
class DSIMetadataSource
{
public:
    /// Copies the restrictions, which derived sources may use to fetch fewer rows.
    explicit DSIMetadataSource(const DSIMetadataRestrictions& restrictions);
    virtual ~DSIMetadataSource();

    DSIMetadataSource(const DSIMetadataSource&) = delete;
    DSIMetadataSource& operator=(const DSIMetadataSource&) = delete;

    /// Forgets the current position.
    virtual void CloseCursor() = 0;

    /// Appends the source's extra columns; the caller owns them. Adds none.
    virtual void GetCustomColumns(std::vector<DSICustomMetadataColumn*>& columns);

    /// Writes the current row's cell for tag into data from byte offset, at most
    /// maxSize bytes (-1 all); true when more of the cell remains.
    virtual bool GetMetadata(DSIOutputMetadataColumnTag tag, Kelvra::Support::SqlData* data, int64_t offset,
                             int64_t maxSize) = 0;

    /// The same for a custom column; refused with "FuncNotSupported".
    virtual bool GetCustomMetadata(uint16_t customTag, Kelvra::Support::SqlData* data, int64_t offset,
                                   int64_t maxSize);

    /// The number of rows; all bits set when unknown (the default).
    virtual uint64_t GetRowCount();

    /// Lets a source replace the type or column metadata of standard columns, by tag.
    /// Adds nothing.
    virtual void GetOverriddenColumnMetadata(
        Kelvra::Support::AutoValueMap<DSIOutputMetadataColumnTag, Kelvra::Support::SqlTypeMetadata>& types,
        Kelvra::Support::AutoValueMap<DSIOutputMetadataColumnTag, DSIColumnMetadata>& columns) const;

    /// Lets a source take filters it applies itself out of the vector (it then owns
    /// them). Takes none.
    virtual void PassdownFilters(std::vector<DSIMetadataFilter*>& filters);

    /// Moves to the next row; true when on a row.
    virtual bool Move(DSIDirection direction, int64_t offset) = 0;

protected:
    DSIMetadataRestrictions m_restrictions;
};

} // namespace DSI
} // namespace Kelvra

#endif
