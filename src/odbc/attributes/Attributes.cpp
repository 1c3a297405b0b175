#include "odbc/attributes/Attributes.h"

#include "odbc/diagnostics/ODBCInternalException.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/conversions/VoidPtrConverter.h"
#include "support/exceptions/ErrorException.h"
#include "support/numbers/NumberConverter.h"
#include "support/text/StrictTextDecoder.h"
#include "support/text/kelvra_wstring.h"

#include <sql.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

const kelvra_wstring OdbcErrInvalidAttrIdent("InvalidAttrIdent");

namespace {

template <typename T>
void CopyOut(void* value, int32_t* outLength, T number)
{
    if (value != nullptr)
    {
        std::memcpy(value, &number, sizeof(number));
    }
    if (outLength != nullptr)
    {
        *outLength = static_cast<int32_t>(sizeof(number));
    }
}

} // namespace

Attributes::Attributes(IWarningListener* warningListener) : m_warningListener(warningListener)
{
}

Attributes::~Attributes()
{
}

void Attributes::RegisterListener(IAttributeChangedListener* listener)
{
    CriticalSectionLock lock(m_listenerLock);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    {
        m_listeners.push_back(listener);
    }
}

void Attributes::UnregisterListener(IAttributeChangedListener* listener)
{
    CriticalSectionLock lock(m_listenerLock);
    std::vector<IAttributeChangedListener*>::iterator found =
        std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
    {
        m_listeners.erase(found);
    }
}

void Attributes::NotifyAttributeChanged(int32_t attribute, void* value, int32_t length)
{
    // Held throughout, so that no listener is destroyed while it is told.
    CriticalSectionLock lock(m_listenerLock);
    for (IAttributeChangedListener* listener : m_listeners)
    {
        listener->AttributeChanged(attribute, value, length);
    }
}

void Attributes::ExtractAttrData(IWarningListener* listener, const AttributeData* data, int32_t bufferLength,
                                 void* value, int32_t* outLength)
{
    if (data == nullptr)
    {
        throw ODBCInternalException(kelvra_wstring("AttrValNotFound"));
    }
    switch (data->GetType())
    {
    case ATTR_POINTER:
        CopyOut<uint64_t>(value, outLength, data->GetPointerValue());
        return;
    case ATTR_WSTRING:
        if (value != nullptr && bufferLength < 0)
        {
            throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"),
                                 -1, -1);
        }
        KelvraWStringHelper::ExtractWStringForODBCReturnValue(*data->GetWStringValue(), false, value, bufferLength,
                                                              outLength, listener, nullptr);
        return;
    case ATTR_INT32:
        CopyOut<int32_t>(value, outLength, data->GetInt32Value());
        return;
    case ATTR_UINT32:
        CopyOut<uint32_t>(value, outLength, data->GetUInt32Value());
        return;
    case ATTR_INT16:
        CopyOut<int16_t>(value, outLength, data->GetInt16Value());
        return;
    case ATTR_UINT16:
        CopyOut<uint16_t>(value, outLength, data->GetUInt16Value());
        return;
    case ATTR_INT_NATIVE:
        CopyOut<int64_t>(value, outLength, data->GetIntNativeValue());
        return;
    case ATTR_UINT_NATIVE:
        CopyOut<uint64_t>(value, outLength, data->GetUIntNativeValue());
        return;
    default:
        throw ODBCInternalException(kelvra_wstring("AttrDataTypeNotRecog"));
    }
}

kelvra_wstring Attributes::ReadTextValue(const void* value, int32_t length)
{
    // Lengths are checked before anything is sized or read.
    if (length < 0 && length != SQL_NTS)
    {
        throw ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                             -1);
    }
    if (value == nullptr)
    {
        return kelvra_wstring("");
    }
    kelvra_wstring text = KelvraWStringHelper::ReadSQLWCHARBytes(value, length);
    // A cut there would set another value than the application gave: a
    // catalog, a parameter's name.
    const long long nul = StrictTextDecoder::FindNul(text);
    if (nul >= 0)
    {
        throw ErrorException(DIAG_INVALID_ATTR_VAL, ODBC_ERROR, kelvra_wstring("TextValueNul"),
                             std::vector<kelvra_wstring>(1, NumberConverter::ConvertInt64ToWString(nul + 1)), -1, -1);
    }
    return text;
}

AttributeData* Attributes::MakeNewAttrData(void* value, AttributeType type, int32_t length)
{
    switch (type)
    {
    case ATTR_POINTER:
        return AttributeData::MakeNewPointerAttributeData(
            reinterpret_cast<uintptr_t>(VoidPtrConverter::GetHandleFromVoidPtr(value)));
    case ATTR_WSTRING:
        return AttributeData::MakeNewWStringAttributeData(ReadTextValue(value, length));
    case ATTR_INT32:
        return AttributeData::MakeNewInt32AttributeData(VoidPtrConverter::GetInt32FromVoidPtr(value));
    case ATTR_UINT32:
        return AttributeData::MakeNewUInt32AttributeData(VoidPtrConverter::GetUInt32FromVoidPtr(value));
    case ATTR_INT16:
        return AttributeData::MakeNewInt16AttributeData(VoidPtrConverter::GetInt16FromVoidPtr(value));
    case ATTR_UINT16:
        return AttributeData::MakeNewUInt16AttributeData(VoidPtrConverter::GetUInt16FromVoidPtr(value));
    case ATTR_INT_NATIVE:
        return AttributeData::MakeNewIntNativeAttributeData(static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
    case ATTR_UINT_NATIVE:
        return AttributeData::MakeNewUIntNativeAttributeData(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(value)));
    default:
        throw ODBCInternalException(kelvra_wstring("AttrTypeNotSupported"));
    }
}

} // namespace ODBC
} // namespace Kelvra
