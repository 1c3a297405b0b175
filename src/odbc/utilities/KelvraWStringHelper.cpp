#include "odbc/utilities/KelvraWStringHelper.h"

#include "support/exceptions/ErrorException.h"
#include "support/exceptions/InvalidArgumentException.h"
#include "support/exceptions/KelvraThrow.h"
#include "support/exceptions/SupportError.h"
#include "support/interfaces/IWarningListener.h"
#include "support/numbers/NumberConverter.h"
#include "support/platform/Platform.h"
#include "support/text/IODBCStringConverter.h"

#include <climits>
#include <vector>

namespace Kelvra {
namespace ODBC {
namespace KelvraWStringHelper {

using namespace Kelvra::Support;

namespace {

const int NTS = -3; // SQL_NTS

IODBCStringConverter* GetConverter()
{
    Platform* platform = Platform::s_platform;
    if (platform == nullptr)
    {
        KLTHROW(ErrorException(DIAG_GENERAL_ERROR, SUPPORT_ERROR, KL_EK_INVALID_OPR, -1, -1));
    }
    return platform->GetODBCStringConverter();
}

} // namespace

kelvra_wstring ReadSQLWCHARText(const void* text, int length)
{
    if (length < 0 && length != NTS)
    {
        KLTHROW(ErrorException(DIAG_INVALID_STR_OR_BUFFER_LENGTH, ODBC_ERROR, kelvra_wstring("InvalidStrOrBuffLen"), -1,
                               -1));
    }
    kelvra_wstring out;
    if (text == nullptr)
    {
        return out;
    }
    GetConverter()->ConvertSQLWCHARCharsToWString(static_cast<const unsigned char*>(text), length, false, out);
    return out;
}

void DoExtract(IODBCStringConverter* converter, const kelvra_wstring& source, bool inCharacters, void* buffer,
               int bufferLength, IWarningListener* listener, bool* truncated)
{
    if (buffer == nullptr)
    {
        if (truncated != nullptr)
        {
            *truncated = false;
        }
        return;
    }
    if (bufferLength < 0 && bufferLength != NTS)
    {
        std::vector<kelvra_wstring> params;
        params.push_back(kelvra_wstring(__FILE__));
        params.push_back(NumberConverter::ConvertInt32ToWString(__LINE__));
        KLTHROW(InvalidArgumentException(SupportError(KL_ERR_INVALID_ARG), params));
    }
    bool cut = false;
    converter->ConvertWStringToSQLWCHARString(source, static_cast<unsigned char*>(buffer), bufferLength,
                                              !inCharacters, cut);
    if (cut && listener != nullptr)
    {
        listener->PostWarning(DIAG_STR_RIGHT_TRUNC_WARNING, ODBC_ERROR, kelvra_wstring("StrRightTruncWarn"), -1, -1);
    }
    if (truncated != nullptr)
    {
        *truncated = cut;
    }
}

void ExtractWStringForODBCReturnValue(const kelvra_wstring& source, bool inCharacters, void* buffer,
                                      short bufferLength, short* returnedLength, IWarningListener* listener,
                                      bool* truncated)
{
    IODBCStringConverter* converter = GetConverter();
    DoExtract(converter, source, inCharacters, buffer, bufferLength, listener, truncated);
    if (returnedLength != nullptr)
    {
        const int length = converter->GetLengthAsSQLWCHARString(source, !inCharacters);
        // An SQLSMALLINT cannot hold more; clamping keeps the length from turning
        // negative, and the truncation warning still tells the text was cut.
        *returnedLength = static_cast<short>(length > SHRT_MAX ? SHRT_MAX : length);
    }
}

void ExtractWStringForODBCReturnValue(const kelvra_wstring& source, bool inCharacters, void* buffer,
                                      int bufferLength, int* returnedLength, IWarningListener* listener,
                                      bool* truncated)
{
    IODBCStringConverter* converter = GetConverter();
    DoExtract(converter, source, inCharacters, buffer, bufferLength, listener, truncated);
    if (returnedLength != nullptr)
    {
        *returnedLength = converter->GetLengthAsSQLWCHARString(source, !inCharacters);
    }
}

} // namespace KelvraWStringHelper
} // namespace ODBC
} // namespace Kelvra
