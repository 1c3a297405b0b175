#ifndef KELVRA_SQLENGINE_PSKEYWORDTABLE_H
#define KELVRA_SQLENGINE_PSKEYWORDTABLE_H

#include <cstddef>
#include <string>

namespace Kelvra {
namespace SQLEngine {

/// The scanner's two word tables: the 123 keywords (each the name of a grammar
/// terminal without its T_ prefix) and the 39 ODBC data-type names. Both are
/// looked up without regard to case.
class PSKeywordTable
{
public:
    /// The keyword's token, or 0 when the word is no keyword.
    static int Lookup(const char* word, size_t length);
    /// The 21 relaxed keywords, which may also stand as names and carry their word.
    static bool IsRelaxed(int token);
    /// CURRENT_DATE, CURRENT_TIME and CURRENT_TIMESTAMP: they carry their word, unchecked.
    static bool IsCurrentDateTime(int token);
    /// The table's own upper-case spelling of an ODBC data-type name, or null.
    static const char* LookupDataType(const char* word, size_t length);
    /// Whether a word, written as a function's name before "(", scans back as a call
    /// of that name: any name that is no keyword, a relaxed keyword, or one of the
    /// keywords that the grammar calls functions by (CONVERT, CAST, EXTRACT,
    /// CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP, USER, LEFT, RIGHT, INSERT,
    /// NULL, TIMESTAMPADD, TIMESTAMPDIFF).
    static bool CanNameFunction(const std::string& word);
    /// One of the nine TIMESTAMPADD/TIMESTAMPDIFF units (SQL_TSI_...).
    static bool IsIntervalUnit(const char* word, size_t length);
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
