#ifndef KELVRA_DSI_DSIMETADATAFILTER_H
#define KELVRA_DSI_DSIMETADATAFILTER_H

#include "dsi/metadata/DSIOutputMetadataColumnTag.h"
#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace Support {
class ILogger;
class SqlData;
} // namespace Support

namespace DSI {

class DSIMetadataRestrictionGenerator;

/// The filter of one catalog argument: it restricts the output column of its tag.
/// The source writes the current row's cell into the filter's holder; Filter()
/// then says whether the row passes.
class DSIMetadataFilter
{
public:
    explicit DSIMetadataFilter(DSIOutputMetadataColumnTag tag) : m_tag(tag) {}
    virtual ~DSIMetadataFilter() {}

    DSIMetadataFilter(const DSIMetadataFilter&) = delete;
    DSIMetadataFilter& operator=(const DSIMetadataFilter&) = delete;

    /// A filter that decides every row alike, owned by the caller. Refused with
    /// InvalidOperationException by a filter class that does not supply it.
    virtual DSIMetadataFilter* Clone() const;

    /// True when the cell now in the holder passes.
    virtual bool Filter() = 0;

    /// The holder the source writes each row's cell into.
    virtual Kelvra::Support::SqlData* GetSqlData() = 0;

    /// Writes the filter's value to the log at trace level; never throws.
    virtual void LogFilter(Kelvra::Support::ILogger* logger) = 0;

    /// Calls the generator's Visit overload for the filter's own class.
    virtual void Accept(DSIMetadataRestrictionGenerator* generator) const = 0;

    DSIOutputMetadataColumnTag GetTag() const { return m_tag; }

    /// Writes text into the holder as wide characters and tests it, so that a
    /// driver can test a value before it produces a row.
    bool Filter(const Kelvra::Support::kelvra_wstring& text);

private:
    DSIOutputMetadataColumnTag m_tag;
};

} // namespace DSI
} // namespace Kelvra

#endif
