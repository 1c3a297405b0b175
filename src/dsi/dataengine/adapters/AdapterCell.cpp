#include "dsi/dataengine/adapters/AdapterCell.h"

#include "dsi/results/IResult.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataFactory.h"
#include "support/types/SqlTypeMetadata.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Kelvra {
namespace DSI {

using Support::kelvra_wstring;
using Support::SqlData;

namespace {

// The process-wide data factory, or one of the base kind before start-up.
SqlData* NewHolder(Support::SqlTypeMetadata* type)
{
    Support::SqlDataFactory* factory = Support::SingletonWrapperT<Support::SqlDataFactory>::s_instance;
    if (factory != nullptr)
    {
        return factory->CreateNewSqlData(type);
    }
    Support::SqlDataFactory fallback;
    return fallback.CreateNewSqlData(type);
}

template <typename T>
void Store(SqlData* data, int64_t value)
{
    const int64_t low = static_cast<int64_t>(std::numeric_limits<T>::min());
    const int64_t high = std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                             ? std::numeric_limits<int64_t>::max()
                             : static_cast<int64_t>(std::numeric_limits<T>::max());
    const T narrowed = static_cast<T>(std::min(std::max(value, low), high));
    data->SetNull(false);
    data->SetLength(sizeof(T));
    std::memcpy(data->GetBuffer(), &narrowed, sizeof(T));
}

template <typename T>
int64_t Load(const SqlData& data)
{
    T value = 0;
    std::memcpy(&value, const_cast<SqlData&>(data).GetBuffer(), sizeof(T));
    return static_cast<int64_t>(value);
}

} // namespace

AdapterCell::AdapterCell(const Support::SqlTypeMetadata& type) : m_type(type.Clone()), m_data(NewHolder(m_type.Get()))
{
}

AdapterCell::~AdapterCell()
{
    // The holder borrows the type: it goes first.
    m_data.Clear();
}

void AdapterCell::Read(IResult& result, uint16_t column)
{
    m_data->SetNull(false);
    result.RetrieveData(column, m_data.Get(), 0, -1);
}

bool AdapterCell::IsNull() const
{
    return m_data->IsNull();
}

int16_t AdapterCell::GetSqlType() const
{
    return m_type->GetSqlType();
}

int64_t AdapterCell::AsInteger() const
{
    if (IsNull())
    {
        return 0;
    }
    const bool isUnsigned = m_type->IsUnsigned();
    switch (m_type->GetSqlType())
    {
    case SQL_BIT:
        return Load<uint8_t>(*m_data) != 0 ? 1 : 0;
    case SQL_TINYINT:
        return isUnsigned ? Load<uint8_t>(*m_data) : Load<int8_t>(*m_data);
    case SQL_SMALLINT:
        return isUnsigned ? Load<uint16_t>(*m_data) : Load<int16_t>(*m_data);
    case SQL_INTEGER:
        return isUnsigned ? Load<uint32_t>(*m_data) : Load<int32_t>(*m_data);
    case SQL_BIGINT:
        return Load<int64_t>(*m_data);
    default:
        return 0;
    }
}

kelvra_wstring AdapterCell::AsText() const
{
    const int16_t type = m_type->GetSqlType();
    const bool isText = type == SQL_CHAR || type == SQL_VARCHAR || type == SQL_LONGVARCHAR || type == SQL_WCHAR ||
                        type == SQL_WVARCHAR || type == SQL_WLONGVARCHAR;
    if (IsNull() || !isText)
    {
        return kelvra_wstring();
    }
    return kelvra_wstring(m_data->GetBuffer(), static_cast<int>(m_data->GetLength()), m_type->GetEncoding());
}

bool AdapterCell::IsYes() const
{
    const kelvra_wstring text = AsText();
    if (!text.IsNull())
    {
        return text == kelvra_wstring("YES");
    }
    return AsInteger() != 0;
}

void AdapterCell::WriteNull(SqlData* data)
{
    data->SetNull(true);
}

void AdapterCell::WriteInteger(SqlData* data, int64_t value)
{
    const bool isUnsigned = data->GetMetadata()->IsUnsigned();
    switch (data->GetMetadata()->GetSqlType())
    {
    case SQL_BIT:
        Store<uint8_t>(data, value != 0 ? 1 : 0);
        break;
    case SQL_TINYINT:
        isUnsigned ? Store<uint8_t>(data, value) : Store<int8_t>(data, value);
        break;
    case SQL_SMALLINT:
        isUnsigned ? Store<uint16_t>(data, value) : Store<int16_t>(data, value);
        break;
    case SQL_INTEGER:
        isUnsigned ? Store<uint32_t>(data, value) : Store<int32_t>(data, value);
        break;
    default:
        Store<int64_t>(data, value);
        break;
    }
}

} // namespace DSI
} // namespace Kelvra
