#ifndef KELVRA_DSI_IDMETADATAFILTER_H
#define KELVRA_DSI_IDMETADATAFILTER_H

#include "dsi/metadata/StringMetadataFilter.h"

namespace Kelvra {
namespace DSI {

/// An argument read as an identifier (metadata id on), as ODBC reads one: blanks
/// around a quoted identifier go, its quotes go and a doubled quote inside is one
/// quote; an unquoted identifier loses its trailing blanks. Besides the quote
/// that SQLGetInfo reports, a driver may name the identifier quote its data
/// source reads as its own: an argument enclosed in either is quoted. Nothing else is taken
/// out: "%", "_" and the search-pattern escape are ordinary characters. The
/// identifier matches cells exactly where the connection's identifier case (for
/// unquoted ones) or quoted-identifier case (for quoted ones) is SQL_IC_SENSITIVE,
/// and without regard to case otherwise. A null argument passes every row.
class IDMetadataFilter : public StringMetadataFilter
{
public:
    IDMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const Kelvra::Support::kelvra_wstring& quote, DSIOutputMetadataColumnTag tag, bool isWide);
    /// As above, with the data source's own identifier quote (empty: none).
    IDMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& value,
                     const Kelvra::Support::kelvra_wstring& quote, const Kelvra::Support::kelvra_wstring& sourceQuote,
                     DSIOutputMetadataColumnTag tag, bool isWide);
    /// Keeps an identifier processed already, compared as the flag says.
    IDMetadataFilter(IConnection* connection, const Kelvra::Support::kelvra_wstring& processedValue,
                     bool caseSensitive, DSIOutputMetadataColumnTag tag, bool isWide);

    DSIMetadataFilter* Clone() const override;
    bool Filter() override;
    void LogFilter(Kelvra::Support::ILogger* logger) override;
    void Accept(DSIMetadataRestrictionGenerator* generator) const override;
    void GetStringFilterValue(Kelvra::Support::kelvra_wstring& out) const override;

    /// True when the identifier matches only a cell of exactly its own text, so
    /// that a source may look the name up as it stands.
    bool IsCaseSensitive() const { return m_caseSensitive; }

    /// The identifier of the argument; quoted tells whether it was quoted.
    static Kelvra::Support::kelvra_wstring ProcessFilter(const Kelvra::Support::kelvra_wstring& value,
                                                         const Kelvra::Support::kelvra_wstring& quote, bool& quoted);
    /// The identifier of the argument quoted with quote or with sourceQuote
    /// (whichever encloses it), or unquoted.
    static Kelvra::Support::kelvra_wstring ProcessFilter(const Kelvra::Support::kelvra_wstring& value,
                                                         const Kelvra::Support::kelvra_wstring& quote,
                                                         const Kelvra::Support::kelvra_wstring& sourceQuote,
                                                         bool& quoted);

private:
    Kelvra::Support::kelvra_wstring m_identifier;
    bool m_caseSensitive;
};

} // namespace DSI
} // namespace Kelvra

#endif
