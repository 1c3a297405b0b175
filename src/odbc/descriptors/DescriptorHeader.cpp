#include "odbc/descriptors/DescriptorHeader.h"

#include "odbc/descriptors/DescriptorHelper.h"
#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

DescriptorHeader::DescriptorHeader(int16_t allocationType) :
    m_allocationType(allocationType),
    m_arrayStatusPtr(nullptr),
    m_count(0),
    m_arraySize(1),
    m_bindOffsetPtr(nullptr),
    m_bindType(SQL_BIND_BY_COLUMN),
    m_rowsProcessedPtr(nullptr)
{
}

void DescriptorHeader::SetField(int16_t field, void* value)
{
    switch (field)
    {
    case SQL_DESC_ARRAY_STATUS_PTR:
        m_arrayStatusPtr = value;
        return;
    case SQL_DESC_BIND_OFFSET_PTR:
        m_bindOffsetPtr = value;
        return;
    case SQL_DESC_ROWS_PROCESSED_PTR:
        m_rowsProcessedPtr = value;
        return;
    case SQL_DESC_ARRAY_SIZE:
    {
        // A row set or parameter array always has at least one row.
        const uint64_t size = ReadField<uint64_t>(value);
        if (size == 0)
        {
            throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
        }
        m_arraySize = size;
        return;
    }
    case SQL_DESC_BIND_TYPE:
        m_bindType = ReadField<uint64_t>(value);
        return;
    case SQL_DESC_COUNT:
    {
        const int16_t count = ReadField<int16_t>(value);
        if (count < 0)
        {
            throw ErrorException(DIAG_INVALID_DSCPTR_INDEX, SUPPORT_ERROR, kelvra_wstring("IllegalArgument"), -1, -1);
        }
        m_count = count;
        return;
    }
    case SQL_DESC_ALLOC_TYPE:
        throw ODBCInternalException(kelvra_wstring("CannotSetDescAllocType"));
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

void DescriptorHeader::GetField(int16_t field, void* out, int32_t* outLength) const
{
    switch (field)
    {
    case SQL_DESC_ALLOC_TYPE:
        WriteField(out, outLength, m_allocationType);
        return;
    case SQL_DESC_COUNT:
        WriteField(out, outLength, m_count);
        return;
    case SQL_DESC_ARRAY_STATUS_PTR:
        WriteField(out, outLength, m_arrayStatusPtr);
        return;
    case SQL_DESC_BIND_OFFSET_PTR:
        WriteField(out, outLength, m_bindOffsetPtr);
        return;
    case SQL_DESC_ROWS_PROCESSED_PTR:
        WriteField(out, outLength, m_rowsProcessedPtr);
        return;
    case SQL_DESC_ARRAY_SIZE:
        WriteField(out, outLength, m_arraySize);
        return;
    case SQL_DESC_BIND_TYPE:
        WriteField(out, outLength, m_bindType);
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

} // namespace ODBC
} // namespace Kelvra
