#ifndef KELVRA_SQLENGINE_PSSQLTEXTBUILDER_H
#define KELVRA_SQLENGINE_PSSQLTEXTBUILDER_H

#include "support/text/kelvra_wstring.h"

namespace Kelvra {
namespace SQLEngine {

/// A generated text written piece by piece into one UTF-16 buffer that grows by
/// doubling, then handed over as a string. Appending copies the piece and
/// nothing else, where appending to a string goes through the text library's
/// checks every time: a long statement is thousands of pieces. The text is never
/// null; a builder is used by one generator operation at a time.
class PSSqlTextBuilder
{
public:
    PSSqlTextBuilder();
    explicit PSSqlTextBuilder(const Support::kelvra_wstring& start);
    /// Writes on at the end of the string, taking its buffer over.
    explicit PSSqlTextBuilder(Support::kelvra_wstring&& start);
    ~PSSqlTextBuilder();

    PSSqlTextBuilder(const PSSqlTextBuilder&) = delete;
    PSSqlTextBuilder& operator=(const PSSqlTextBuilder&) = delete;

    /// A null text adds nothing.
    PSSqlTextBuilder& operator+=(const Support::kelvra_wstring& text);
    PSSqlTextBuilder& operator+=(UChar unit);

    bool IsEmpty() const { return m_length == 0; }

    /// The text written so far; the builder is empty afterwards.
    Support::kelvra_wstring Take();

private:
    void Append(const UChar* units, int count);
    void Open(int capacity);
    void Grow(int needed);

    Support::kelvra_wstring m_text;
    UChar* m_units;
    int m_length;
    int m_capacity;
};

} // namespace SQLEngine
} // namespace Kelvra

#endif
