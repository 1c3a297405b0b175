#ifndef KELVRA_DSI_VLMETADATAFILTER_H
#define KELVRA_DSI_VLMETADATAFILTER_H

#include "dsi/metadata/StringMetadataFilter.h"

#include <vector>

namespace Kelvra {
namespace DSI {

/// The comma-separated table-type list of SQLTables: a cell passes when it equals
/// one item without regard to case. Null or "%" passes every row; a blank list
/// passes none.
class VLMetadataFilter : public StringMetadataFilter
{
public:
    /// Raises "InvalidFilterVal" for an item that comes out null.
    VLMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const Kelvra::Support::kelvra_wstring& quote, DSIOutputMetadataColumnTag tag, bool isWide);
    /// Copies a parsed list; the match-nothing flag starts off.
    VLMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const std::vector<Kelvra::Support::kelvra_wstring>& list, DSIOutputMetadataColumnTag tag,
                     bool isWide);
    VLMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const std::vector<Kelvra::Support::kelvra_wstring>& list,
                     const Kelvra::Support::kelvra_wstring& quote, DSIOutputMetadataColumnTag tag, bool isWide);

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;
    void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const override;

    const std::vector<Kelvra::Support::kelvra_wstring>& GetList() const { return m_list; }

    static void ParseFilter(const Kelvra::Support::kelvra_wstring& value, const Kelvra::Support::kelvra_wstring& quote,
                            std::vector<Kelvra::Support::kelvra_wstring>& list, bool& matchNothing);

private:
    static void TrimBlanksAndParseCommaSeparatedStringForTableType(const Kelvra::Support::kelvra_wstring& value,
                                                                   const Kelvra::Support::kelvra_wstring& quote,
                                                                   std::vector<Kelvra::Support::kelvra_wstring>& list,
                                                                   bool& matchNothing);

    Kelvra::Support::kelvra_wstring m_value;
    std::vector<Kelvra::Support::kelvra_wstring> m_list;
    bool m_matchNothing;
};

} // namespace DSI
} // namespace Kelvra

#endif
