#ifndef KELVRA_ODBC_STATEMENT_NONCANCELABLESTATEMENTSECTION_H
#define KELVRA_ODBC_STATEMENT_NONCANCELABLESTATEMENTSECTION_H

namespace Kelvra {
namespace ODBC {

class Statement;

/// The scope of a call that cannot be cancelled: it holds the statement's
/// state lock throughout (so SQLCancel waits for it), clears a cancel left
/// from before (closing the cursor it left to be closed) and marks no
/// cancelable call in progress.
class NonCancelableStatementSection
{
public:
    explicit NonCancelableStatementSection(Statement& statement);
    ~NonCancelableStatementSection();

    NonCancelableStatementSection(const NonCancelableStatementSection&) = delete;
    NonCancelableStatementSection& operator=(const NonCancelableStatementSection&) = delete;

private:
    Statement& m_statement;
};

} // namespace ODBC
} // namespace Kelvra

#endif
