#ifndef KELVRA_SQLENGINE_PSSCANNERSUPPORT_H
#define KELVRA_SQLENGINE_PSSCANNERSUPPORT_H

#include <cstddef>

namespace Kelvra {
namespace SQLEngine {

class PSAbstractParseTreeBuilder;
class PSLimitChecker;

/// What the scanner's rules do with a match: copy it into a builder buffer, check
/// it against the limits, collapse doubled delimiters, tell keywords from names.
/// Kept out of the generated scanner so that it stays small.
class PSScannerSupport
{
public:
    /// The scanner's fatal-error hook: raises "LexerScannerInitFail" instead of
    /// ending the process.
    [[noreturn]] static void Fatal(const char* message);

    /// A zero-terminated copy in a builder buffer ("MemAllocErr" when none is left).
    static const char* CopyString(PSAbstractParseTreeBuilder* builder, const char* text, size_t length);
    /// A character literal with its quotes, each doubled apostrophe inside collapsed.
    static const char* CopyCharLiteral(PSAbstractParseTreeBuilder* builder, const char* text, size_t length);
    /// An SQL_TSI_ word as written; "InvalidSqlDataTypeSpecified" unless it is one of the nine units.
    static const char* CopyIntervalUnit(PSAbstractParseTreeBuilder* builder, const char* text, size_t length);
    /// The table's spelling of an SQL_ data-type name; "InvalidSqlDataTypeSpecified" otherwise.
    static const char* DataTypeName(const char* text, size_t length);
    /// T_USINT_LIT up to the largest signed 64-bit value, T_DECNUM_LIT beyond.
    static int IntegerKind(const char* text, size_t length);
    /// The body of a delimited identifier, each doubled delimiter collapsed, checked for length.
    static const char* DelimitedIdentifier(PSAbstractParseTreeBuilder* builder, PSLimitChecker* checker,
                                           const char* text, size_t length);
    /// A word: a keyword's token, or T_IDENTIFIER; sets the value of names and relaxed keywords.
    static int Word(PSAbstractParseTreeBuilder* builder, PSLimitChecker* checker, const char* text, size_t length,
                    const char** value);
};

} // namespace SQLEngine
} // namespace Kelvra

union PS_SQL_STYPE;
struct PS_SQL_LTYPE;

/// The scanning function of PSScanner.l: the next token's kind (0 at the end),
/// its value and its location.
int ps_sql_scan(union PS_SQL_STYPE* value, struct PS_SQL_LTYPE* location, void* scanner,
                Kelvra::SQLEngine::PSAbstractParseTreeBuilder* builder, Kelvra::SQLEngine::PSLimitChecker* checker);

#endif
