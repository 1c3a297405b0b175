#ifndef KELVRA_DSI_STRINGMETADATAFILTER_H
#define KELVRA_DSI_STRINGMETADATAFILTER_H

#include "dsi/metadata/DSIMetadataFilter.h"
#include "support/platform/AutoArrayPtr.h"
#include "support/platform/AutoPtr.h"
#include "support/text/EncodingType.h"
#include "support/text/kelvra_wstring.h"
#include "support/types/SqlData.h"
#include "support/types/SqlTypeMetadata.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

class IConnection;

/// "_" and "%", the wildcards a search pattern may hold.
extern const Kelvra::Support::kelvra_wstring g_underscore;
extern const Kelvra::Support::kelvra_wstring g_percent;
/// The table-type list that means every type, and the list's separators and quote.
extern const Kelvra::Support::kelvra_wstring g_allTableTypes;
extern const Kelvra::Support::kelvra_wstring g_comma;
extern const Kelvra::Support::kelvra_wstring g_commaWithSpace;
extern const Kelvra::Support::kelvra_wstring g_singleQuote;

/// The common part of the text filters: a character holder (wide or not) made for
/// the connection, which the source writes each row's cell into.
class StringMetadataFilter : public DSIMetadataFilter
{
public:
    /// The connection may be null: the process-wide factories are used then.
    StringMetadataFilter(IConnection* connection, DSIOutputMetadataColumnTag tag, bool isWide);
    ~StringMetadataFilter() override;

    Kelvra::Support::SqlData* GetSqlData() override;

    /// The filter's value: the processed identifier, the argument or the pattern.
    virtual void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const = 0;

    /// Text in the holder's encoding; a null text gives null and 0.
    static Kelvra::Support::AutoArrayPtr<uint8_t> ConvertToEncoding(const Kelvra::Support::kelvra_wstring& text,
                                                                     Kelvra::Support::EncodingType encoding,
                                                                     uint32_t& length);

protected:
    /// The cell now in the holder as text; a null cell reads as the empty string,
    /// so that an empty argument finds the objects without a catalog or schema.
    Kelvra::Support::kelvra_wstring GetCellText() const;

    /// Logs "Filter string (in UTF-8) is ..." at trace level; never throws.
    void LogValue(Kelvra::Support::ILogger* logger, const char* className,
                  const Kelvra::Support::kelvra_wstring& value) const;

    IConnection* m_connection;
    bool m_isWide;
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlTypeMetadata> m_metadata;
    Kelvra::Support::AutoPtr<Kelvra::Support::SqlData> m_data;
    Kelvra::Support::EncodingType m_encoding;
};

} // namespace DSI
} // namespace Kelvra

#endif
