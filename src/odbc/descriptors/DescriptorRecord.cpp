#include "odbc/descriptors/DescriptorRecord.h"

#include "dsi/core/IConnection.h"
#include "odbc/descriptors/DescriptorHelper.h"
#include "support/exceptions/BadPrecisionException.h"
#include "support/exceptions/BadScaleException.h"
#include "support/exceptions/BadTypeMetadataException.h"
#include "support/exceptions/ErrorException.h"
#include "support/types/SqlCDataTypeUtilities.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/TypeMetadata.h"

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

[[noreturn]] void ThrowInconsistent(const char* key)
{
    throw ErrorException(DIAG_INCONSISTENT_DSCPTR_INFO, ODBC_ERROR, kelvra_wstring(key), -1, -1);
}

} // namespace

DescriptorRecord::DescriptorRecord(DSI::IConnection& connection) :
    m_type(SQL_C_DEFAULT), m_intervalCode(0), m_connection(connection)
{
}

DescriptorRecord::~DescriptorRecord()
{
}

bool DescriptorRecord::IsLegalType(int16_t type, int16_t conciseType) const
{
    if (IsLegalGeneralType(type) || m_connection.GetSqlCDataTypeUtilities()->IsSupportedCustomType(type) ||
        m_connection.GetSqlDataTypeUtilities()->IsSupportedCustomType(type))
    {
        return true;
    }
    if (type == SQL_INTERVAL)
    {
        return m_connection.GetSqlDataTypeUtilities()->IsIntervalType(conciseType);
    }
    if (type == SQL_DATETIME)
    {
        return m_connection.GetSqlDataTypeUtilities()->IsDatetimeType(conciseType);
    }
    return false;
}

bool DescriptorRecord::IsLegalConciseType(int16_t conciseType) const
{
    const SqlDataTypeUtilities& sqlTypes = *m_connection.GetSqlDataTypeUtilities();
    return IsLegalGeneralType(conciseType) || sqlTypes.IsDatetimeType(conciseType) ||
           sqlTypes.IsIntervalType(conciseType) ||
           m_connection.GetSqlCDataTypeUtilities()->IsSupportedCustomType(conciseType) ||
           sqlTypes.IsSupportedCustomType(conciseType);
}

void DescriptorRecord::SetTypeAndIntervalCode(int16_t conciseType)
{
    m_type = DescriptorHelper::GetDescTypeFromConciseType(conciseType);
    m_intervalCode = DescriptorHelper::GetIntervalCodeFromConciseType(conciseType);
}

void DescriptorRecord::SetType(int16_t type)
{
    if (type == SQL_INTERVAL)
    {
        if (!DescriptorHelper::IsIntervalCode(m_intervalCode))
        {
            ThrowInconsistent("InvalidIntervalCode");
        }
        SetConciseType(static_cast<int16_t>(100 + m_intervalCode));
        return;
    }
    if (type == SQL_DATETIME)
    {
        if (!DescriptorHelper::IsDatetimeCode(m_intervalCode))
        {
            ThrowInconsistent("InvalidDatetimeCodeIdent");
        }
        SetConciseType(static_cast<int16_t>(90 + m_intervalCode));
        return;
    }
    if (!IsLegalGeneralType(type))
    {
        ThrowInconsistent("IllegalDescType");
    }
    m_type = type;
    SetConciseType(type);
}

void DescriptorRecord::CheckConsistency(int16_t conciseType, const TypeMetadata& metadata) const
{
    if (!IsLegalType(m_type, conciseType))
    {
        ThrowInconsistent("IllegalDescType");
    }
    if (!IsLegalConciseType(conciseType))
    {
        ThrowInconsistent("IllegalDescConciseType");
    }
    if (m_type == SQL_INTERVAL && !DescriptorHelper::IsIntervalCode(m_intervalCode))
    {
        ThrowInconsistent("InvalidIntervalCode");
    }
    if (m_type == SQL_DATETIME && !DescriptorHelper::IsDatetimeCode(m_intervalCode))
    {
        ThrowInconsistent("InvalidDatetimeCodeIdent");
    }
    try
    {
        metadata.CheckValidity();
    }
    catch (const BadPrecisionException& failure)
    {
        RethrowWithState(failure, DIAG_INVALID_PRECISION_OR_SCALE);
    }
    catch (const BadScaleException& failure)
    {
        RethrowWithState(failure, DIAG_INVALID_PRECISION_OR_SCALE);
    }
    catch (const BadTypeMetadataException& failure)
    {
        RethrowWithState(failure, DIAG_INCONSISTENT_DSCPTR_INFO);
    }
    CheckPrecisionAndScale();
}

void DescriptorRecord::RethrowWithState(const ErrorException& failure, DiagState state)
{
    if (failure.HasPreformattedMessage())
    {
        throw ErrorException(true, state, -1, failure.GetMessageKeyOrText(), -1, -1);
    }
    throw ErrorException(state, failure.GetComponentId(), failure.GetMessageKeyOrText(), failure.GetMessageParams(),
                         -1, -1);
}

void DescriptorRecord::CheckRange(int64_t value, int64_t low, int64_t high, bool isScale)
{
    if (value >= low && value <= high)
    {
        return;
    }
    std::vector<kelvra_wstring> params;
    params.push_back(kelvra_wstring(std::to_string(value)));
    params.push_back(kelvra_wstring(std::to_string(low)));
    params.push_back(kelvra_wstring(std::to_string(high)));
    throw ErrorException(DIAG_INVALID_PRECISION_OR_SCALE, ODBC_ERROR,
                         kelvra_wstring(isScale ? "ScaleOutOfRange" : "PrecisionOutOfRange"), params, -1, -1);
}

} // namespace ODBC
} // namespace Kelvra
