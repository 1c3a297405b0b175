#ifndef KELVRA_DSI_IDMETADATAFILTER_H
#define KELVRA_DSI_IDMETADATAFILTER_H

#include "dsi/metadata/StringMetadataFilter.h"

namespace Kelvra {
namespace DSI {

/// An argument read as an identifier (metadata id on): the text between the first
/// two identifier quotes, or the argument without trailing blanks; it matches cells
/// without regard to case. A null argument passes every row.
class IDMetadataFilter : public StringMetadataFilter
{
public:
    IDMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const Kelvra::Support::kelvra_wstring& quote, DSIOutputMetadataColumnTag tag, bool isWide);
    /// Keeps an identifier processed already.
    IDMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& processedValue,
                     DSIOutputMetadataColumnTag tag, bool isWide);

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;
    void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const override;

    static Kelvra::Support::kelvra_wstring ProcessFilter(const Kelvra::Support::kelvra_wstring& value,
                                                         const Kelvra::Support::kelvra_wstring& quote);

private:
    Kelvra::Support::kelvra_wstring m_identifier;
};

} // namespace DSI
} // namespace Kelvra

#endif
