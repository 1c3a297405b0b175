#ifndef KELVRA_DSI_PVMETADATAFILTER_H
#define KELVRA_DSI_PVMETADATAFILTER_H

#include "dsi/collation/ILikeMatcher.h"
#include "dsi/metadata/StringMetadataFilter.h"

namespace Kelvra {
namespace DSI {

/// A search pattern ("%", "_", an escape character), compiled once through the
/// default collation's search-pattern matcher and matched against the cell's
/// bytes: "_" is one character, the escape character escapes "%", "_" and itself
/// and is an ordinary character before anything else, and trailing blanks are
/// part of the name. A null pattern passes every row; a null cell is matched as
/// the empty value.
class PVMetadataFilter : public StringMetadataFilter
{
public:
    /// Raises "InvalidEscapeChar" (22019) for an escape that is not one character.
    PVMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& pattern,
                     const Kelvra::Support::kelvra_wstring& escape, DSIOutputMetadataColumnTag tag, bool isWide);
    /// Takes over a compiled matcher.
    PVMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& pattern,
                     const Kelvra::Support::kelvra_wstring& escape, Kelvra::Support::AutoPtr<ILikeMatcher> matcher,
                     DSIOutputMetadataColumnTag tag, bool isWide);

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;
    void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const override;

    /// True when the pattern holds "_" or "%", or the (non-empty) escape character.
    bool HasSearchPattern() const;

    /// The one name the pattern matches when it has no wildcard that is not
    /// escaped (its escapes taken out); false when it matches more than one name,
    /// or is null.
    bool GetLiteral(Kelvra::Support::kelvra_wstring& name) const;

    static Kelvra::Support::AutoPtr<ILikeMatcher> CreateLikeMatcher(const Kelvra::Support::kelvra_wstring& pattern,
                                                                    const Kelvra::Support::kelvra_wstring& escape,
                                                                    Kelvra::Support::EncodingType encoding);

private:
    Kelvra::Support::kelvra_wstring m_pattern;
    Kelvra::Support::kelvra_wstring m_escape;
    Kelvra::Support::AutoPtr<ILikeMatcher> m_matcher;
};

} // namespace DSI
} // namespace Kelvra

#endif
