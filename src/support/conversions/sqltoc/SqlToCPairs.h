#ifndef KELVRA_SUPPORT_SQLTOCPAIRS_H
#define KELVRA_SUPPORT_SQLTOCPAIRS_H

#include "support/conversions/sqltoc/IntervalSqlToCFunctors.h"
#include "support/conversions/sqltoc/SqlToCFunctor.h"
#include "support/conversions/sqltoc/ValueReaderSqlToCFunctors.h"

// Every SQL-to-C pair served by a SqlToCFunctor<S, C>, the three families joined:
// X(S, C, SHAPE, BODY) once per pair (see SqlToCFunctorMacros.h). The table set-up
// registers exactly these; the twelve pairs of character data into SQL_C_CHAR and
// SQL_C_WCHAR are not among them, they copy code units through
// CharToCharIdentEncCvtFunctor<W>. X must take a variadic tail: BODY may hold
// template commas.
#define KELVRA_SQLTOC_PAIRS(X)                                                                              \
    KELVRA_SQLTOC_BASIC_PAIRS(X) KELVRA_SQLTOC_VALUE_READER_PAIRS(X) KELVRA_SQLTOC_INTERVAL_PAIRS(X)

#endif
