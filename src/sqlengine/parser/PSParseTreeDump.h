#ifndef KELVRA_SQLENGINE_PSPARSETREEDUMP_H
#define KELVRA_SQLENGINE_PSPARSETREEDUMP_H

#include "support/text/kelvra_wstring.h"

#include <string>

namespace Kelvra {
namespace SQLEngine {

class PSParseNode;

/// Text forms of a tree for diagnostics and tests, written by walking the tree
/// (no recursion, so any depth goes). A missing top node raises "InvalidOperation".
class PSParseTreeDump
{
public:
    /// One line per node, its log text indented by one tab per level.
    static Support::kelvra_wstring GetStringRepresentation(PSParseNode* top);

    /// The whole tree on one line, as UTF-8: a non-terminal is its name without
    /// "PS_NT_" followed by its children in parentheses; a null node "-"; an
    /// identifier its text ("text" when quoted); a number its text; a character
    /// literal its text with quotes; a data-type literal "@" and its text; NULL;
    /// a date, time, timestamp or GUID value d, t, ts or guid and the quoted text;
    /// a parameter "?" and its index ("?default" for a left-out argument); a flag
    /// "!" and its name without "PS_FLAG_"; a function name "fn:" and the name; an
    /// interval literal "iv:", its kind, the value in quotes and "(leading,fractional)";
    /// an interval data type its text in braces.
    static std::string GetOneLine(PSParseNode* top);
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
