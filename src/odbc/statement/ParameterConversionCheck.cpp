#include "odbc/statement/ParameterConversionCheck.h"

#include "odbc/descriptors/AppDescriptor.h"
#include "odbc/descriptors/AppDescriptorRecord.h"
#include "odbc/descriptors/ImplParamDescriptor.h"
#include "odbc/descriptors/ImplParamDescriptorRecord.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/TypeConversionInfo.h"

#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

namespace {

[[noreturn]] void RaiseIllegal(uint16_t parameter)
{
    throw Support::ErrorException(Support::DIAG_RESTRICTED_DATA_TYPE_ATTR_VIOLATION, Support::ODBC_ERROR,
                                  Support::kelvra_wstring("DataConvNotSupported"), 0, parameter);
}

} // namespace

void ParameterConversionCheck::CheckForIllegalConversion(AppDescriptor* apd, ImplParamDescriptor* ipd,
                                                         uint16_t paramCount)
{
    const Support::TypeConversionInfo& info = Support::TypeConversionInfo::s_instance;
    for (uint16_t parameter = 1; parameter <= paramCount; ++parameter)
    {
        const AppDescriptorRecord* appRecord = apd->GetRecord(parameter);
        const ImplParamDescriptorRecord* implRecord = ipd->GetRecord(parameter);
        if (appRecord == nullptr || implRecord == nullptr)
        {
            throw ODBCInternalException(Support::kelvra_wstring("DescRecNotFound"));
        }
        const int16_t direction = implRecord->GetParameterType();
        const int16_t sqlType = implRecord->GetConciseType();
        const int16_t cType = appRecord->GetConciseType();
        if ((direction == SQL_PARAM_INPUT || direction == SQL_PARAM_INPUT_OUTPUT) &&
            !info.CanConvertCToSql(cType, sqlType))
        {
            RaiseIllegal(parameter);
        }
        if ((direction == SQL_PARAM_INPUT_OUTPUT || direction == SQL_PARAM_OUTPUT) &&
            !info.CanConvertSqlToC(sqlType, cType))
        {
            RaiseIllegal(parameter);
        }
    }
}

} // namespace ODBC
} // namespace Kelvra
