#ifndef KELVRA_TESTLIB_SQLENGINE_SQLCORPUS_H
#define KELVRA_TESTLIB_SQLENGINE_SQLCORPUS_H

#include <cstddef>

namespace Kelvra {
namespace Testing {

/// One statement of the test corpus and its tree (or error) as ParseToLine gives it.
struct SqlCorpusEntry
{
    const char* m_statement;
    const char* m_line;
};

/// Statements of every kind the parser accepts, with their trees.
extern const SqlCorpusEntry SQL_CORPUS[];
extern const size_t SQL_CORPUS_SIZE;

} // namespace Testing
} // namespace Kelvra

#endif
