/*
 * Declares the interface through which catalog code obtains its row filters without naming
 * concrete filter classes. Each method returns a new filter in an owning pointer, so the receiver
 * decides how long it lives.
 */
#ifndef KELVRA_DSI_IMETADATAFILTERFACTORY_H
#define KELVRA_DSI_IMETADATAFILTERFACTORY_H

#include "dsi/metadata/DSIMetadataTableID.h"
#include "dsi/metadata/DSIOutputMetadataColumnTag.h"
#include "support/platform/AutoPtr.h"
#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

// Only named in the signatures here, so a declaration is enough; code that deletes a filter needs
// the full class definition.
class DSIMetadataFilter;

/// A connection's maker of the filters of catalog arguments. The text filters take
/// the argument, the escape character, the identifier quote, the result kind, the
/// restricted column's tag and whether the filter's holder is wide.
class IMetadataFilterFactory
{
public:
    // Virtual, so that deleting an implementation through this interface runs its own destructor.
    virtual ~IMetadataFilterFactory() {}

    // The four text methods share one parameter list, and its first three parameters have the same
    // type. The compiler therefore accepts a call to the wrong method or with swapped strings, so
    // check both when changing a call.
    virtual Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateOrdinaryFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) = 0;

    virtual Kelvra::Support::AutoPtr<DSIMetadataFilter> CreatePatternValueFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) = 0;

    virtual Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateIdentifierFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) = 0;

    virtual Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateValueListFilter(
        const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& escapeChar,
        const Kelvra::Support::kelvra_wstring& identifierQuote, DSIMetadataTableID tableId,
        DSIOutputMetadataColumnTag tag, bool isWide) = 0;

    // There is no text to unescape or unquote, so only the number is passed. It must fit in 16
    // signed bits, -32768 to 32767, before the call.
    virtual Kelvra::Support::AutoPtr<DSIMetadataFilter> CreateSmallIntFilter(DSIMetadataTableID tableId,
                                                                             DSIOutputMetadataColumnTag tag,
                                                                             int16_t value) = 0;
};

} // namespace DSI
} // namespace Kelvra

#endif
