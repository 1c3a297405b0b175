#ifndef KELVRA_ODBC_DRIVER_ODBCFUNCTIONSHELPER_H
#define KELVRA_ODBC_DRIVER_ODBCFUNCTIONSHELPER_H

#include <cstddef>
#include <cstdint>

namespace Kelvra {
namespace ODBC {

/// The answers of SQLGetFunctions: a fixed list of 60 supported functions,
/// whatever the DSI driver. unixODBC switches off every exported function whose
/// answer is SQL_FALSE (SQLSetPos, SQLBulkOperations and SQLSetScrollOptions
/// among them). The ODBC 2 functions are reported through their ODBC 3
/// replacements.
class ODBCFunctionsHelper
{
public:
    /// Elements of the SQL_API_ALL_FUNCTIONS array.
    static constexpr size_t ODBC2_ARRAY_SIZE = 100;
    /// 16-bit words of the SQL_API_ODBC3_ALL_FUNCTIONS bitmap.
    static constexpr size_t ODBC3_BITMAP_SIZE = 250;

    /// Fills all 100 elements; ids of 100 and above are never written.
    static void GetFunctionsODBC2(uint16_t* supported);
    /// Fills all 250 words.
    static void GetFunctionsODBC3(uint16_t* supported);
    /// SQL_TRUE or SQL_FALSE for one function id, under the application's ODBC version.
    static void FunctionIsSupported(uint16_t functionId, uint16_t* supported, int32_t odbcVersion);

    static bool IsSupported(uint16_t functionId);
};

} // namespace ODBC
} // namespace Kelvra

#endif
