#ifndef KELVRA_DSI_OAMETADATAFILTER_H
#define KELVRA_DSI_OAMETADATAFILTER_H

#include "dsi/metadata/StringMetadataFilter.h"

namespace Kelvra {
namespace DSI {

/// An ordinary argument: the cell's bytes must equal the argument's, converted once
/// to the holder's encoding (case, blanks and wildcards all count). A null argument
/// passes every row; an empty one matches empty and null cells.
class OAMetadataFilter : public StringMetadataFilter
{
public:
    OAMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     DSIOutputMetadataColumnTag tag, bool isWide);
    /// Takes over bytes converted already (length bytes in the holder's encoding).
    OAMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     Kelvra::Support::AutoArrayPtr<uint8_t> converted, uint32_t convertedLength,
                     DSIOutputMetadataColumnTag tag, bool isWide);

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;
    void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const override;

private:
    Kelvra::Support::kelvra_wstring m_value;
    Kelvra::Support::AutoArrayPtr<uint8_t> m_converted;
    uint32_t m_convertedLength;
};

} // namespace DSI
} // namespace Kelvra

#endif
