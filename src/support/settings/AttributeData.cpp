#include "support/settings/AttributeData.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/InvalidOperationException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/numbers/NumberConverter.h"

#include <cstring>
#include <memory>
#include <vector>

namespace Kelvra {
namespace Support {

namespace
{

[[noreturn]] void ThrowBadKind(int line)
{
    std::vector<kelvra_wstring> params{kelvra_wstring(__FILE__), NumberConverter::ConvertIntNativeToWString(line)};
    KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG), params));
}

template <typename T>
T ReadUnaligned(const unsigned char* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

} // namespace

AttributeData::AttributeData() : m_type(ATTR_UINT32), m_value(0)
{
}

AttributeData::AttributeData(AttributeType type, uint64_t value) : m_type(type), m_value(value)
{
}

AttributeData::~AttributeData()
{
    if (m_type == ATTR_WSTRING)
    {
        delete m_wstring;
    }
}

AttributeData* AttributeData::MakeNewInt16AttributeData(int16_t value)
{
    return new AttributeData(ATTR_INT16, static_cast<uint16_t>(value));
}

AttributeData* AttributeData::MakeNewUInt16AttributeData(uint16_t value)
{
    return new AttributeData(ATTR_UINT16, value);
}

AttributeData* AttributeData::MakeNewInt32AttributeData(int32_t value)
{
    return new AttributeData(ATTR_INT32, static_cast<uint32_t>(value));
}

AttributeData* AttributeData::MakeNewUInt32AttributeData(uint32_t value)
{
    return new AttributeData(ATTR_UINT32, value);
}

AttributeData* AttributeData::MakeNewIntNativeAttributeData(int64_t value)
{
    return new AttributeData(ATTR_INT_NATIVE, static_cast<uint64_t>(value));
}

AttributeData* AttributeData::MakeNewUIntNativeAttributeData(uint64_t value)
{
    return new AttributeData(ATTR_UINT_NATIVE, value);
}

AttributeData* AttributeData::MakeNewPointerAttributeData(uint64_t value)
{
    return new AttributeData(ATTR_POINTER, value);
}

AttributeData* AttributeData::MakeNewWStringAttributeData(kelvra_wstring* value)
{
    std::unique_ptr<kelvra_wstring> owned(value);
    AttributeData* made = new AttributeData(ATTR_POINTER, 0);
    made->m_wstring = owned.release();
    made->m_type = ATTR_WSTRING;
    return made;
}

AttributeData* AttributeData::MakeNewWStringAttributeData(const kelvra_wstring& value)
{
    return MakeNewWStringAttributeData(new kelvra_wstring(value));
}

AttributeData* AttributeData::MakeNewAttributeDataFromKelvraByte(AttributeType type, const unsigned char* bytes)
{
    switch (type)
    {
    case ATTR_WSTRING:
    {
        int32_t count = ReadUnaligned<int32_t>(bytes);
        if (count <= 0)
        {
            KLTHROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("ProblemExtractingLength"), -1, -1));
        }
        // Whole code units only: a trailing odd byte is no character.
        return MakeNewWStringAttributeData(new kelvra_wstring(bytes + 4, count & ~1, ENC_UTF_16LE));
    }
    case ATTR_INT32:
        return MakeNewInt32AttributeData(ReadUnaligned<int32_t>(bytes));
    case ATTR_UINT32:
        return MakeNewUInt32AttributeData(ReadUnaligned<uint32_t>(bytes));
    case ATTR_INT16:
        return MakeNewInt16AttributeData(ReadUnaligned<int16_t>(bytes));
    case ATTR_UINT16:
        return MakeNewUInt16AttributeData(ReadUnaligned<uint16_t>(bytes));
    case ATTR_INT_NATIVE:
        return MakeNewIntNativeAttributeData(ReadUnaligned<int64_t>(bytes));
    case ATTR_UINT_NATIVE:
        return MakeNewUIntNativeAttributeData(ReadUnaligned<uint64_t>(bytes));
    default:
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("AttrTypeNotSupported"), -1, -1));
    }
}

AttributeData* AttributeData::Clone() const
{
    switch (m_type)
    {
    case ATTR_WSTRING:
        return MakeNewWStringAttributeData(*m_wstring);
    case ATTR_POINTER:
    case ATTR_INT32:
    case ATTR_UINT32:
    case ATTR_INT16:
    case ATTR_UINT16:
    case ATTR_INT_NATIVE:
    case ATTR_UINT_NATIVE:
        return new AttributeData(m_type, m_value);
    default:
        ThrowBadKind(__LINE__);
    }
}

void AttributeData::ThrowWrongKind(const char* getter, int line) const
{
    std::vector<kelvra_wstring> params{kelvra_wstring(getter), kelvra_wstring(__FILE__),
                                       NumberConverter::ConvertIntNativeToWString(line)};
    KLTHROW(InvalidOperationException(SupportError(KL_ERR_INVALID_OPR), params));
}

uint64_t AttributeData::GetPointerValue() const
{
    if (m_type != ATTR_POINTER)
    {
        ThrowWrongKind("GetPointerValue", __LINE__);
    }
    return m_value;
}

kelvra_wstring* AttributeData::GetWStringValue() const
{
    if (m_type != ATTR_WSTRING)
    {
        ThrowWrongKind("GetWStringValue", __LINE__);
    }
    return m_wstring;
}

int16_t AttributeData::GetInt16Value() const
{
    if (m_type != ATTR_INT16)
    {
        ThrowWrongKind("GetInt16Value", __LINE__);
    }
    return static_cast<int16_t>(static_cast<uint16_t>(m_value));
}

uint16_t AttributeData::GetUInt16Value() const
{
    if (m_type != ATTR_UINT16)
    {
        ThrowWrongKind("GetUInt16Value", __LINE__);
    }
    return static_cast<uint16_t>(m_value);
}

int32_t AttributeData::GetInt32Value() const
{
    switch (m_type)
    {
    case ATTR_INT32:
        return static_cast<int32_t>(static_cast<uint32_t>(m_value));
    case ATTR_INT16:
        return static_cast<int16_t>(static_cast<uint16_t>(m_value));
    case ATTR_UINT16:
        return static_cast<uint16_t>(m_value);
    default:
        ThrowWrongKind("GetInt32Value", __LINE__);
    }
}

uint32_t AttributeData::GetUInt32Value() const
{
    switch (m_type)
    {
    case ATTR_UINT32:
        return static_cast<uint32_t>(m_value);
    case ATTR_UINT16:
        return static_cast<uint16_t>(m_value);
    default:
        ThrowWrongKind("GetUInt32Value", __LINE__);
    }
}

int64_t AttributeData::GetIntNativeValue() const
{
    switch (m_type)
    {
    case ATTR_INT_NATIVE:
        return static_cast<int64_t>(m_value);
    case ATTR_INT32:
        return static_cast<int32_t>(static_cast<uint32_t>(m_value));
    default:
        ThrowWrongKind("GetIntNativeValue", __LINE__);
    }
}

uint64_t AttributeData::GetUIntNativeValue() const
{
    switch (m_type)
    {
    case ATTR_UINT_NATIVE:
        return m_value;
    case ATTR_UINT32:
        return static_cast<uint32_t>(m_value);
    default:
        ThrowWrongKind("GetUIntNativeValue", __LINE__);
    }
}

bool AttributeData::operator==(const AttributeData& other) const
{
    if (m_type != other.m_type)
    {
        return false;
    }
    switch (m_type)
    {
    case ATTR_POINTER:
    case ATTR_INT_NATIVE:
    case ATTR_UINT_NATIVE:
        return m_value == other.m_value;
    case ATTR_INT32:
    case ATTR_UINT32:
        return static_cast<uint32_t>(m_value) == static_cast<uint32_t>(other.m_value);
    case ATTR_INT16:
    case ATTR_UINT16:
        return static_cast<uint16_t>(m_value) == static_cast<uint16_t>(other.m_value);
    case ATTR_WSTRING:
        return *m_wstring == *other.m_wstring;
    default:
        ThrowBadKind(__LINE__);
    }
}

bool AttributeData::operator<(const AttributeData& other) const
{
    if (m_type != other.m_type)
    {
        return m_type < other.m_type;
    }
    switch (m_type)
    {
    case ATTR_POINTER:
    case ATTR_UINT_NATIVE:
        return m_value < other.m_value;
    case ATTR_INT_NATIVE:
        return static_cast<int64_t>(m_value) < static_cast<int64_t>(other.m_value);
    case ATTR_INT32:
        return GetInt32Value() < other.GetInt32Value();
    case ATTR_UINT32:
        return static_cast<uint32_t>(m_value) < static_cast<uint32_t>(other.m_value);
    case ATTR_INT16:
        return GetInt16Value() < other.GetInt16Value();
    case ATTR_UINT16:
        return static_cast<uint16_t>(m_value) < static_cast<uint16_t>(other.m_value);
    case ATTR_WSTRING:
        return *m_wstring < *other.m_wstring;
    default:
        ThrowBadKind(__LINE__);
    }
}

} // namespace Support
} // namespace Kelvra
