#include "odbc/attributes/StatementAttributesInfo.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "support/exceptions/ErrorException.h"

#include <sql.h>
#include <sqlext.h>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

enum Class
{
    ODBC_ONLY = 1,
    DSI_ONLY = 2,
    READ_ONLY = 4,
    DESCRIPTOR_HEADER = 8,
    DESCRIPTOR_HANDLE = 16,
    MODIFIABLE = 32
};

struct Row
{
    int32_t attribute;
    AttributeType type;
    int classes;
};

const Row ROWS[] = {
    {SQL_ATTR_QUERY_TIMEOUT, ATTR_UINT_NATIVE, DSI_ONLY | MODIFIABLE},
    {SQL_ATTR_MAX_ROWS, ATTR_UINT_NATIVE, DSI_ONLY | MODIFIABLE},
    {SQL_ATTR_NOSCAN, ATTR_UINT_NATIVE, DSI_ONLY | MODIFIABLE},
    {SQL_ATTR_MAX_LENGTH, ATTR_UINT_NATIVE, DSI_ONLY | MODIFIABLE},
    {SQL_ATTR_ASYNC_ENABLE, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_ROW_BIND_TYPE, ATTR_UINT_NATIVE, DESCRIPTOR_HEADER},
    {SQL_ATTR_CURSOR_TYPE, ATTR_UINT_NATIVE, ODBC_ONLY | MODIFIABLE},
    {SQL_ATTR_CONCURRENCY, ATTR_UINT_NATIVE, ODBC_ONLY | MODIFIABLE},
    {SQL_ROWSET_SIZE, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_RETRIEVE_DATA, ATTR_UINT_NATIVE, DSI_ONLY | MODIFIABLE},
    {SQL_ATTR_USE_BOOKMARKS, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_ROW_NUMBER, ATTR_UINT_NATIVE, ODBC_ONLY | READ_ONLY},
    {SQL_ATTR_ENABLE_AUTO_IPD, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_PARAM_BIND_OFFSET_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_PARAM_BIND_TYPE, ATTR_UINT_NATIVE, DESCRIPTOR_HEADER},
    {SQL_ATTR_PARAM_OPERATION_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_PARAM_STATUS_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_PARAMS_PROCESSED_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_PARAMSET_SIZE, ATTR_UINT_NATIVE, DESCRIPTOR_HEADER},
    {SQL_ATTR_ROW_BIND_OFFSET_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_ROW_OPERATION_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_ROW_STATUS_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_ROWS_FETCHED_PTR, ATTR_POINTER, DESCRIPTOR_HEADER},
    {SQL_ATTR_ROW_ARRAY_SIZE, ATTR_UINT_NATIVE, DESCRIPTOR_HEADER | MODIFIABLE},
    {SQL_ATTR_APP_ROW_DESC, ATTR_POINTER, DESCRIPTOR_HANDLE},
    {SQL_ATTR_APP_PARAM_DESC, ATTR_POINTER, DESCRIPTOR_HANDLE},
    {SQL_ATTR_IMP_ROW_DESC, ATTR_POINTER, DESCRIPTOR_HANDLE | READ_ONLY},
    {SQL_ATTR_IMP_PARAM_DESC, ATTR_POINTER, DESCRIPTOR_HANDLE | READ_ONLY},
    {SQL_ATTR_METADATA_ID, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_CURSOR_SCROLLABLE, ATTR_UINT_NATIVE, ODBC_ONLY},
    {SQL_ATTR_CURSOR_SENSITIVITY, ATTR_UINT_NATIVE, ODBC_ONLY}};
static_assert(sizeof(ROWS) / sizeof(ROWS[0]) == 31, "the standard statement attributes");

} // namespace

const StatementAttributesInfo StatementAttributesInfo::s_instance;

StatementAttributesInfo::StatementAttributesInfo()
{
    for (const Row& row : ROWS)
    {
        m_types[row.attribute] = row.type;
        const std::pair<int, std::set<int32_t>*> classes[] = {
            {ODBC_ONLY, &m_odbcOnly},          {DSI_ONLY, &m_dsiOnly},
            {READ_ONLY, &m_readOnly},          {DESCRIPTOR_HEADER, &m_descriptorHeader},
            {DESCRIPTOR_HANDLE, &m_descriptorHandle}, {MODIFIABLE, &m_modifiable}};
        for (const auto& entry : classes)
        {
            if ((row.classes & entry.first) != 0)
            {
                entry.second->insert(row.attribute);
            }
        }
    }
    m_odbcOnlyList = {SQL_ATTR_CURSOR_SENSITIVITY, SQL_ATTR_CURSOR_SCROLLABLE, SQL_ATTR_ASYNC_ENABLE,
                      SQL_ATTR_CURSOR_TYPE,        SQL_ATTR_CONCURRENCY,       SQL_ROWSET_SIZE,
                      SQL_ATTR_USE_BOOKMARKS,      SQL_ATTR_ROW_NUMBER,        SQL_ATTR_ENABLE_AUTO_IPD,
                      SQL_ATTR_METADATA_ID};
    m_dsiOnlyList = {SQL_ATTR_QUERY_TIMEOUT, SQL_ATTR_MAX_ROWS, SQL_ATTR_MAX_LENGTH, SQL_ATTR_RETRIEVE_DATA,
                     SQL_ATTR_NOSCAN};
}

AttributeType StatementAttributesInfo::GetAttributeType(int32_t attribute) const
{
    const auto found = m_types.find(attribute);
    if (found == m_types.end())
    {
        throw ODBCInternalException(kelvra_wstring("UnknownAttribute"));
    }
    return found->second;
}

bool StatementAttributesInfo::IsValueSupported(int32_t attribute, const AttributeData& value)
{
    uint64_t number = 0;
    try
    {
        number = value.GetUIntNativeValue();
    }
    catch (const ErrorException&)
    {
        return true;
    }
    switch (attribute)
    {
    case SQL_ATTR_NOSCAN:
    case SQL_ATTR_ASYNC_ENABLE:
    case SQL_ATTR_RETRIEVE_DATA:
    case SQL_ATTR_ENABLE_AUTO_IPD:
    case SQL_ATTR_METADATA_ID:
        return number <= 1;
    case SQL_ATTR_CURSOR_TYPE:
        return number == SQL_CURSOR_FORWARD_ONLY;
    case SQL_ATTR_CONCURRENCY:
        return number == SQL_CONCUR_READ_ONLY;
    case SQL_ATTR_CURSOR_SENSITIVITY:
        return number == SQL_INSENSITIVE;
    case SQL_ATTR_USE_BOOKMARKS:
    case SQL_ATTR_CURSOR_SCROLLABLE:
        return number == 0;
    default:
        return true;
    }
}

} // namespace ODBC
} // namespace Kelvra
