/*
 * Answers which ODBC functions the driver offers from two constant tables, one of ids supported
 * directly and one pairing ODBC 2 ids with their ODBC 3 successors. The two bulk answers clear the
 * caller's whole buffer and then mark ids in it, as array elements or as bits; the single answer
 * searches the tables. No state changes, so calls need no lock and no order. A function added to
 * the first table shows up in all three answers, except that the ODBC 2 array leaves out ids too
 * large for it.
 */
#include "odbc/driver/ODBCFunctionsHelper.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Kelvra {
namespace ODBC {

static_assert(ODBCFunctionsHelper::ODBC3_BITMAP_SIZE == SQL_API_ODBC3_ALL_FUNCTIONS_SIZE, "bitmap size");
// The id decides which word and bit the bitmap sets, so a header with another value stops the
// build here.
static_assert(SQL_API_SQLCANCELHANDLE == 1022, "SQLCancelHandle id");

namespace {

const uint16_t SUPPORTED[] = {
    SQL_API_SQLALLOCHANDLE,     SQL_API_SQLBINDCOL,          SQL_API_SQLBINDPARAMETER,  SQL_API_SQLBROWSECONNECT,
    SQL_API_SQLCANCEL,          SQL_API_SQLCANCELHANDLE,     SQL_API_SQLCLOSECURSOR,    SQL_API_SQLCOLATTRIBUTE,
    SQL_API_SQLCOLUMNPRIVILEGES, SQL_API_SQLCOLUMNS,         SQL_API_SQLCONNECT,        SQL_API_SQLCOPYDESC,
    SQL_API_SQLDATASOURCES,     SQL_API_SQLDESCRIBECOL,      SQL_API_SQLDESCRIBEPARAM,  SQL_API_SQLDISCONNECT,
    SQL_API_SQLDRIVERCONNECT,   SQL_API_SQLDRIVERS,          SQL_API_SQLENDTRAN,        SQL_API_SQLEXECDIRECT,
    SQL_API_SQLEXECUTE,         SQL_API_SQLEXTENDEDFETCH,    SQL_API_SQLFETCH,          SQL_API_SQLFETCHSCROLL,
    SQL_API_SQLFOREIGNKEYS,     SQL_API_SQLFREEHANDLE,       SQL_API_SQLFREESTMT,       SQL_API_SQLGETCONNECTATTR,
    SQL_API_SQLGETCURSORNAME,   SQL_API_SQLGETDATA,          SQL_API_SQLGETDESCFIELD,   SQL_API_SQLGETDESCREC,
    SQL_API_SQLGETDIAGFIELD,    SQL_API_SQLGETDIAGREC,       SQL_API_SQLGETENVATTR,     SQL_API_SQLGETFUNCTIONS,
    SQL_API_SQLGETINFO,         SQL_API_SQLGETSTMTATTR,      SQL_API_SQLGETTYPEINFO,    SQL_API_SQLMORERESULTS,
    SQL_API_SQLNATIVESQL,       SQL_API_SQLNUMPARAMS,        SQL_API_SQLNUMRESULTCOLS,  SQL_API_SQLPARAMDATA,
    SQL_API_SQLPREPARE,         SQL_API_SQLPRIMARYKEYS,      SQL_API_SQLPROCEDURECOLUMNS, SQL_API_SQLPROCEDURES,
    SQL_API_SQLPUTDATA,         SQL_API_SQLROWCOUNT,         SQL_API_SQLSETCONNECTATTR, SQL_API_SQLSETCURSORNAME,
    SQL_API_SQLSETDESCFIELD,    SQL_API_SQLSETDESCREC,       SQL_API_SQLSETENVATTR,     SQL_API_SQLSETSTMTATTR,
    SQL_API_SQLSPECIALCOLUMNS,  SQL_API_SQLSTATISTICS,       SQL_API_SQLTABLEPRIVILEGES, SQL_API_SQLTABLES};
// Adding or dropping an entry fails the build until this count is changed with it; a duplicate
// that replaces another entry would go unnoticed.
static_assert(sizeof(SUPPORTED) / sizeof(SUPPORTED[0]) == 60, "the supported functions");

// ODBC 2 functions and the ODBC 3 functions that replace them.
const uint16_t REPLACED[][2] = {{SQL_API_SQLALLOCCONNECT, SQL_API_SQLALLOCHANDLE},
                                {SQL_API_SQLALLOCENV, SQL_API_SQLALLOCHANDLE},
                                {SQL_API_SQLALLOCSTMT, SQL_API_SQLALLOCHANDLE},
                                {SQL_API_SQLBINDPARAM, SQL_API_SQLBINDPARAMETER},
                                {SQL_API_SQLCOLATTRIBUTES, SQL_API_SQLCOLATTRIBUTE},
                                {SQL_API_SQLERROR, SQL_API_SQLGETDIAGREC},
                                {SQL_API_SQLFREECONNECT, SQL_API_SQLFREEHANDLE},
                                {SQL_API_SQLFREEENV, SQL_API_SQLFREEHANDLE},
                                {SQL_API_SQLFREESTMT, SQL_API_SQLFREEHANDLE},
                                {SQL_API_SQLSETPARAM, SQL_API_SQLBINDPARAMETER},
                                {SQL_API_SQLTRANSACT, SQL_API_SQLENDTRAN},
                                {SQL_API_SQLGETCONNECTOPTION, SQL_API_SQLGETCONNECTATTR},
                                {SQL_API_SQLGETSTMTOPTION, SQL_API_SQLGETSTMTATTR},
                                {SQL_API_SQLSETCONNECTOPTION, SQL_API_SQLSETCONNECTATTR},
                                {SQL_API_SQLSETSTMTOPTION, SQL_API_SQLSETSTMTATTR},
                                {SQL_API_SQLPARAMOPTIONS, SQL_API_SQLSETSTMTATTR}};

} // namespace

bool ODBCFunctionsHelper::IsSupported(uint16_t functionId)
{
    return std::find(std::begin(SUPPORTED), std::end(SUPPORTED), functionId) != std::end(SUPPORTED);
}

// The caller's buffer must have room for ODBC2_ARRAY_SIZE elements, since all of them are cleared
// first.
void ODBCFunctionsHelper::GetFunctionsODBC2(uint16_t* supported)
{
    std::memset(supported, 0, ODBC2_ARRAY_SIZE * sizeof(uint16_t));
    for (uint16_t id : SUPPORTED)
    {
        // Ids such as SQL_API_SQLALLOCHANDLE (1001) lie beyond the array, and writing them would
        // overrun the caller's buffer.
        if (id < ODBC2_ARRAY_SIZE)
        {
            supported[id] = SQL_TRUE;
        }
    }
    // Replaced functions are marked without looking at their successor. SQLFreeStmt is in both
    // tables and is simply set twice.
    for (const auto& pair : REPLACED)
    {
        if (pair[0] < ODBC2_ARRAY_SIZE)
        {
            supported[pair[0]] = SQL_TRUE;
        }
    }
}

void ODBCFunctionsHelper::GetFunctionsODBC3(uint16_t* supported)
{
    std::memset(supported, 0, ODBC3_BITMAP_SIZE * sizeof(uint16_t));
    for (uint16_t id : SUPPORTED)
    {
        // The upper bits of the id choose the word and the low four the bit: 1022 gives word 63
        // (63 * 16 = 1008) and bit 14. With 250 words the bitmap covers ids 0 to 3999.
        supported[id >> 4] = static_cast<uint16_t>(supported[id >> 4] | (1u << (id & 0xF)));
    }
}

// Looks for the id itself first and turns to the replacement table when that fails.
// SQLAllocConnect, for one, is not listed directly, but its successor SQLAllocHandle is, so it is
// answered SQL_TRUE under ODBC 3 too. An id in neither table, such as SQLSetPos, stays SQL_FALSE.
void ODBCFunctionsHelper::FunctionIsSupported(uint16_t functionId, uint16_t* supported, int32_t odbcVersion)
{
    uint16_t answer = IsSupported(functionId) ? SQL_TRUE : SQL_FALSE;
    if (answer == SQL_FALSE)
    {
        for (const auto& pair : REPLACED)
        {
            if (pair[0] == functionId)
            {
                // An ODBC 2 application gets SQL_TRUE for any paired id; for other versions the
                // successor must be in the supported table.
                answer = (odbcVersion == SQL_OV_ODBC2 || IsSupported(pair[1])) ? SQL_TRUE : SQL_FALSE;
                break;
            }
        }
    }
    *supported = answer;
}

} // namespace ODBC
} // namespace Kelvra
