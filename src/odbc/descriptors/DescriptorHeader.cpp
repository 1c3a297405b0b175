#include "odbc/descriptors/DescriptorHeader.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

template <typename T>
void Write(void* out, int32_t* outLength, const T& value)
{
    if (out != nullptr)
    {
        std::memcpy(out, &value, sizeof value);
    }
    if (outLength != nullptr)
    {
        *outLength = static_cast<int32_t>(sizeof value);
    }
}

template <typename T>
T Read(const void* value)
{
    T result;
    std::memcpy(&result, value, sizeof result);
    return result;
}

} // namespace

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
        const uint64_t size = Read<uint64_t>(value);
        if (size == 0)
        {
            throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("InvalidAttrVal"), -1, -1);
        }
        m_arraySize = size;
        return;
    }
    case SQL_DESC_BIND_TYPE:
        m_bindType = Read<uint64_t>(value);
        return;
    case SQL_DESC_COUNT:
    {
        const int16_t count = Read<int16_t>(value);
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
        Write(out, outLength, m_allocationType);
        return;
    case SQL_DESC_COUNT:
        Write(out, outLength, m_count);
        return;
    case SQL_DESC_ARRAY_STATUS_PTR:
        Write(out, outLength, m_arrayStatusPtr);
        return;
    case SQL_DESC_BIND_OFFSET_PTR:
        Write(out, outLength, m_bindOffsetPtr);
        return;
    case SQL_DESC_ROWS_PROCESSED_PTR:
        Write(out, outLength, m_rowsProcessedPtr);
        return;
    case SQL_DESC_ARRAY_SIZE:
        Write(out, outLength, m_arraySize);
        return;
    case SQL_DESC_BIND_TYPE:
        Write(out, outLength, m_bindType);
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("InvalidDescFieldIdent"));
    }
}

} // namespace ODBC
} // namespace Kelvra
