#ifndef KELVRA_SQLENGINE_PSLIMITCHECKER_H
#define KELVRA_SQLENGINE_PSLIMITCHECKER_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

namespace Kelvra {
namespace DSI {
class IConnection;
}

namespace SQLEngine {

class PSNonTerminalParseNode;

/// The data source's size limits and reserved words for one parse, read once from
/// the DSI connection, and the running counts of the statement being parsed. A
/// broken limit raises SESqlErrorException with the limit's error from the table.
/// A limit of 0 means none, except for the identifier length, which is checked
/// always, also with limit checks switched off.
class PSLimitChecker
{
public:
    /// Reads the limits (and, with checks on, the reserved words). A property of
    /// the wrong kind fails here. `reservedWords`, when given, is the
    /// comma-separated list used in place of the connection's keyword list (which
    /// is what the data source reports to applications).
    PSLimitChecker(DSI::IConnection* connection, bool parseVendorStrings, bool ignoreLimits,
                   const Support::kelvra_wstring* reservedWords = nullptr);
    /// Copies limits, words, connection and switches; the copy's counts start at 0.
    PSLimitChecker(const PSLimitChecker& other);
    PSLimitChecker& operator=(const PSLimitChecker&) = delete;

    /// Reads the limits from the connection; with ignoreLimits only the identifier length.
    void InitializeLimits(bool ignoreLimits);
    /// Splits the reserved-word list at "," (pieces not trimmed) into the set,
    /// upper-cased. The set of a list is built once per process and shared.
    void TokenizeKeywords();

    void CheckMaxBinaryLiteralLen(const std::string& text) const;
    void CheckMaxCharLiteralLen(const std::string& text) const;
    void CheckMaxIndexSize(uint32_t size) const;
    void CheckMaxRowSize(uint32_t size) const;
    void CheckMaxStatementLen(uint32_t length) const;
    void CheckMaxCatalogNameLen(const Support::kelvra_wstring& name) const;
    void CheckMaxColumnNameLen(const Support::kelvra_wstring& name) const;
    void CheckMaxCursorNameLen(const std::string& name) const;
    /// In bytes; enforced whatever the switches say.
    void CheckMaxIdentifierLen(const std::string& name) const;
    void CheckMaxProcedureNameLen(const Support::kelvra_wstring& name) const;
    void CheckMaxSchemaNameLen(const Support::kelvra_wstring& name) const;
    void CheckMaxTableNameLen(const Support::kelvra_wstring& name) const;
    void CheckMaxUserNameLen(const std::string& name) const;

    void CheckMaxColumnsInSelect(uint16_t count) const;
    void CheckMaxColumnsInOrderBy(uint16_t count) const;
    void CheckMaxColumnsInGroupBy(uint16_t count) const;
    void CheckMaxColumnsInTable(uint16_t count) const;
    void CheckMaxTablesInSelect(uint16_t count) const;
    void CheckMaxColumnsInIndex(uint16_t count) const;

    /// Each adds one (also with checks off) and checks the new count.
    void IncrementSelectListColumnsCount();
    void IncrementOrderByColumnsCount();
    void IncrementGroupByColumnsCount();
    uint16_t IncrementTableColumnsCount();
    void IncrementTablesInSelectCount();

    /// "ReservedKeywordUsed" with the word as given when its upper-cased form is reserved.
    void CheckKeywordViolation(const Support::kelvra_wstring& word) const;
    /// The same for a word as UTF-8 bytes, as the scanner has it.
    void CheckKeywordViolation(const char* word, size_t length) const;
    /// True when any word is reserved.
    bool HasReservedWords() const { return m_keywordSet != nullptr && !m_keywordSet->empty(); }
    /// Refuses a return escape over a statement kind the data source cannot return
    /// values from (connection property 174).
    void CheckReturnEscape(PSNonTerminalParseNode& node) const;

    /// Clears the five counts.
    void Reset();
    bool GetParseVendorStrings() const { return m_parseVendorStrings; }
    PSLimitChecker& GetParserLimits() { return *this; }

    /// The one upper-casing of reserved words and candidate words (the wide
    /// string's, by ICU's root locale, so that the process locale cannot change
    /// which words are reserved).
    static Support::kelvra_wstring UpperCase(const Support::kelvra_wstring& word);

private:
    Support::kelvra_wstring m_keywords;
    Support::kelvra_wstring m_maxRowSizeIncludesLong;
    uint32_t m_maxBinaryLiteralLen;
    uint32_t m_maxCharLiteralLen;
    uint32_t m_maxIndexSize;
    uint32_t m_maxRowSize;
    uint32_t m_maxStatementLen;
    uint16_t m_maxCatalogNameLen;
    uint16_t m_maxColumnNameLen;
    uint16_t m_maxColumnsInGroupBy;
    uint16_t m_maxColumnsInIndex;
    uint16_t m_maxColumnsInOrderBy;
    uint16_t m_maxColumnsInSelect;
    uint16_t m_maxColumnsInTable;
    uint16_t m_maxCursorNameLen;
    uint16_t m_maxIdentifierLen;
    uint16_t m_maxProcedureNameLen;
    uint16_t m_maxSchemaNameLen;
    uint16_t m_maxTableNameLen;
    uint16_t m_maxTablesInSelect;
    uint16_t m_maxUserNameLen;
    /// The upper-cased reserved words as UTF-8; shared by every checker of the list.
    std::shared_ptr<const std::unordered_set<std::string>> m_keywordSet;
    DSI::IConnection* m_connection;
    uint16_t m_selectListColumnsCount;
    uint16_t m_orderByColumnsCount;
    uint16_t m_groupByColumnsCount;
    uint16_t m_tableColumnsCount;
    uint16_t m_tablesInSelectCount;
    bool m_parseVendorStrings;
    bool m_ignoreLimits;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
