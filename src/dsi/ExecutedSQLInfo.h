/*
 * Couples a statement's numeric code with its text in one small value, read through two getters
 * and without setters. The usual kinds exist once as shared constants, which code can refer to
 * instead of pairing a code and a text itself.
 */
#ifndef KELVRA_DSI_EXECUTEDSQLINFO_H
#define KELVRA_DSI_EXECUTEDSQLINFO_H

#include "support/text/kelvra_wstring.h"

#include <cstdint>

namespace Kelvra {
namespace DSI {

/// The kind of statement that produced a result: the code and text that ODBC
/// reports in SQL_DIAG_DYNAMIC_FUNCTION_CODE and SQL_DIAG_DYNAMIC_FUNCTION.
class ExecutedSQLInfo
{
public:
    /// Code 0 and the null text: an unknown statement.
    ExecutedSQLInfo();
    // Takes any pair unchecked, so the caller must see that the code and the text match.
    ExecutedSQLInfo(int16_t code, const Support::kelvra_wstring& description);

    int16_t GetCode() const { return m_code; }
    // The reference points into this object and is valid only as long as the object lives; for the
    // constants below, that is static storage duration.
    const Support::kelvra_wstring& GetDescription() const { return m_description; }

    // The statement kinds of ODBC's dynamic function table.
    static const ExecutedSQLInfo ALTER_DOMAIN;
    // These are declarations only: the class is still incomplete at this point, so its own objects
    // have to be defined in a source file.
    static const ExecutedSQLInfo ALTER_TABLE;
    static const ExecutedSQLInfo CREATE_ASSERTION;
    static const ExecutedSQLInfo CREATE_CHARACTER_SET;
    static const ExecutedSQLInfo CREATE_COLLATION;
    static const ExecutedSQLInfo CREATE_INDEX;
    static const ExecutedSQLInfo CREATE_TABLE;
    static const ExecutedSQLInfo CREATE_VIEW;
    static const ExecutedSQLInfo SELECT_CURSOR;
    static const ExecutedSQLInfo DYNAMIC_DELETE_CURSOR;
    static const ExecutedSQLInfo DELETE_WHERE;
    static const ExecutedSQLInfo CREATE_DOMAIN;
    static const ExecutedSQLInfo DROP_ASSERTION;
    static const ExecutedSQLInfo DROP_CHARACTER_SET;
    static const ExecutedSQLInfo DROP_COLLATION;
    static const ExecutedSQLInfo DROP_DOMAIN;
    static const ExecutedSQLInfo DROP_INDEX;
    static const ExecutedSQLInfo DROP_SCHEMA;
    static const ExecutedSQLInfo DROP_TABLE;
    static const ExecutedSQLInfo DROP_TRANSLATION;
    static const ExecutedSQLInfo DROP_VIEW;
    static const ExecutedSQLInfo GRANT;
    static const ExecutedSQLInfo INSERT;
    static const ExecutedSQLInfo CALL;
    static const ExecutedSQLInfo REVOKE;
    static const ExecutedSQLInfo CREATE_SCHEMA;
    static const ExecutedSQLInfo CREATE_TRANSLATION;
    static const ExecutedSQLInfo DYNAMIC_UPDATE_CURSOR;
    static const ExecutedSQLInfo UPDATE_WHERE;
    // The one constant with code 0, for a statement that fits none of the kinds above.
    static const ExecutedSQLInfo UNKNOWN_STATEMENT;

private:
    // Signed, because the two index kinds have the codes -1 and -2.
    int16_t m_code;
    Support::kelvra_wstring m_description;
};

} // namespace DSI
} // namespace Kelvra

#endif
