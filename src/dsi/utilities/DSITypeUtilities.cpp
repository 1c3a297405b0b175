#include "dsi/utilities/DSITypeUtilities.h"

#include "dsi/core/DSIErrors.h"
#include "support/text/EncodingInfo.h"
#include "support/platform/Platform.h"
#include "support/text/IWStreamConverter.h"
#include "support/text/IWStringConverter.h"
#include "support/text/WideStreamConverterFactory.h"
#include "support/threads/SingletonWrapperT.h"
#include "support/types/SqlData.h"
#include "support/types/SqlDataTypeUtilities.h"
#include "support/types/SqlTypeMetadata.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace Kelvra {
namespace DSI {

using Support::EncodingInfo;
using Support::EncodingType;
using Support::kelvra_wstring;
using Support::SqlData;

namespace {

const char HEX_DIGITS[] = "0123456789ABCDEF";

// The most one piece can hold: its length is a 32-bit number.
const uint64_t MAX_PIECE = std::numeric_limits<uint32_t>::max();

// The work buffer of a piecewise conversion while it skips converted output.
const size_t SKIP_BUFFER_BYTES = 32768;

// The limit of one piece: -1 means none; any other negative limit takes nothing.
uint64_t PieceLimit(int64_t maxSize)
{
    if (maxSize == -1)
    {
        return std::numeric_limits<uint64_t>::max();
    }
    return maxSize < 0 ? 0 : static_cast<uint64_t>(maxSize);
}

void Store(SqlData* data, const void* bytes, uint64_t count)
{
    data->SetLength(static_cast<uint32_t>(count));
    if (count > 0)
    {
        std::memcpy(data->GetBuffer(), bytes, static_cast<size_t>(count));
    }
}

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    return -1;
}

EncodingType TargetEncodingOf(SqlData* data)
{
    return data->GetMetadata()->GetEncoding();
}

} // namespace

bool DSITypeUtilities::ByteCopy(const void* source, size_t length, SqlData* data, int64_t offset, int64_t maxSize,
                                unsigned int codeUnitBytes)
{
    if (source == nullptr)
    {
        data->SetNull(true);
        return false;
    }
    uint64_t start = 0;
    uint64_t piece = FindPiece(length, offset, maxSize, start);
    const uint64_t remaining = length - start;
    if (piece < remaining && codeUnitBytes > 1)
    {
        // A cut piece ends on a code unit of its encoding.
        piece -= std::min<uint64_t>(piece, (start + piece) % codeUnitBytes);
    }
    Store(data, static_cast<const unsigned char*>(source) + start, piece);
    return piece < remaining;
}

uint64_t DSITypeUtilities::FindPiece(size_t length, int64_t offset, int64_t maxSize, uint64_t& start)
{
    start = offset < 0 ? 0 : std::min<uint64_t>(static_cast<uint64_t>(offset), length);
    return std::min(std::min<uint64_t>(length - start, PieceLimit(maxSize)), MAX_PIECE);
}

bool DSITypeUtilities::OutputVarBinaryData(const void* source, size_t length, SqlData* data, int64_t offset,
                                           int64_t maxSize)
{
    return ByteCopy(source, length, data, offset, maxSize, 1);
}

bool DSITypeUtilities::OutputVarCharStringData(const char* source, size_t length, SqlData* data, int64_t offset,
                                               int64_t maxSize)
{
    return ByteCopy(source, length, data, offset, maxSize, 1);
}

bool DSITypeUtilities::OutputVarCharStringData(const std::string& source, SqlData* data, int64_t offset,
                                               int64_t maxSize)
{
    return ByteCopy(source.data(), source.size(), data, offset, maxSize, 1);
}

bool DSITypeUtilities::OutputVarCharStringData(const std::string* source, SqlData* data, int64_t offset,
                                               int64_t maxSize)
{
    if (source == nullptr)
    {
        data->SetNull(true);
        return false;
    }
    return OutputVarCharStringData(*source, data, offset, maxSize);
}

bool DSITypeUtilities::OutputWVarCharStringData(const kelvra_wstring& source, SqlData* data, int64_t offset,
                                                int64_t maxSize)
{
    if (source.IsNull())
    {
        data->SetNull(true);
        return false;
    }
    const void* units = source.GetLength() > 0 ? static_cast<const void*>(source.GetConstBuffer()) : "";
    return OutputConvertedStringData(units, static_cast<size_t>(source.GetLengthInBytes()), Support::ENC_UTF_16LE,
                                     data, offset, maxSize);
}

bool DSITypeUtilities::OutputWVarCharStringData(const kelvra_wstring* source, SqlData* data, int64_t offset,
                                                int64_t maxSize)
{
    if (source == nullptr)
    {
        data->SetNull(true);
        return false;
    }
    return OutputWVarCharStringData(*source, data, offset, maxSize);
}

bool DSITypeUtilities::OutputConvertedStringData(const void* source, size_t length, EncodingType sourceEncoding,
                                                 SqlData* data, int64_t offset, int64_t maxSize)
{
    if (source == nullptr)
    {
        data->SetNull(true);
        return false;
    }
    data->SetNull(false);
    const EncodingType targetEncoding = TargetEncodingOf(data);
    const uint64_t targetUnit = EncodingInfo::GetNumBytesInCodeUnit(targetEncoding);
    if (sourceEncoding == targetEncoding)
    {
        return ByteCopy(source, length, data, offset, maxSize, static_cast<unsigned int>(targetUnit));
    }

    const uint64_t sourceUnit = EncodingInfo::GetNumBytesInCodeUnit(sourceEncoding);
    const uint64_t targetMaxUnits = EncodingInfo::GetMaxCodeUnitsInCodePoint(targetEncoding);
    const uint64_t largestResult = (length / sourceUnit) * targetUnit * targetMaxUnits;
    const uint64_t start = offset < 0 ? 0 : static_cast<uint64_t>(offset);

    if (start == 0 && (maxSize == -1 || largestResult <= PieceLimit(maxSize)) && largestResult <= MAX_PIECE)
    {
        // The whole value at once.
        kelvra_wstring decoded;
        const void* utf16 = source;
        unsigned int codeUnits = static_cast<unsigned int>(length / 2);
        if (sourceEncoding != Support::ENC_UTF_16LE)
        {
            decoded = kelvra_wstring(static_cast<const unsigned char*>(source), static_cast<int>(length), sourceEncoding);
            utf16 = decoded.GetLength() > 0 ? static_cast<const void*>(decoded.GetConstBuffer()) : "";
            codeUnits = static_cast<unsigned int>(decoded.GetLength());
        }
        if (Support::Platform::s_platform != nullptr)
        {
            Support::IWStringConverter* converter = Support::Platform::s_platform->GetWStringConverter();
            const int bound = converter->GetUpperBoundLengthAsEncoding(utf16, codeUnits, targetEncoding);
            data->SetLength(static_cast<uint32_t>(bound));
            bool truncated = false;
            const int written = converter->ConvertFromWString(utf16, codeUnits, data->GetBuffer(), bound,
                                                              targetEncoding, truncated);
            data->SetLength(static_cast<uint32_t>(std::min(written, bound)));
        }
        else
        {
            const kelvra_wstring text(static_cast<const unsigned char*>(utf16), static_cast<int>(codeUnits * 2),
                                      Support::ENC_UTF_16LE);
            const std::string bytes = text.GetAsAnsiString(targetEncoding);
            Store(data, bytes.data(), bytes.size());
        }
        return false;
    }

    // Piecewise: convert from the start, throw away the first `offset` bytes of
    // output, keep the next piece.
    Support::WideStreamConverterFactory factory;
    std::unique_ptr<Support::IWStreamConverter> converter(
        factory.MakeNewWStreamConverter(sourceEncoding, targetEncoding, false));
    converter->SetSource(static_cast<const unsigned char*>(source), static_cast<long long>(length));

    uint64_t bound = largestResult > start ? largestResult - start : 0;
    bound = std::min(bound, PieceLimit(maxSize));
    bound = std::min(bound, MAX_PIECE - targetUnit);
    const uint64_t pieceRoom = bound + targetUnit;

    std::vector<unsigned char> work(static_cast<size_t>(std::max<uint64_t>(pieceRoom, start > 0 ? SKIP_BUFFER_BYTES : 0)));
    uint64_t toSkip = start;
    while (toSkip > 0 && converter->HasTargetDataLeft())
    {
        const uint64_t room = std::min<uint64_t>(toSkip, work.size());
        converter->SetTarget(work.data(), static_cast<long long>(room));
        const int written = converter->Convert(true);
        if (written <= 0)
        {
            break;
        }
        toSkip -= std::min<uint64_t>(toSkip, static_cast<uint64_t>(written));
    }
    if (toSkip > 0)
    {
        // The offset lies past the end of the converted value.
        data->SetLength(0);
        return false;
    }
    uint64_t held = 0;
    if (converter->HasTargetDataLeft())
    {
        converter->SetTarget(work.data(), static_cast<long long>(pieceRoom));
        const int written = converter->Convert(true);
        held = written > 0 ? static_cast<uint64_t>(written) : 0;
    }
    Store(data, work.data(), held);
    return converter->HasTargetDataLeft();
}

void DSITypeUtilities::BinaryToHexString(const void* data, size_t length, char* out)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < length; ++i)
    {
        out[2 * i] = HEX_DIGITS[bytes[i] >> 4];
        out[2 * i + 1] = HEX_DIGITS[bytes[i] & 0x0F];
    }
}

void DSITypeUtilities::HexStringToBinary(const char* hex, size_t length, void* out)
{
    if (length % 2 != 0)
    {
        DSIErrors::Raise("DSIHexToBinaryConversionOddLengthError");
    }
    unsigned char* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < length; i += 2)
    {
        const int high = HexValue(hex[i]);
        if (high < 0)
        {
            DSIErrors::Raise("DSIHexToBinaryConversionInvalidCharacterError", kelvra_wstring(std::string(1, hex[i])));
        }
        const int low = HexValue(hex[i + 1]);
        if (low < 0)
        {
            DSIErrors::Raise("DSIHexToBinaryConversionInvalidCharacterError",
                             kelvra_wstring(std::string(1, hex[i + 1])));
        }
        bytes[i / 2] = static_cast<unsigned char>((high << 4) | low);
    }
}

void DSITypeUtilities::GetDefaultTypeName(int16_t sqlType, kelvra_wstring& out)
{
    const Support::SqlDataTypeUtilities* installed =
        Support::SingletonWrapperT<Support::SqlDataTypeUtilities>::s_instance;
    if (installed != nullptr)
    {
        out = installed->GetStringForSqlType(sqlType);
        return;
    }
    const Support::SqlDataTypeUtilities utilities;
    out = utilities.GetStringForSqlType(sqlType);
}

} // namespace DSI
} // namespace Kelvra
