#include "odbc/exports/CInterfaceUtilities.h"

#include "odbc/descriptors/Descriptor.h"
#include "odbc/driver/Driver.h"
#include "odbc/connection/Connection.h"
#include "odbc/environment/Environment.h"
#include "odbc/statement/Statement.h"
#include "odbc/utilities/KelvraWStringHelper.h"
#include "support/exceptions/ErrorException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/platform/Platform.h"
#include "support/text/EncodingInfo.h"
#include "support/text/IODBCStringConverter.h"
#include "support/text/ODBCStringConverter.h"
#include "support/text/kelvra_wstring.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Kelvra {
namespace ODBC {

using namespace Kelvra::Support;

namespace {

const int64_t NTS = SQL_NTS;

// A count the converter takes as an int: larger buffers are used only up to
// what an int can say, which is more than any text here can need.
int ClampToInt(int64_t value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Whether the code unit ending at end (exclusive) opens a surrogate pair.
bool EndsWithLeadSurrogate(const unsigned char* units, size_t end, unsigned unit, EncodingType encoding)
{
    if (unit != 2 || end < 2)
    {
        return false;
    }
    const unsigned value = encoding == ENC_UTF_16BE ? (units[end - 2] << 8) | units[end - 1]
                                                    : (units[end - 1] << 8) | units[end - 2];
    return value >= 0xD800 && value <= 0xDBFF;
}

} // namespace

void CInterfaceUtilities::RaiseInvalidLength()
{
    KLTHROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                           -1));
}

DiagManager* CInterfaceUtilities::GetDiagManager(Driver* driver, SQLSMALLINT handleType, SQLHANDLE handle,
                                                 HandleGate::Hold& hold, EncodingType* appEncoding)
{
    if (driver == nullptr)
    {
        return nullptr;
    }
    const Connection* connection = nullptr;
    DiagManager* diagnostics = nullptr;
    switch (handleType)
    {
    case SQL_HANDLE_ENV:
    {
        Environment* environment = driver->GetEnvironment(handle);
        diagnostics = environment != nullptr ? &environment->GetDiagManager() : nullptr;
        break;
    }
    case SQL_HANDLE_DBC:
    {
        Connection* entered = driver->EnterConnection(handle, hold);
        connection = entered;
        diagnostics = entered != nullptr ? &entered->GetDiagManager() : nullptr;
        break;
    }
    case SQL_HANDLE_STMT:
    {
        Statement* statement = driver->EnterStatement(handle, hold);
        connection = statement != nullptr ? &statement->GetConnection() : nullptr;
        diagnostics = statement != nullptr ? &statement->GetDiagManager() : nullptr;
        break;
    }
    case SQL_HANDLE_DESC:
    {
        Descriptor* descriptor = driver->EnterDescriptor(handle, hold);
        connection = descriptor != nullptr ? &descriptor->GetParentConnection() : nullptr;
        diagnostics = descriptor != nullptr ? &descriptor->GetDiagManager() : nullptr;
        break;
    }
    default:
        return nullptr;
    }
    if (appEncoding != nullptr)
    {
        *appEncoding = connection != nullptr ? connection->GetAppCharEncoding() : kelvra_wstring::s_appCharEncoding;
    }
    return diagnostics;
}

IODBCStringConverter& CInterfaceUtilities::GetConverter()
{
    Platform* platform = Platform::s_platform;
    IODBCStringConverter* converter = platform != nullptr ? platform->GetODBCStringConverter() : nullptr;
    if (converter == nullptr)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, ODBC_ERROR, kelvra_wstring("GenErr"), -1, -1));
    }
    return *converter;
}

EncodingType CInterfaceUtilities::GetWideEncoding()
{
    ODBCStringConverter* converter = dynamic_cast<ODBCStringConverter*>(&GetConverter());
    return converter != nullptr ? converter->GetEncoding() : kelvra_wstring::s_driverManagerEncoding;
}

int CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(const unsigned char* text, int64_t textLength,
                                                              EncodingType appEncoding, void* out,
                                                              int64_t outCapacity, bool inBytes, bool& truncated)
{
    return ConvertSQLCHARBufferToSQLWCHARBuffer(GetConverter(), text, textLength, appEncoding, out, outCapacity,
                                                inBytes, truncated);
}

int CInterfaceUtilities::ConvertSQLCHARBufferToSQLWCHARBuffer(IODBCStringConverter& converter,
                                                              const unsigned char* text, int64_t textLength,
                                                              EncodingType appEncoding, void* out,
                                                              int64_t outCapacity, bool inBytes, bool& truncated)
{
    if (text == nullptr)
    {
        return 0;
    }
    if ((textLength < 0 && textLength != NTS) || textLength > INT_MAX || outCapacity < 0)
    {
        RaiseInvalidLength();
    }
    const kelvra_wstring wide = KelvraWStringHelper::ReadSQLCHARText(text, textLength, appEncoding);
    return converter.ConvertWStringToSQLWCHARString(wide, static_cast<unsigned char*>(out), ClampToInt(outCapacity),
                                                    inBytes, truncated);
}

void CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer(const void* text, int64_t textLength,
                                                               unsigned char* out, int64_t outLength,
                                                               int64_t* outLengthPtr, bool inBytes,
                                                               EncodingType appEncoding, bool& truncated)
{
    ConvertSQLWCHARBufferToSQLCHARBuffer(GetConverter(), text, textLength, out, outLength, outLengthPtr, inBytes,
                                         appEncoding, truncated);
}

void CInterfaceUtilities::ConvertSQLWCHARBufferToSQLCHARBuffer(IODBCStringConverter& converter, const void* text,
                                                               int64_t textLength, unsigned char* out,
                                                               int64_t outLength, int64_t* outLengthPtr,
                                                               bool inBytes, EncodingType appEncoding,
                                                               bool& truncated)
{
    if (out == nullptr)
    {
        return;
    }
    if ((textLength < 0 && textLength != NTS) || textLength > INT_MAX || outLength < 0)
    {
        RaiseInvalidLength();
    }
    kelvra_wstring wide;
    converter.ConvertSQLWCHARCharsToWString(static_cast<const unsigned char*>(text), static_cast<int>(textLength),
                                            inBytes, wide);
    truncated = KelvraWStringHelper::ExtractAnsiStringForODBCReturnValue(wide, appEncoding, out, outLength,
                                                                        outLengthPtr);
}

int CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(const void* text, int64_t length,
                                                             AutoArrayPtr<unsigned char>& copy)
{
    return CopySQLWCHARBufferFromDriverManager(GetWideEncoding(), text, length, copy);
}

int CInterfaceUtilities::CopySQLWCHARBufferFromDriverManager(EncodingType wideEncoding, const void* text,
                                                             int64_t length, AutoArrayPtr<unsigned char>& copy)
{
    if (length < 0 && length != NTS)
    {
        RaiseInvalidLength();
    }
    const unsigned unit = EncodingInfo::GetNumBytesInCodeUnit(wideEncoding);
    const unsigned char* bytes = static_cast<const unsigned char*>(text);
    size_t byteCount = 0;
    if (bytes == nullptr)
    {
        byteCount = 0;
    }
    else if (length == NTS)
    {
        while (!ODBCStringConverter::IsNullTerminator(bytes + byteCount, unit))
        {
            byteCount += unit;
        }
    }
    else
    {
        byteCount = static_cast<size_t>(length) * unit;
    }
    if (copy.GetLength() != byteCount || (byteCount > 0 && copy.IsNull()))
    {
        copy.Reallocate(byteCount);
    }
    if (byteCount > 0)
    {
        std::memcpy(copy.Get(), bytes, byteCount);
    }
    return static_cast<int>(byteCount / unit);
}

void CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(const AutoArrayPtr<unsigned char>& copy, int64_t length,
                                                            void* out, int64_t outLength, bool inBytes,
                                                            bool& truncated, bool terminate)
{
    CopySQLWCHARBufferToDriverManager(GetWideEncoding(), copy, length, out, outLength, inBytes, truncated,
                                      terminate);
}

void CInterfaceUtilities::CopySQLWCHARBufferToDriverManager(EncodingType wideEncoding,
                                                            const AutoArrayPtr<unsigned char>& copy, int64_t length,
                                                            void* out, int64_t outLength, bool inBytes,
                                                            bool& truncated, bool terminate)
{
    const int64_t unit = EncodingInfo::GetNumBytesInCodeUnit(wideEncoding);
    // The text's bytes, never more than the array holds.
    int64_t textBytes = length < 0 ? 0 : (inBytes ? length : length * unit);
    textBytes -= textBytes % unit;
    const int64_t held = static_cast<int64_t>(copy.GetLength());
    bool cutByArray = false;
    if (textBytes > held)
    {
        textBytes = held - held % unit;
        cutByArray = true;
    }
    int64_t available = out == nullptr || outLength < 0 ? 0 : (inBytes ? outLength : outLength * unit);
    available -= available % unit;
    const int64_t terminator = terminate ? unit : 0;
    if (!cutByArray && available >= textBytes + terminator)
    {
        truncated = false;
        if (textBytes > 0)
        {
            std::memcpy(out, copy.Get(), static_cast<size_t>(textBytes));
        }
        if (terminate)
        {
            std::memset(static_cast<unsigned char*>(out) + textBytes, 0, static_cast<size_t>(unit));
        }
        return;
    }
    truncated = true;
    if (out == nullptr || available < terminator)
    {
        return;
    }
    int64_t kept = std::min(textBytes, available - terminator);
    if (EndsWithLeadSurrogate(copy.Get(), static_cast<size_t>(kept), static_cast<unsigned>(unit), wideEncoding))
    {
        kept -= unit; // half a character is no character
    }
    if (kept > 0)
    {
        std::memcpy(out, copy.Get(), static_cast<size_t>(kept));
    }
    if (terminate)
    {
        std::memset(static_cast<unsigned char*>(out) + kept, 0, static_cast<size_t>(unit));
    }
}

} // namespace ODBC
} // namespace Kelvra
